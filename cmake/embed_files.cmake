# setup_embed_files(<target>
#     [BINARY <name> <file> ...]
#     [TEXT <name> <file> ...])
#
# Puts files into the program as read-only data: a generated source assembles
# each file with GNU as `.incbin` into .rdata, so even a file of many megabytes
# costs no compile time, and a generated header
# `<target>_embedded.h` (on the target's include path) declares for each name
#   BINARY: setup::embedded::<name>, a constexpr ByteSet;
#   TEXT:   setup::embedded::<name>, a constexpr const char* to the file's bytes
#           followed by a NUL.
# Names are C identifiers. Embedding one more file is one more <name> <file>
# line. The data is assembled again whenever one of the files changes.
function(setup_embed_files target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BINARY;TEXT")
    set(generated_source "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.cpp")
    set(generated_header "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.h")
    set(manifest "${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded.manifest")

    set(manifest_lines "")
    set(files "")
    foreach(kind BINARY TEXT)
        set(entries ${arg_${kind}})
        list(LENGTH entries count)
        math(EXPR odd "${count} % 2")
        if(odd)
            message(FATAL_ERROR "setup_embed_files(${target}): ${kind} needs <name> <file> pairs")
        endif()
        while(entries)
            list(POP_FRONT entries name file)
            if(NOT name MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
                message(FATAL_ERROR "setup_embed_files(${target}): '${name}' is not a C identifier")
            endif()
            get_filename_component(file "${file}" ABSOLUTE)
            if(file MATCHES "[\"\\\\\n]")
                message(FATAL_ERROR "setup_embed_files(${target}): the path of '${name}' has a quote, backslash or line end")
            endif()
            string(APPEND manifest_lines "${kind} ${name} ${file}\n")
            list(APPEND files "${file}")
        endwhile()
    endforeach()
    # Copied over only when the list changes, so a new configure alone rebuilds nothing.
    file(WRITE "${manifest}.new" "${manifest_lines}")
    configure_file("${manifest}.new" "${manifest}" COPYONLY)

    add_custom_command(
        OUTPUT "${generated_source}" "${generated_header}"
        COMMAND "${CMAKE_COMMAND}"
            "-DMANIFEST=${manifest}"
            "-DOUTPUT_SOURCE=${generated_source}"
            "-DOUTPUT_HEADER=${generated_header}"
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_files_generate.cmake"
        DEPENDS "${manifest}" "${PROJECT_SOURCE_DIR}/cmake/embed_files_generate.cmake" ${files}
        COMMENT "Embedding files into ${target}"
        VERBATIM)
    # .incbin reads the files while assembling, which the compiler's own
    # dependency list does not show.
    set_source_files_properties("${generated_source}" PROPERTIES OBJECT_DEPENDS "${files}")
    target_sources(${target} PRIVATE "${generated_source}" "${generated_header}")
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
