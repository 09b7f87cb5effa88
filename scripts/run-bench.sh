#!/usr/bin/env bash
# Builds the x64 target and runs one of its benchmark programs under wine64,
# on a private Xvfb display when DISPLAY is not set. Used by bench-extract.sh
# and bench-install.sh.
# Usage: scripts/run-bench.sh <program, relative to build/win64> [arguments]...
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
program=$1
shift
. "$root_dir/scripts/lib-display.sh"
"$root_dir/scripts/install-deps.sh"
"$root_dir/scripts/build.sh" win64

. "$root_dir/scripts/lib-wine.sh"
if [ -z "${DISPLAY:-}" ]; then
    start_private_display
    cleanup() {
        wineserver -k 2>/dev/null || true
        stop_private_display
    }
    trap cleanup EXIT
fi

"$root_dir/scripts/wine-run.sh" "$root_dir/build/win64/$program" "$@"
