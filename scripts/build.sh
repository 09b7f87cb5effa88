#!/usr/bin/env bash
# Configures and builds both targets:
#   build/win32  i686, the shipped setup.exe (no tests): built for size
#                (MinSizeRel) and without a symbol table
#   build/win64  x86_64, the same program plus the tests run under wine64
#                (Release, symbols kept)
# Usage: scripts/build.sh [win32|win64]...   (default: both)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(win32 win64)
jobs=$(nproc 2>/dev/null || echo 2)

for target in "${targets[@]}"; do
    case "$target" in
        win32) toolchain=toolchain-i686.cmake; tests=OFF; build_type=MinSizeRel ;;
        win64) toolchain=toolchain-x86_64.cmake; tests=ON; build_type=Release ;;
        *) echo "build: unknown target '$target' (win32 or win64)" >&2; exit 2 ;;
    esac
    dir="$root_dir/build/$target"
    # Configured every time (it takes a second), so a build folder made by an
    # older version of this script takes up the current settings.
    cmake -S "$root_dir" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root_dir/cmake/$toolchain" \
        -DCMAKE_BUILD_TYPE=$build_type \
        -DSETUP_BUILD_TESTS=$tests >/dev/null
    cmake --build "$dir" -j "$jobs"
done
