# Third-party libraries, as two interface targets: what the platform layer uses and what only the bake uses.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 libzstd zlib epoxy freetype2 harfbuzz libutf8proc libenet sqlite3 cpp-httplib openssl libsodium fmt stb)
pkg_check_modules(BAKE REQUIRED IMPORTED_TARGET yaml-cpp librsvg-2.0 libxml-2.0)

# Libraries that the platform opens when it first needs them (platform/common/shared_library.h), so that a start
# links none of them: it compiles against their headers, and learns the file to open from the library it found.
pkg_check_modules(OPENED REQUIRED fluidsynth libpq)
function(gloam_opened_library variable module library)
    find_library(path ${library} PATHS ${OPENED_LIBRARY_DIRS} NO_CACHE REQUIRED)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${path} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    if(NOT headers MATCHES "SONAME +([^ \n]+)")
        message(FATAL_ERROR "${path} (${module}) names no shared object")
    endif()
    target_compile_definitions(platform_libraries INTERFACE ${variable}="${CMAKE_MATCH_1}")
endfunction()

add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE PkgConfig::PLATFORM box2d::box2d Threads::Threads ${CMAKE_DL_LIBS})
target_compile_options(platform_libraries INTERFACE ${OPENED_CFLAGS})
gloam_opened_library(GLOAM_SYNTHESIZER_LIBRARY fluidsynth fluidsynth)
gloam_opened_library(GLOAM_DATABASE_CLIENT_LIBRARY libpq pq)

# The tests and benchmarks start and ask a database of their own.
pkg_check_modules(DATABASE_CLIENT REQUIRED IMPORTED_TARGET libpq)

add_library(bake_libraries INTERFACE)
target_link_libraries(bake_libraries INTERFACE PkgConfig::BAKE platform_libraries)
