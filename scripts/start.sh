#!/usr/bin/env bash
# Sets up a fresh machine, builds the installer (setup.exe alone: the tests
# are test.sh's) and starts it under wine: in a window on your desktop when
# DISPLAY is set, else on a private Xvfb display, with the commands to look at
# it and to end it.
#
# It starts build/win64/setup.exe, the x64 build of the same sources: this
# machine's wine runs 64-bit programs only. The shipped installer is the
# 32-bit build/win32/setup.exe (./scripts/build.sh builds both); SETUP_EXE
# names another program to start, e.g. that one where wine runs 32-bit ones.
# SETUP_PAYLOAD=/path/app.zip embeds that archive as the application, and
# without it the stand-in goes back in (see build.sh); the build's last lines
# say which archive each setup.exe embeds. The installer installs for real
# into the prefix: D:\Program Files\draw is
# build/wineprefix/drives/d/Program Files/draw.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-display.sh"
"$root_dir/scripts/install-deps.sh"
exe=${SETUP_EXE:-$root_dir/build/win64/setup.exe}
case "$exe" in
    */build/win32/*) build=win32 ;;
    *) build=win64 ;;
esac
"$root_dir/scripts/build.sh" --installer "$build"
[ -f "$exe" ] || { echo "start: $exe does not exist" >&2; exit 2; }

. "$root_dir/scripts/lib-wine.sh"
"$root_dir/scripts/wine-prefix.sh" ensure
if [ "$exe" = "$root_dir/build/win64/setup.exe" ]; then
    echo "start: starting build/win64/setup.exe, the x64 build: wine here runs 64-bit programs only"
    echo "       (the shipped installer is the 32-bit build/win32/setup.exe, from ./scripts/build.sh)"
else
    echo "start: starting $exe"
fi

if [ -n "${DISPLAY:-}" ]; then
    exec "$root_dir/scripts/wine-run.sh" "$exe"
fi

# No display: the installer runs on one of its own, which only pictures show.
# It ends when the installer does, or on Ctrl+C, which ends the installer
# (and whatever it started in the prefix) and the display.
start_private_display
# The display goes once every program in the prefix has gone, so none of them
# complains of a lost display.
cleanup() {
    trap - INT TERM EXIT
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    stop_private_display
}
trap cleanup EXIT
trap 'exit 130' INT TERM
cat <<EOF
start: no DISPLAY, so the installer runs on the private Xvfb display $DISPLAY.
  To see it:   DISPLAY=$DISPLAY import -window root /tmp/setup.png   (then open /tmp/setup.png)
  To click:    DISPLAY=$DISPLAY xdotool mousemove <x> <y> click 1     (the page is centred on 1280x1024)
  To end it:   Ctrl+C here, or close the installer; the display ends with it.
EOF
# In the background, so that Ctrl+C reaches the trap at once.
"$root_dir/scripts/wine-run.sh" "$exe" &
wait $!
