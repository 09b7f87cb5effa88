#!/usr/bin/env bash
# Builds the x64 target and runs the install benchmark under wine64: the cost
# of one update of the progress page's status line and bar, on a real window.
# Usage: scripts/bench-install.sh [rounds]   (default 9; medians are shown)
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

"$root_dir/scripts/wine-run.sh" "$root_dir/build/win64/tests/wizard/bench/install_bench.exe" "${1:-9}"
