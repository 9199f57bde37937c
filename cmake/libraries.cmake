# Third-party libraries, as two interface targets: what the platform layer uses and what only the bake uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 fluidsynth libzstd zlib epoxy freetype2 harfbuzz libutf8proc libenet sqlite3 libpq cpp-httplib openssl libsodium fmt stb)
pkg_check_modules(BAKE REQUIRED IMPORTED_TARGET yaml-cpp librsvg-2.0 libxml-2.0)

add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::PLATFORM box2d::box2d Threads::Threads)

add_library(bake_libraries INTERFACE)
target_link_libraries(bake_libraries INTERFACE PkgConfig::BAKE platform_libraries)
