#!/usr/bin/env bash
# Sets up a fresh machine, builds both targets and runs every test under wine64
# on a private Xvfb display, as an ordinary user (see lib-test-user.sh) and in
# the users' time zone (lib-wine.sh). Extra arguments go to ctest (e.g. -R extract).
# SETUP_PAYLOAD=/path/app.zip builds setup.exe around that archive (see
# build.sh); the tests that check the INI values expect the stand-in's layout.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-display.sh"
. "$root_dir/scripts/lib-test-user.sh"
"$root_dir/scripts/install-deps.sh"
"$root_dir/scripts/build.sh"

command -v wine >/dev/null || { echo "test: wine is missing" >&2; exit 1; }

prepare_test_user
export WINEPREFIX=$TEST_STATE_DIR/wineprefix
. "$root_dir/scripts/lib-wine.sh"
as_test_user "$root_dir/scripts/wine-prefix.sh" fresh

start_private_display
cleanup() {
    as_test_user wineserver -k 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT

# One wineserver for the whole run keeps each test's start-up short.
as_test_user wineserver -p

cd "$root_dir/build/win64"
as_test_user ctest --output-on-failure --no-tests=error -j "$(nproc 2>/dev/null || echo 2)" "$@"
