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
    # GCC 12 raises these falsely inside std::string and std::optional; when a program is optimised as a whole, it
    # raises them again as it links.
    set(false_warnings -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                       -Wno-stringop-overread)
    add_compile_options(${false_warnings})
    add_link_options(${false_warnings})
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

# A release build is optimised by what the game really does: a training build ("generate") counts every branch and call
# into its folder's profile/ while it plays, and the release ("use") is compiled by those counts. Both name their own
# folder as the prefix of their object paths, so that each object finds the counts of its namesake in the other.
set(GLOAM_PROFILE "" CACHE STRING "Profile-guided optimisation: empty for none, generate, or use")
set(GLOAM_PROFILE_FOLDER "" CACHE PATH "The counts that a build with GLOAM_PROFILE=use is optimised by")
if(GLOAM_PROFILE STREQUAL generate)
    add_compile_options(-fprofile-generate=${PROJECT_BINARY_DIR}/profile -fprofile-update=prefer-atomic
                        -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    add_link_options(-fprofile-generate)
elseif(GLOAM_PROFILE STREQUAL use)
    # Code that the training never runs (the tests, say) has no counts: not an error, it is optimised without them.
    add_compile_options(-fprofile-use=${GLOAM_PROFILE_FOLDER} -fprofile-partial-training
                        -fprofile-prefix-path=${PROJECT_BINARY_DIR} -Wno-missing-profile)
elseif(NOT GLOAM_PROFILE STREQUAL "")
    message(FATAL_ERROR "GLOAM_PROFILE is empty, generate or use, not ${GLOAM_PROFILE}")
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/cached-compile)
endif()
