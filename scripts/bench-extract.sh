#!/usr/bin/env bash
# Builds the x64 target and runs the extraction benchmark under wine64. It
# prints ExtractArchive's time against the floor measured in the same run
# (minizip + WriteFile in a plain loop), their ratio and the peak working set.
# Usage: scripts/bench-extract.sh [rounds]   (default 9; medians are shown)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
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

"$root_dir/scripts/wine-run.sh" "$root_dir/build/win64/tests/extract/bench/extract_bench.exe" "${1:-9}"
