#!/usr/bin/env bash
# Draws the installer as the program shows it under wine, on a private Xvfb
# screen whose black root window stands for a dark desktop (around each
# page's card the pictures show that desktop):
#   pages    each of the five pages, opened by page_viewer.exe, saved as
#            docs/pages/<page>.png
#   install  setup.exe clicked through to the install run: the progress page
#            during the run (docs/install/running.png), and the failure display
#            of the test installer built around a damaged archive
#            (docs/install/failed.png)
# Usage: scripts/screenshots.sh [pages|install]...   (default: both)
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
[ ${#parts[@]} -gt 0 ] || parts=(pages install)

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

# Starts an installer, walks it to ProgressPage with the default folder and
# clicks Install; waits `$2` seconds and saves the page as `$3`. The
# installer is then left through its close button.
shoot_install_run() {
    local installer=$1 wait_seconds=$2 picture=$3
    rm -rf "$WINEPREFIX/drives/d/Program Files/draw"
    "$root_dir/scripts/wine-run.sh" "$installer" &
    local setup_pid=$!
    sleep 6
    click_page 316 316   # start button
    click_page 160 292   # licence accepted
    click_page 468 344   # Next
    click_page 468 344   # Next on FolderPage, default folder
    click_page 476 343   # Install
    sleep "$wait_seconds"
    import -window root -crop "$crop" +repage "$picture"
    echo "screenshots: $picture"
    click_page 607 25    # the skin's close button
    wait "$setup_pid" || true
    rm -rf "$WINEPREFIX/drives/d/Program Files/draw"
}

shoot_install() {
    local out_dir=$root_dir/docs/install
    mkdir -p "$out_dir"
    shoot_install_run "$root_dir/build/win64/setup.exe" 2 "$out_dir/running.png"
    shoot_install_run "$root_dir/build/win64/tests/wizard/setup_damaged.exe" 8 "$out_dir/failed.png"
}

for part in "${parts[@]}"; do
    case "$part" in
        pages) shoot_pages ;;
        install) shoot_install ;;
        *) echo "screenshots: unknown part '$part' (pages or install)" >&2; exit 2 ;;
    esac
done
