# setup_check_archive(<target> <zip file> [DEPENDS <files or targets>...])
# A target that checks <zip file> with scripts/check-archive.py, again each
# time the file changes: the archive must be one the install run can unpack
# and configure. A target that embeds the archive depends on it, so an archive
# that would fail at every install stops the build instead, with the check's
# message naming the entry or file at fault and what to do.
find_program(PYTHON3_EXECUTABLE python3 REQUIRED)

# The checker and the package beside it that does the checking: a change to
# any of them checks again. Cached, so what runs the checker through
# make-archive.py depends on them too.
file(GLOB archive_check_modules CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/scripts/archive_check/*.py")
set(SETUP_ARCHIVE_CHECKER "${PROJECT_SOURCE_DIR}/scripts/check-archive.py" ${archive_check_modules}
    CACHE INTERNAL "")

function(setup_check_archive target zip)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    set(checker "${PROJECT_SOURCE_DIR}/scripts/check-archive.py")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.checked")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${PYTHON3_EXECUTABLE}" "${checker}" --quiet "${zip}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS "${zip}" ${SETUP_ARCHIVE_CHECKER} ${arg_DEPENDS}
        COMMENT "Checking the application archive ${zip}"
        VERBATIM)
    add_custom_target(${target} DEPENDS "${stamp}")
endfunction()
