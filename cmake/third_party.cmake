# Libraries we build from Debian's sources at build time (never copied into the
# repository): minizip from the zlib source package, GoogleTest from
# /usr/src/googletest. scripts/install-deps.sh puts both in place.

set(ZLIB_SOURCE_DIR "${PROJECT_SOURCE_DIR}/build/third_party/zlib-src"
    CACHE PATH "Unpacked Debian zlib source package (for contrib/minizip)")
set(GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")

set(MINIZIP_DIR "${ZLIB_SOURCE_DIR}/contrib/minizip")
if(NOT EXISTS "${MINIZIP_DIR}/unzip.c")
    message(FATAL_ERROR "minizip sources not found in ${MINIZIP_DIR}: run scripts/install-deps.sh")
endif()

# Always the static zlib: the installer must import nothing but Windows' own DLLs.
find_library(ZLIB_STATIC_LIBRARY NAMES libz.a REQUIRED)
find_path(ZLIB_INCLUDE_DIR NAMES zlib.h REQUIRED)
add_library(zlib_static STATIC IMPORTED GLOBAL)
set_target_properties(zlib_static PROPERTIES
    IMPORTED_LOCATION "${ZLIB_STATIC_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${ZLIB_INCLUDE_DIR}")

# The unzip reader, used by the product.
add_library(minizip STATIC "${MINIZIP_DIR}/unzip.c" "${MINIZIP_DIR}/ioapi.c")
target_include_directories(minizip SYSTEM PUBLIC "${MINIZIP_DIR}")
target_compile_definitions(minizip PUBLIC NOCRYPT NOUNCRYPT)
target_compile_options(minizip PRIVATE -w ${SETUP_SECTION_OPTIONS})
target_link_libraries(minizip PUBLIC zlib_static)

if(SETUP_BUILD_TESTS)
    # The zip writer, only for tests and benchmarks that build archives.
    add_library(minizip_writer STATIC "${MINIZIP_DIR}/zip.c")
    target_link_libraries(minizip_writer PUBLIC minizip)
    target_compile_options(minizip_writer PRIVATE -w)

    if(NOT EXISTS "${GTEST_SOURCE_DIR}/googletest/src/gtest-all.cc")
        message(FATAL_ERROR "GoogleTest sources not found in ${GTEST_SOURCE_DIR}: run scripts/install-deps.sh")
    endif()
    set(GTEST_ROOT_DIR "${GTEST_SOURCE_DIR}/googletest")
    set(GMOCK_ROOT_DIR "${GTEST_SOURCE_DIR}/googlemock")
    add_library(gtest STATIC "${GTEST_ROOT_DIR}/src/gtest-all.cc" "${GMOCK_ROOT_DIR}/src/gmock-all.cc")
    target_include_directories(gtest SYSTEM PUBLIC "${GTEST_ROOT_DIR}/include" "${GMOCK_ROOT_DIR}/include")
    target_include_directories(gtest PRIVATE "${GTEST_ROOT_DIR}" "${GMOCK_ROOT_DIR}")
    target_compile_options(gtest PRIVATE -w)
    add_library(gtest_main STATIC "${GTEST_ROOT_DIR}/src/gtest_main.cc")
    target_link_libraries(gtest_main PUBLIC gtest)
endif()
