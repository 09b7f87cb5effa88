#!/usr/bin/env bash
# Configures and builds both targets:
#   build/win32  i686, the shipped setup.exe (no tests): built for size
#                (MinSizeRel) and without a symbol table
#   build/win64  x86_64, the same program plus the tests run under wine64
#                (Release, symbols kept)
# Usage: scripts/build.sh [--installer] [win32|win64]...   (default: both)
#   --installer  builds setup.exe alone (what start.sh runs), no tests or tools
#
# SETUP_PAYLOAD=/path/app.zip embeds that ZIP file as the application in the
# setup.exe it builds instead of the stand-in archive the build makes; unset
# or empty goes back to the stand-in. A change re-embeds and relinks, nothing
# more. At the end it prints, for every setup.exe there is (built now or
# before), the archive it embeds: a target not built now keeps its own.
# Either archive is checked first (scripts/check-archive.py): one that the
# installer could not install stops the build, naming the entry or file at
# fault and what to do.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
build_targets=()
if [ "${1:-}" = --installer ]; then
    build_targets=(--target setup)
    shift
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(win32 win64)
jobs=$(nproc 2>/dev/null || echo 2)

payload=${SETUP_PAYLOAD:-}
if [ -n "$payload" ]; then
    payload=$(realpath -m -- "$payload")
    [ -f "$payload" ] || { echo "build: SETUP_PAYLOAD names no file: $payload" >&2; exit 2; }
    [ -s "$payload" ] || { echo "build: SETUP_PAYLOAD names an empty file: $payload" >&2; exit 2; }
fi

for target in "${targets[@]}"; do
    case "$target" in
        win32) toolchain=toolchain-i686.cmake; tests=OFF; build_type=MinSizeRel ;;
        win64) toolchain=toolchain-x86_64.cmake; tests=ON; build_type=Release ;;
        *) echo "build: unknown target '$target' (win32 or win64)" >&2; exit 2 ;;
    esac
    dir="$root_dir/build/$target"
    # Configured every time (it takes a second), so a build folder made by an
    # older version of this script takes up the current settings; a payload
    # that did not change re-embeds nothing.
    cmake -S "$root_dir" -B "$dir" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root_dir/cmake/$toolchain" \
        -DCMAKE_BUILD_TYPE=$build_type \
        -DSETUP_BUILD_TESTS=$tests \
        -DSETUP_PAYLOAD="$payload" >/dev/null
    cmake --build "$dir" -j "$jobs" "${build_targets[@]}"
done

for target in win32 win64; do
    record="$root_dir/build/$target/setup.archive.txt"
    [ -f "$root_dir/build/$target/setup.exe" ] || continue
    if [ -f "$record" ]; then
        echo "build: build/$target/setup.exe embeds $(cat "$record")"
    else
        echo "build: build/$target/setup.exe: what it embeds is not recorded; build it again (./scripts/build.sh $target)"
    fi
done
