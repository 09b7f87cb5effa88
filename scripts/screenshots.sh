#!/usr/bin/env bash
# Draws the installer as the program shows it under wine, on a private Xvfb
# screen whose black root window stands for a dark desktop (around each
# page's card the pictures show that desktop):
#   pages    each of the five pages, opened by page_viewer.exe, saved as
#            docs/pages/<page>.png
#   install  setup.exe clicked through to the install run: the progress page
#            while it unpacks, with an entry's path in the status line and the
#            bar part-way (docs/install/running.png), and the failure display
#            of the test installer built around a damaged archive
#            (docs/install/failed.png)
#   overview the pages, the run and the failure in one picture for the top of
#            the README (docs/overview.png), from the pictures above
# Usage: scripts/screenshots.sh [pages|install|overview]...   (default: all three)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
. "$root_dir/scripts/lib-display.sh"
"$root_dir/scripts/build.sh" win64

. "$root_dir/scripts/lib-wine.sh"
"$root_dir/scripts/wine-prefix.sh" ensure
screen_width=1280
screen_height=1024
start_private_display "${screen_width}x${screen_height}x24"
trap 'wineserver -k 2>/dev/null || true; stop_private_display' EXIT

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(pages install overview)

# Pages open centred at 636 x 387.
page_left=$(((screen_width - 636) / 2))
page_top=$(((screen_height - 387) / 2))
crop="636x387+${page_left}+${page_top}"

shoot_pages() {
    local viewer=$root_dir/build/win64/tools/page_viewer/page_viewer.exe
    local out_dir=$root_dir/docs/pages
    mkdir -p "$out_dir"
    local pages=(
        "welcome 0x52010001"
        "licence 0x52010007"
        "folder 0x5201001D"
        "progress 0x52010068"
        "finish 0x520100B6"
    )
    for entry in "${pages[@]}"; do
        read -r name number <<<"$entry"
        # The viewer closes its page by itself after 8 s; the picture is taken before.
        "$root_dir/scripts/wine-run.sh" "$viewer" "$number" 8000 &
        local viewer_pid=$!
        sleep 5
        import -window root -crop "$crop" +repage "$out_dir/$name.png"
        wait "$viewer_pid"
        echo "screenshots: $out_dir/$name.png"
    done
}

# Clicks a point of the page, given in page coordinates.
click_page() {
    xdotool mousemove $((page_left + $1)) $((page_top + $2)) click 1
    sleep 1
}

install_folder="$WINEPREFIX/drives/d/Program Files/draw"

# Waits until `$1` exists (a path under the install folder), at most `$2`
# seconds; false when it never came.
wait_for_installed() {
    local path=$install_folder/$1
    for _ in $(seq $(($2 * 100))); do
        [ -e "$path" ] && return 0
        sleep 0.01
    done
    return 1
}

# Starts an installer, walks it to ProgressPage with the default folder and
# clicks Install; saves the page as `$2` once the install has written `$3`
# (a path under the install folder), or `$4` seconds after the click. The
# unpacking is far quicker than a picture is taken, so for the picture the
# installer's process is held (SIGSTOP): the screen keeps what it drew last;
# the held installer is then ended, before it configures anything. An
# installer not held is left through its close button.
shoot_install_run() {
    local installer=$1 picture=$2 written=$3 wait_seconds=$4
    rm -rf "$install_folder"
    "$root_dir/scripts/wine-run.sh" "$installer" &
    local setup_pid=$!
    sleep 6
    click_page 316 316   # start button
    click_page 160 292   # licence accepted
    click_page 468 344   # Next
    click_page 468 344   # Next on FolderPage, default folder
    click_page 476 343   # Install
    local program_pid
    program_pid=$(pgrep -P "$setup_pid" | head -n 1)
    if [ -n "$written" ] && wait_for_installed "$written" "$wait_seconds"; then
        kill -STOP "$program_pid"
        import -window root -crop "$crop" +repage "$picture"
        kill -KILL "$program_pid"
    else
        [ -z "$written" ] || echo "screenshots: $written was never written; the picture shows what came" >&2
        [ -n "$written" ] || sleep "$wait_seconds"
        import -window root -crop "$crop" +repage "$picture"
        click_page 607 25    # the skin's close button
    fi
    echo "screenshots: $picture"
    wait "$setup_pid" || true
    rm -rf "$install_folder"
}

shoot_install() {
    local out_dir=$root_dir/docs/install
    mkdir -p "$out_dir"
    # About two fifths of the stand-in's entries come before this photo.
    shoot_install_run "$root_dir/build/win64/setup.exe" "$out_dir/running.png" lanyou/imagas/photo060.jpg 30
    shoot_install_run "$root_dir/build/win64/tests/wizard/setup_damaged.exe" "$out_dir/failed.png" "" 8
}

shoot_overview() {
    local docs=$root_dir/docs
    montage "$docs/pages/welcome.png" "$docs/pages/licence.png" "$docs/pages/folder.png" \
        "$docs/install/running.png" "$docs/pages/finish.png" "$docs/install/failed.png" \
        -tile 3x2 -geometry 318x194+6+6 -background none "$docs/overview.png"
    echo "screenshots: $docs/overview.png"
}

for part in "${parts[@]}"; do
    case "$part" in
        pages) shoot_pages ;;
        install) shoot_install ;;
        overview) shoot_overview ;;
        *) echo "screenshots: unknown part '$part' (pages, install or overview)" >&2; exit 2 ;;
    esac
done
