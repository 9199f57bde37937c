# Language level, warnings, and the tools that keep a large build quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

set(GLOAM_PLATFORM_FLAGS -O2 CACHE STRING "Optimisation of the platform layer, the bake and the benchmarks")
set(GLOAM_GAME_FLAGS -O2 CACHE STRING "Optimisation of the game and the tests")
option(GLOAM_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(GLOAM_SANITIZE_THREADS "Build with the thread and undefined-behaviour sanitizers" OFF)
if(GLOAM_SANITIZE AND GLOAM_SANITIZE_THREADS)
    message(FATAL_ERROR "The address and thread sanitizers cannot watch one build together")
endif()

# Contraction is off so that a seed gives the same run on every processor.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -pipe
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # GCC 12 raises these falsely inside std::string and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
endif()
include_directories(${PROJECT_SOURCE_DIR}/src)

if(GLOAM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
# A race is told and the program goes on, ending with the sanitizer's own exit code; undefined behaviour stops it.
if(GLOAM_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/cached-compile)
endif()
