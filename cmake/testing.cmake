# Every test executable runs under wine64 through scripts/wine-run.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/scripts/wine-run.sh")

# The tests reach their own helpers as "tests/support/desktop.h", through a
# folder that holds a link to tests/ alone, and the product only through the
# libraries they link (cmake/layer_headers.cmake).
set(SETUP_TESTS_INCLUDE_DIR "${PROJECT_BINARY_DIR}/include/tests")
file(MAKE_DIRECTORY "${SETUP_TESTS_INCLUDE_DIR}")
file(CREATE_LINK "${PROJECT_SOURCE_DIR}/tests" "${SETUP_TESTS_INCLUDE_DIR}/tests" SYMBOLIC)

# setup_add_test(<name> SOURCES ... [LIBS ...] [DESKTOP] [TIMEOUT s])
# A test executable linked with GoogleTest and registered with CTest.
# DESKTOP tests use windows and real input on the shared X display, so they
# run one at a time.
function(setup_add_test name)
    cmake_parse_arguments(arg "DESKTOP" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    setup_target_defaults(${name})
    target_include_directories(${name} PRIVATE "${SETUP_TESTS_INCLUDE_DIR}")
    target_link_libraries(${name} PRIVATE ${arg_LIBS} gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
    if(arg_DESKTOP)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
endfunction()
