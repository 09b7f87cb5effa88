#!/usr/bin/env bash
# Builds the x64 target and runs the install benchmark under wine64: the
# install run on the build's application archive, timed by phase, with the
# peak working set, and the cost of one update of the progress page's status
# line and bar, on a real window (on a private Xvfb display when DISPLAY is
# not set).
# Usage: scripts/bench-install.sh [update rounds] [install rounds]
#        (default 9 and 3; medians are shown)
# The runs make the installer's links and uninstall entry in the prefix and
# take them away again. Wine's menu builder is kept off: it would turn every
# link into an entry of the Unix desktop's menus, outside the prefix, and
# hold each link's creation up to 100 ms while it starts.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-display.sh"
"$root_dir/scripts/install-deps.sh"
"$root_dir/scripts/build.sh" win64

export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml,winemenubuilder.exe="}
. "$root_dir/scripts/lib-wine.sh"
if [ -z "${DISPLAY:-}" ]; then
    start_private_display
    cleanup() {
        wineserver -k 2>/dev/null || true
        stop_private_display
    }
    trap cleanup EXIT
fi

"$root_dir/scripts/wine-run.sh" "$root_dir/build/win64/tests/wizard/bench/install_bench.exe" "${1:-9}" "${2:-3}"
