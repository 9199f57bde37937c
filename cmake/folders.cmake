# Every source folder is one object library with globbed sources, so adding a file edits no list. Object libraries,
# unlike archives, keep the self-registering classes that nothing refers to by name.

# gloam_style(<name> HEADERS <precompiled>... FLAGS <flag>... LIBRARIES <target>...)
# A way of compiling, shared by many targets along with its precompiled header.
function(gloam_style name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "HEADERS;FLAGS;LIBRARIES")
    add_library(${name}_style INTERFACE)
    target_compile_options(${name}_style INTERFACE ${ARG_FLAGS})
    target_link_libraries(${name}_style INTERFACE ${ARG_LIBRARIES})
    file(CONFIGURE OUTPUT ${name}_pch.cpp CONTENT "")
    add_library(${name}_pch OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}_pch.cpp)
    target_link_libraries(${name}_pch PRIVATE ${name}_style)
    target_precompile_headers(${name}_pch PRIVATE ${ARG_HEADERS})
endfunction()

function(gloam_use_style target style)
    target_link_libraries(${target} PRIVATE ${style}_style)
    target_precompile_headers(${target} REUSE_FROM ${style}_pch)
endfunction()

# gloam_folder(<target> <folder> <style> <group>)
# Compiles all sources below the folder but main.cpp; linking the group links them.
function(gloam_folder target folder style group)
    if(NOT TARGET ${group})
        add_library(${group} INTERFACE)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(sources)
        add_library(${target} OBJECT ${sources})
        gloam_use_style(${target} ${style})
        target_link_libraries(${group} INTERFACE $<TARGET_OBJECTS:${target}>)
    endif()
endfunction()

# One gloam_folder named <group>_<folder> for each folder directly below the parent.
function(gloam_folders parent style group)
    add_library(${group} INTERFACE)
    file(GLOB children CONFIGURE_DEPENDS LIST_DIRECTORIES true ${parent}/*)
    foreach(child ${children})
        if(IS_DIRECTORY ${child})
            cmake_path(GET child FILENAME name)
            gloam_folder(${group}_${name} ${child} ${style} ${group})
        endif()
    endforeach()
endfunction()

function(gloam_program target main style)
    add_executable(${target} ${main})
    gloam_use_style(${target} ${style})
    target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
