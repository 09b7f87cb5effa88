# Compile and link settings for our own code (not for third-party sources).

# Every function and every object in a section of its own, so that the linker
# can leave out what a program never uses (--gc-sections below). minizip is
# compiled so too.
set(SETUP_SECTION_OPTIONS -ffunction-sections -fdata-sections)

# Sources are UTF-8; the program's texts are GBK (code page 936), so string
# literals are turned into GBK bytes by the compiler. Our own code builds
# without a warning on both targets and is kept so: a warning stops the build.
# Third-party sources (minizip, GoogleTest) do not get these options.
set(SETUP_COMMON_OPTIONS
    -Wall -Wextra -Werror
    -finput-charset=UTF-8 -fexec-charset=GBK
    ${SETUP_SECTION_OPTIONS})
set(SETUP_COMMON_DEFINITIONS
    WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0601 WINVER=0x0601)

# Only Windows' own DLLs may be imported: libgcc, libstdc++ and winpthread go in statically.
# The linker drops the sections nothing refers to (see SETUP_SECTION_OPTIONS).
set(SETUP_STATIC_LINK_OPTIONS -static -static-libgcc -static-libstdc++ -Wl,--gc-sections)

function(setup_target_defaults target)
    target_compile_options(${target} PRIVATE ${SETUP_COMMON_OPTIONS})
    target_compile_definitions(${target} PRIVATE ${SETUP_COMMON_DEFINITIONS})
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${SETUP_STATIC_LINK_OPTIONS})
    endif()
endfunction()
