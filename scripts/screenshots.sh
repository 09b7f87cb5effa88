#!/usr/bin/env bash
# Draws each of the five pages as the program shows them under wine, on a
# private Xvfb screen whose black root window stands for a dark desktop, and
# saves them as docs/pages/<page>.png. Around each page's card the picture
# shows that desktop.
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

viewer=$root_dir/build/win64/tools/page_viewer/page_viewer.exe
out_dir=$root_dir/docs/pages
mkdir -p "$out_dir"
# Pages open centred at 636 x 387.
crop="636x387+$(((screen_width - 636) / 2))+$(((screen_height - 387) / 2))"

pages=(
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
    viewer_pid=$!
    sleep 5
    import -window root -crop "$crop" +repage "$out_dir/$name.png"
    wait "$viewer_pid"
    echo "screenshots: $out_dir/$name.png"
done
