#!/usr/bin/env bash
# Draws every image of the installer's skin from nothing into resources/images/:
# the two window backgrounds, the close button, the skin's icon, the buttons
# with their captions, the progress bar, the support badge and the two icons of
# the exit question. The images are committed; run this again after changing a
# colour or a caption here and commit the result with it.
#
# Needs ImageMagick 6 (convert, identify) and the WenQuanYi Micro Hei font for
# the Chinese captions (Debian: imagemagick, fonts-wqy-microhei; both come with
# scripts/install-deps.sh). Metadata and time stamps are left out of the files,
# so running it again with the same tools gives the same bytes.
set -euo pipefail

fail() { echo "make-images: $*" >&2; exit 1; }

root_dir=$(cd "$(dirname "$0")/.." && pwd)
out_dir=$root_dir/resources/images
font=${CJK_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}

command -v convert >/dev/null || fail "ImageMagick's convert is missing (scripts/install-deps.sh)"
command -v identify >/dev/null || fail "ImageMagick's identify is missing (scripts/install-deps.sh)"
[ -f "$font" ] || fail "CJK font $font is missing (scripts/install-deps.sh)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out_dir"

# --- Palette -----------------------------------------------------------------
red_top='#e8473f'
red_bottom='#b8161c'
yellow_top='#fbc531'
yellow_bottom='#f29a12'
orange_top='#ffa23a'
orange_bottom='#f07212'
orange_edge='#d85f08'
pomelo='#ffcc33'
pomelo_edge='#e8a317'
leaf='#3fae49'
caption_shadow='rgba(90,20,0,0.35)'

# --- Writers for the PNG and ICO files --------------------------------------
# PNG as 8-bit RGBA, without metadata or time chunks.
write_png() { # <input image> <output name>
    convert "$1" -strip -depth 8 -define png:exclude-chunks=date,time \
        "PNG32:$out_dir/$2"
}

# ICO with exactly one image of the given size, 32 bits per pixel.
write_ico() { # <input image> <size> <output name>
    convert "$1" -resize "$2x$2" -strip -alpha set -depth 8 -type TrueColorAlpha \
        -define icon:auto-resize="$2" "ICO:$out_dir/$3"
}

# --- Shapes ------------------------------------------------------------------
# A vertical gradient cut to a rounded rectangle that fills the canvas.
rounded_gradient() { # <width> <height> <radius> <top> <bottom> <output>
    local w=$1 h=$2 r=$3
    convert -size "${w}x${h}" "gradient:$4-$5" \
        \( -size "${w}x${h}" xc:black -fill white \
           -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" \) \
        -alpha off -compose CopyOpacity -composite "$6"
}

# The product logo, a pomelo with its leaf and the character 柚, drawn large
# and scaled down wherever it is used.
make_logo() { # <output>
    convert -size 256x256 xc:none \
        -fill "$leaf" -draw "translate 170,46 rotate -35 ellipse 0,0 42,18 0,360" \
        -stroke '#2e7d32' -strokewidth 6 -draw "line 134,62 150,30" -stroke none \
        -fill 'rgba(255,255,255,0.85)' -draw "circle 128,142 128,26" \
        -fill "$pomelo_edge" -draw "circle 128,142 128,32" \
        -fill "$pomelo" -draw "circle 128,138 128,36" \
        -fill 'rgba(255,255,255,0.45)' -draw "translate 88,98 rotate -30 ellipse 0,0 28,14 0,360" \
        -font "$font" -pointsize 112 -fill '#c2410c' -gravity center -annotate +3+16 '柚' \
        -fill white -annotate +0+12 '柚' \
        "$1"
}

# Text with a soft shadow under it, centred on the canvas plus an offset.
caption() { # <canvas> <pointsize> <colour> <y offset> <text> <output>
    convert "$1" -font "$font" -pointsize "$2" -gravity center \
        -fill "$caption_shadow" -annotate "+1+$(($4 + 1))" "$5" \
        -fill "$3" -annotate "+0+$4" "$5" "$6"
}

# --- Window backgrounds ------------------------------------------------------
# A card with rounded corners on a transparent canvas with a soft shadow
# around it; 6 pixels of margin leave room for the shadow.
background() { # <top colour> <bottom colour> <card decorations file> <output>
    local card_w=583 card_h=318
    rounded_gradient $card_w $card_h 14 "$1" "$2" "$work/card-base.png"
    convert "$work/card-base.png" "$3" -compose SrcAtop -composite "$work/card.png"
    convert -size 595x330 xc:none \
        -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 6,7 588,326 14,14" \
        -channel A -blur 0x3 +channel \
        "$work/card.png" -geometry +6+4 -compose Over -composite "$4"
}

make_logo "$work/logo.png"
convert "$work/logo.png" -resize 46x46 "$work/logo-46.png"

# Red: logo, product name, subtitle, a few soft circles for a festive look and
# a lighter band across the lower third where the buttons sit.
convert -size 583x318 xc:none \
    -fill 'rgba(255,255,255,0.06)' -draw "circle 520,40 520,130" -draw "circle 70,250 70,330" \
    -fill 'rgba(255,220,120,0.10)' -draw "circle 470,150 470,185" -draw "circle 120,120 120,140" \
    -fill 'rgba(255,255,255,0.14)' -draw "rectangle 0,212 583,318" \
    -fill 'rgba(255,255,255,0.35)' -draw "rectangle 0,212 583,212" \
    "$work/logo-46.png" -geometry +14+12 -compose Over -composite \
    "$work/red-deco-1.png"
caption "$work/red-deco-1.png" 40 white -62 '岚柚抽奖软件' "$work/red-deco-2.png"
caption "$work/red-deco-2.png" 16 '#ffe9a8' -14 '年会庆典、活动现场，一键抽出幸运儿' "$work/red-deco.png"
background "$red_top" "$red_bottom" "$work/red-deco.png" "$work/red.png"
write_png "$work/red.png" red-background.png

# Yellow: the logo only.
convert -size 583x318 xc:none \
    "$work/logo-46.png" -geometry +14+12 -compose Over -composite \
    "$work/yellow-deco.png"
background "$yellow_top" "$yellow_bottom" "$work/yellow-deco.png" "$work/yellow.png"
write_png "$work/yellow.png" yellow-background.png

# --- Close button: a white cross, with a disc behind it on hover and press ---
close_button() { # <disc colour> <output name>
    convert -size 30x30 xc:none -fill "$1" -draw "circle 15,15 15,3" \
        -stroke white -strokewidth 2.2 -draw "line 10,10 20,20" -draw "line 20,10 10,20" \
        "$work/close.png"
    write_png "$work/close.png" "$2"
}
close_button 'rgba(255,255,255,0)' close-normal.png
close_button 'rgba(255,255,255,0.28)' close-hover.png
close_button 'rgba(0,0,0,0.22)' close-pressed.png

# --- The window skin's default icon: the logo on white, as JPEG ---------------
convert "$work/logo.png" -resize 44x44 -background white -gravity center -extent 48x48 \
    -strip -quality 92 -sampling-factor 1x1 "JPEG:$out_dir/skin-icon.jpg"

# --- Buttons -----------------------------------------------------------------
# Light: semi-transparent white with the caption in white. Highlighted: orange
# with the caption. Dimmed (disabled): faint grey with a faint caption.
button() { # <base name> <width> <height> <caption>
    local w=$2 h=$3 text=$4 r=7
    convert -size "${w}x${h}" xc:none -fill 'rgba(255,255,255,0.22)' \
        -stroke 'rgba(255,255,255,0.7)' -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 $r,$r" "$work/light-base.png"
    caption "$work/light-base.png" 17 white 0 "$text" "$work/light.png"
    write_png "$work/light.png" "$1-light.png"

    rounded_gradient "$w" "$h" $r "$orange_top" "$orange_bottom" "$work/orange.png"
    convert "$work/orange.png" -fill none -stroke "$orange_edge" -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 $r,$r" "$work/orange-edged.png"
    caption "$work/orange-edged.png" 17 white 0 "$text" "$work/highlighted.png"
    write_png "$work/highlighted.png" "$1-highlighted.png"

    convert -size "${w}x${h}" xc:none -fill 'rgba(200,200,200,0.30)' \
        -stroke 'rgba(255,255,255,0.30)' -strokewidth 1 \
        -draw "roundrectangle 0.5,0.5 $((w - 1)).5,$((h - 1)).5 $r,$r" \
        -font "$font" -pointsize 17 -gravity center -stroke none \
        -fill 'rgba(255,255,255,0.50)' -annotate +0+0 "$text" "$work/dimmed.png"
    write_png "$work/dimmed.png" "$1-dimmed.png"
}
button start-button 140 41 '开始安装'
button back-button 107 40 '上一步'
button next-button 107 40 '下一步'
button cancel-button 108 40 '取消'
button browse-button 106 40 '浏览'

# Finish: one image, a soft cream button with a muted caption.
rounded_gradient 107 40 7 '#fffaf0' '#f3e6d0' "$work/finish-base.png"
convert "$work/finish-base.png" -fill none -stroke 'rgba(150,90,60,0.45)' -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 106.5,39.5 7,7" \
    -font "$font" -pointsize 17 -gravity center -stroke none \
    -fill '#9c6b5a' -annotate +0+0 '完成' "$work/finish.png"
write_png "$work/finish.png" finish-button.png

# --- Progress bar ------------------------------------------------------------
# Frame: a thin grey border over a faint white inside (also the picture-box frame).
# ImageMagick centres pixels on whole coordinates, so a line at 0.5 falls on
# the two outer columns; the right and bottom lines lie as far in, so the
# border is the same two columns and rows on every side.
convert -size 45x25 xc:none -fill 'rgba(255,255,255,0.55)' -stroke '#9e9e9e' -strokewidth 1 \
    -draw "roundrectangle 0.5,0.5 43.5,23.5 3,3" "$work/frame.png"
write_png "$work/frame.png" progress-frame.png

# Fill: green, lighter at the top for a little depth.
rounded_gradient 251 19 3 '#7bd66b' '#2e9e3a' "$work/fill-base.png"
convert "$work/fill-base.png" -fill 'rgba(255,255,255,0.22)' -draw "rectangle 0,0 250,7" \
    "$work/fill-top.png"
convert "$work/fill-top.png" "$work/fill-base.png" -compose DstIn -composite "$work/fill.png"
write_png "$work/fill.png" progress-fill.png

# --- Support badge: a small blue "contact support" pill -----------------------
rounded_gradient 80 23 11 '#3ea6ff' '#1677d9' "$work/badge-base.png"
convert "$work/badge-base.png" \
    -fill white -draw "roundrectangle 9,6 21,15 3,3" -draw "polygon 11,15 11,19 15,15" \
    -fill '#1677d9' -draw "circle 12,10.5 12,9.5" -draw "circle 15,10.5 15,9.5" -draw "circle 18,10.5 18,9.5" \
    -font "$font" -pointsize 12 -fill white -gravity west -annotate +26+0 '联系客服' \
    "$work/badge.png"
write_png "$work/badge.png" support-badge.png

# --- The exit question's icons -------------------------------------------------
# Window icon: the logo. Picture beside the question: an orange disc with "?".
write_ico "$work/logo.png" 96 exit-box-icon.ico
convert -size 64x64 xc:none -fill "$orange_bottom" -draw "circle 32,32 32,1" \
    -font "$font" -pointsize 50 -fill white -gravity center -annotate +0+1 '?' \
    "$work/question.png"
write_ico "$work/question.png" 16 exit-box-picture.ico

# --- Checks: every image exists with the size its role needs -----------------
check() { # <file> <expected identify line>
    local got
    got=$(identify -format '%m %wx%h\n' "$out_dir/$1" | tr '\n' ';')
    [ "$got" = "$2;" ] || fail "$1 is '$got', expected '$2'"
}
check red-background.png 'PNG 595x330'
check yellow-background.png 'PNG 595x330'
for f in close-normal close-hover close-pressed; do check "$f.png" 'PNG 30x30'; done
check skin-icon.jpg 'JPEG 48x48'
for state in light highlighted dimmed; do
    check "start-button-$state.png" 'PNG 140x41'
    check "back-button-$state.png" 'PNG 107x40'
    check "next-button-$state.png" 'PNG 107x40'
    check "cancel-button-$state.png" 'PNG 108x40'
    check "browse-button-$state.png" 'PNG 106x40'
done
check finish-button.png 'PNG 107x40'
check progress-frame.png 'PNG 45x25'
check progress-fill.png 'PNG 251x19'
check support-badge.png 'PNG 80x23'
check exit-box-icon.ico 'ICO 96x96'
check exit-box-picture.ico 'ICO 16x16'
echo "make-images: images written to $out_dir"
