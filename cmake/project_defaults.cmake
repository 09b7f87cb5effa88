# Compile and link settings for our own code (not for third-party sources).

# Sources are UTF-8; the program's texts are GBK (code page 936), so string
# literals are turned into GBK bytes by the compiler.
set(SETUP_COMMON_OPTIONS
    -Wall -Wextra
    -finput-charset=UTF-8 -fexec-charset=GBK)
set(SETUP_COMMON_DEFINITIONS
    WIN32_LEAN_AND_MEAN NOMINMAX
    _WIN32_WINNT=0x0601 WINVER=0x0601)

# Only Windows' own DLLs may be imported: libgcc, libstdc++ and winpthread go in statically.
set(SETUP_STATIC_LINK_OPTIONS -static -static-libgcc -static-libstdc++)

function(setup_target_defaults target)
    target_compile_options(${target} PRIVATE ${SETUP_COMMON_OPTIONS})
    target_compile_definitions(${target} PRIVATE ${SETUP_COMMON_DEFINITIONS})
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${SETUP_STATIC_LINK_OPTIONS})
    endif()
endfunction()
