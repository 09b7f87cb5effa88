#!/usr/bin/env bash
# Makes the project's wine prefix ("ensure": only when missing; "fresh": anew).
# The prefix gets a Chinese font in place of 宋体 (SimSun), which wine lacks,
# so pages and boxes render their GBK texts, and the drives the folder check is
# tested against, each on a folder of its own in the prefix (drives/<letter>):
#   D: fixed (the default install folder is on D:), E: CD-ROM, R: RAM disk;
#   C: and Z: are wine's own; every other letter has no drive.
# Wine links the user's shell folders (Desktop, Documents, ...) to the Unix
# home folder; here they are folders of the prefix, so a link put on the
# desktop by a test stays in the prefix.
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-wine.sh"

mode=${1:-ensure}
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9

if [ "$mode" = fresh ]; then
    # The old prefix's programs must be gone before its files are.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
fi
[ -f "$WINEPREFIX/.project-ready" ] && exit 0

rm -rf "$WINEPREFIX"
wineboot --init >/dev/null 2>&1 || { echo "wine-prefix: wineboot --init failed for $WINEPREFIX" >&2; exit 1; }

# set_value KEY NAME DATA: one REG_SZ value. A freshly made prefix's services
# are still starting, and reg.exe has been seen to fail once then; it gets
# two more tries before the set-up gives up.
set_value() {
    for _ in 1 2 3; do
        wine reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null 2>&1 && return 0
        sleep 1
    done
    return 1
}
replacements='HKCU\Software\Wine\Fonts\Replacements'
for face in "宋体" "SimSun" "新宋体" "NSimSun"; do
    set_value "$replacements" "$face" "WenQuanYi Micro Hei" \
        || { echo "wine-prefix: cannot set the font replacement for $face" >&2; exit 1; }
done
# Xvfb runs no window manager: wine would wait 2 s for one at every window's
# destruction, and leave the frames' caption buttons to it. Unmanaged windows
# are torn down at once and drawn by wine itself, as on Windows.
set_value 'HKCU\Software\Wine\X11 Driver' Managed N \
    || { echo "wine-prefix: cannot make the windows unmanaged" >&2; exit 1; }
drives='HKLM\Software\Wine\Drives'
drives_dir=$WINEPREFIX/drives
for drive in d:hd e:cdrom r:ramdisk; do
    letter=${drive%%:*}
    mkdir -p "$drives_dir/$letter"
    ln -sfn "$drives_dir/$letter" "$WINEPREFIX/dosdevices/$letter:"
    set_value "$drives" "$letter:" "${drive#*:}" \
        || { echo "wine-prefix: cannot set the type of drive $letter:" >&2; exit 1; }
done
for link in "$WINEPREFIX"/drive_c/users/*/*; do
    [ -L "$link" ] || continue
    rm "$link"
    mkdir "$link"
done
wineserver -w
touch "$WINEPREFIX/.project-ready"
