# Each library shows its users its own headers and nothing else, so that an
# include of a layer a module does not link fails to compile instead of
# waiting for a reviewer. Sources keep the project-rooted form
# `#include "runtime/pages.h"`, but no target sees the project root: each
# library gets an include folder of its own in the build tree,
#   <build>/include/<target>/<folder>/<name>.h -> <source>/<folder>/<name>.h
# holding links to its headers only, and exports it to the targets that link
# it (PUBLIC), which see it just as they see the library's link dependencies.

# setup_layer_headers(<target> <pattern>...)
# Gives <target> and whoever links it the headers matched by the patterns
# (project-relative, globs allowed: `kit/*.h`). A header that an earlier call
# gave another library is left out of a glob, so a folder shared by two
# libraries (kit/) can name a few headers for the first and `*.h` for the
# second; a header named in full is always given (the application archive's
# header, for every library that embeds an archive).
function(setup_layer_headers target)
    set(root "${PROJECT_BINARY_DIR}/include/${target}")
    file(REMOVE_RECURSE "${root}")
    get_property(claimed GLOBAL PROPERTY SETUP_LAYER_HEADERS)
    foreach(pattern ${ARGN})
        file(GLOB headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${pattern}")
        if(NOT headers)
            message(FATAL_ERROR "setup_layer_headers(${target}): no header matches ${pattern}")
        endif()
        foreach(header ${headers})
            if(pattern MATCHES "[*?]" AND header IN_LIST claimed)
                continue()
            endif()
            file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${header}")
            get_filename_component(folder "${root}/${name}" DIRECTORY)
            file(MAKE_DIRECTORY "${folder}")
            file(CREATE_LINK "${header}" "${root}/${name}" SYMBOLIC)
            list(APPEND claimed "${header}")
        endforeach()
    endforeach()
    set_property(GLOBAL PROPERTY SETUP_LAYER_HEADERS "${claimed}")
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${root}")
    else()
        target_include_directories(${target} PUBLIC "${root}")
    endif()
endfunction()
