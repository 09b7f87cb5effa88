#!/usr/bin/env bash
# Sets up a fresh machine, builds both targets and starts the installer under
# wine: in a window on your desktop when DISPLAY is set, else on a private
# Xvfb display (where a screenshot is the only way to see it).
# SETUP_EXE picks another build (default: build/win64/setup.exe, since this
# machine's wine runs 64-bit programs only). SETUP_PAYLOAD=/path/app.zip
# embeds that archive as the application (see build.sh). The installer
# installs for real into the prefix: D:\Program Files\draw is
# build/wineprefix/drives/d/Program Files/draw.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-display.sh"
"$root_dir/scripts/install-deps.sh"
"$root_dir/scripts/build.sh"
exe=${SETUP_EXE:-$root_dir/build/win64/setup.exe}

if [ -z "${DISPLAY:-}" ]; then
    start_private_display
    trap stop_private_display EXIT
    echo "start: no display; the installer runs on Xvfb display $DISPLAY"
fi

"$root_dir/scripts/wine-run.sh" "$exe"
