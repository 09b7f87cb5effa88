#!/usr/bin/env bash
# Runs the page-placement test on an X screen of another size (odd, so the
# centring's rounding shows), on a display and wine prefix of its own.
#   other_screen.sh <runtime_tests.exe>
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$root_dir/scripts/lib-display.sh"

# Wine keeps the screen's size per prefix, so this run gets its own prefix,
# beside the one of the other tests.
export WINEPREFIX=${WINEPREFIX:-$root_dir/build/wineprefix}-other-screen
start_private_display 1023x767x24
export SETUP_EXPECTED_SCREEN=1023x767
trap 'WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true; stop_private_display' EXIT
"$root_dir/scripts/wine-run.sh" "$1" --gtest_filter='RuntimeTest.PagesOpenCentred*'
