# The application archive's library, for the build's own archive and for the
# test installers that carry another one.
include("${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake")

# setup_application_archive(<target> <zip file> [OBJECT] [DEPENDS <targets>...])
# A library that defines payload::ApplicationArchive
# (payload/application_archive.h) as the bytes of <zip file>, embedded as
# read-only data. The wizard links the build's archive (payload/CMakeLists.txt)
# as a static library. A program that is to carry another archive links an
# OBJECT one: its objects come first on the link line and define the archive,
# so the linker takes nothing from the static library (the test installers
# built around broken archives, tests/wizard/CMakeLists.txt).
function(setup_application_archive target zip)
    cmake_parse_arguments(PARSE_ARGV 2 arg "OBJECT" "" "DEPENDS")
    if(arg_OBJECT)
        set(kind OBJECT)
    else()
        set(kind STATIC)
    endif()
    add_library(${target} ${kind} "${PROJECT_SOURCE_DIR}/payload/application_archive.cpp")
    setup_target_defaults(${target})
    target_link_libraries(${target} PUBLIC setup_common)
    setup_layer_headers(${target} payload/application_archive.h)
    target_compile_definitions(${target} PRIVATE APPLICATION_ARCHIVE_HEADER="${target}_embedded.h")
    setup_embed_files(${target} BINARY application_archive "${zip}")
    if(arg_DEPENDS)
        add_dependencies(${target} ${arg_DEPENDS})
    endif()
endfunction()
