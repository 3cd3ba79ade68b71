#!/usr/bin/env bash
# Renders the menu and gameplay screens' pictures from the SVG sources in tools/gui-art/ into
# assets/gui/. Plain *.svg files are drawn as they are; *.svg.in templates are filled in first
# (sizes, colours, letters) for each picture made from them. Needs rsvg-convert (librsvg2-bin) and
# the fonts-lato and fonts-dosis packages (two pictures carry lettering). Same inputs, same PNGs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/tools/gui-art"
out="$root/assets/gui"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

render() { # svg-file png-name [width height]
    if [ $# -eq 4 ]; then
        rsvg-convert --format=png --width="$3" --height="$4" "$1" -o "$out/$2"
    else
        rsvg-convert --format=png "$1" -o "$out/$2"
    fi
}

# fill TEMPLATE NAME[:WxH] KEY=VALUE...: writes the template with @KEY@ replaced and renders
# NAME.png, at the template's own size or scaled to W x H
fill() {
    local template="$1" name="${2%%:*}" size=()
    if [[ "$2" == *:* ]]; then
        size=("${2#*:}")
        size=("${size[0]%x*}" "${size[0]#*x}")
    fi
    shift 2
    local args=()
    for pair in "$@"; do
        args+=(-e "s|@${pair%%=*}@|${pair#*=}|g")
    done
    sed "${args[@]}" "$src/$template" > "$work/$name.svg"
    if grep -q '@[A-Z_]*@' "$work/$name.svg"; then
        echo "make-gui-art: $name: unfilled placeholder in $template" >&2
        exit 1
    fi
    render "$work/$name.svg" "$name.png" "${size[@]}"
}

# card W H: a cream card picture of W x H, shadow included
card() {
    local w="$2" h="$3"
    fill card.svg.in "$1" W="$w" H="$h" IW=$((w - 24)) IH=$((h - 28)) DW=$((w - 48)) DH=$((h - 52))
}

# buttons NAME W H TOP BOTTOM LIP  HOVER_TOP HOVER_BOTTOM HOVER_LIP  DOWN_TOP DOWN_BOTTOM
buttons() {
    local name="$1" w="$2" h="$3"
    local fw=$((w - 6)) fh=$((h - 14))
    fill button.svg.in "${name}" W="$w" H="$h" FW="$fw" FH="$fh" FY=3 HY=10 HW=$((w - 32)) \
        TOP="$4" BOTTOM="$5" LIP="$6"
    fill button.svg.in "${name}_hover" W="$w" H="$h" FW="$fw" FH="$fh" FY=3 HY=10 HW=$((w - 32)) \
        TOP="$7" BOTTOM="$8" LIP="$9"
    fill button.svg.in "${name}_down" W="$w" H="$h" FW="$fw" FH="$fh" FY=10 HY=17 HW=$((w - 32)) \
        TOP="${10}" BOTTOM="${11}" LIP="$6"
}

# Main menu
render "$src/menu-background.svg" menu_background.png
render "$src/title.svg" title.png
card card_menu 560 540
card card_large 820 680
card card_quit 820 420
render "$src/score-rows.svg" score_rows.png
buttons button 440 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'
buttons button_small 300 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'
buttons button_danger 300 88 '#FFA294' '#F2665A' '#B9443C' '#FFB8AC' '#F67D70' '#C4524A' '#F27E70' '#E45A4E'

# Gameplay: score cards, keys, height marker, end screen
fill hud.svg.in hud_player1 ACCENT='#E8505B' ACCENT_DARK='#B93A44'
fill hud.svg.in hud_player2 ACCENT='#3D8BE0' ACCENT_DARK='#2A66AC'
for key in S D L K; do
    fill keycap.svg.in "key_${key,,}" KEY="$key"
done
render "$src/height-marker.svg" height_marker.png
card card_end 960 660
fill ribbon.svg.in ribbon_player1 ACCENT='#E8505B' ACCENT_DARK='#B93A44'
fill ribbon.svg.in ribbon_player2 ACCENT='#3D8BE0' ACCENT_DARK='#2A66AC'
render "$src/draw-chairs.svg" draw_chairs.png
fill menu-chair.svg.in menu_chair1 SEAT='#E8505B' SEAT_LIGHT='#F58A91'
fill menu-chair.svg.in menu_chair2 SEAT='#3D8BE0' SEAT_LIGHT='#7DB5F0'
fill menu-chair.svg.in chair_icon1:48x96 SEAT='#E8505B' SEAT_LIGHT='#F58A91'
fill menu-chair.svg.in chair_icon2:48x96 SEAT='#3D8BE0' SEAT_LIGHT='#7DB5F0'
