#!/usr/bin/env bash
# Runs one Windows program under wine64 in the project's own prefix: the
# emulator that CTest puts in front of every test executable.
#   WINEPREFIX  defaults to <repo>/build/wineprefix; made on first use
#   DISPLAY     must name a running X server (scripts/test.sh starts Xvfb)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-wine.sh"

command -v wine >/dev/null || { echo "wine-run: wine is not installed (run scripts/install-deps.sh)" >&2; exit 127; }
[ -n "${DISPLAY:-}" ] || { echo "wine-run: DISPLAY is not set; run the tests through scripts/test.sh" >&2; exit 125; }

"$root_dir/scripts/wine-prefix.sh" ensure

# Wine starts helper processes (services, the desktop) that outlive the
# program and inherit its output; CTest would wait for them to close the pipe.
# So the program writes to a file, which is passed on once it has ended.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
set +e
wine "$@" >"$output" 2>&1
status=$?
set -e
cat "$output"
exit $status
