#!/usr/bin/env bash
# Renders the menu and gameplay screens' pictures from the SVG sources in tools/gui-art/ into
# assets/gui/. Plain *.svg files are drawn as they are; *.svg.in templates are filled in first
# (sizes, colours, letters) for each picture made from them. The chairs are the game's own, cut
# from the chair sheet's source tools/art/chairs.svg, so the screens show the chairs the players
# throw. Needs rsvg-convert (librsvg2-bin), python3 and the fonts-lato and fonts-dosis packages (two
# pictures carry lettering). Same inputs, same PNGs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/tools/gui-art"
out="$root/assets/gui"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Written again through tools/art/pngio.py: fixed settings, and rows the game's reader decodes fast.
render() { # svg-file png-name
    rsvg-convert --format=png "$1" -o "$out/$2"
    python3 "$root/tools/art/pngio.py" "$out/$2"
}

# fill TEMPLATE NAME KEY=VALUE...: writes the template with @KEY@ replaced into the scratch folder
# (where it finds the chair pictures made below) and renders it as NAME.png
fill() {
    local template="$1" name="$2"
    shift 2
    local args=(-e '')
    for pair in "$@"; do
        args+=(-e "s|@${pair%%=*}@|${pair#*=}|g")
    done
    sed "${args[@]}" "$src/$template" > "$work/$name.svg"
    if grep -q '@[A-Z_]*@' "$work/$name.svg"; then
        echo "make-gui-art: $name: unfilled placeholder in $template" >&2
        exit 1
    fi
    render "$work/$name.svg" "$name.png"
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

# chair NAME COLUMN ROW WIDTH HEIGHT [work]: the chair of the sheet's cell (column, row), drawn at
# WIDTH x HEIGHT into assets/gui/NAME.png, or with "work" into the scratch folder, where the
# templates below pick it up by name. Column 0 is player 1's red, column 1 player 2's blue.
chair() {
    local sheet="$root/tools/art/chairs.svg" cell="$work/$1.svg"
    local whole='width="64" height="256" viewBox="0 0 64 256"'
    if ! head -n 1 "$sheet" | grep -q "$whole"; then
        echo "make-gui-art: the chair sheet's first line no longer reads $whole" >&2
        exit 1
    fi
    sed "1s|$whole|width=\"$4\" height=\"$5\" viewBox=\"$(($2 * 32)) $(($3 * 64)) 32 64\"|" "$sheet" > "$cell"
    if [ "${6:-}" = work ]; then
        rsvg-convert --format=png "$cell" -o "$work/$1.png"
    else
        render "$cell" "$1.png"
    fi
}

# The chairs: two spinning in the menu, one on each score card, and some for the pictures below.
chair menu_chair1 0 0 112 224
chair menu_chair2 1 1 112 224
chair chair_icon1 0 0 48 96
chair chair_icon2 1 0 48 96
chair tower_kitchen_red 0 0 48 96 work
chair tower_armchair_blue 1 1 48 96 work
chair tower_ladder_red 0 2 48 96 work
chair tower_bistro_blue 1 3 48 96 work
chair draw_red 0 1 80 160 work
chair draw_blue 1 1 80 160 work

# Main menu
fill menu-background.svg.in menu_background
render "$src/title.svg" title.png
card card_menu 560 650
card card_large 820 680
card card_quit 820 420
render "$src/score-rows.svg" score_rows.png
buttons button 440 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'
buttons button_small 300 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'
buttons button_danger 300 88 '#FFA294' '#F2665A' '#B9443C' '#FFB8AC' '#F67D70' '#C4524A' '#F27E70' '#E45A4E'
# The main screen's two half-width buttons (Options, Credits) and the options screen's wide one.
buttons button_half 210 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'
buttons button_wide 340 88 '#FFE07A' '#FFB547' '#D98A2B' '#FFEB9E' '#FFC766' '#E0963A' '#FFC95A' '#F5A73A'

# The options screen: its card, the players' key buttons (cream, as the score cards' keys), the
# volume sliders and the full-screen check box.
card card_options 1240 680
buttons key_button 160 64 '#FFFFFF' '#F3E6D3' '#C9B296' '#FFFFFF' '#FFF1D8' '#D9B98C' '#F3E6D3' '#E8D5BA'
render "$src/slider-track.svg" slider_track.png
fill slider-thumb.svg.in slider_thumb TOP='#FFE07A' BOTTOM='#FFB547'
fill slider-thumb.svg.in slider_thumb_hover TOP='#FFEB9E' BOTTOM='#FFC766'
tick='<path d="M11 20 l8 8 l15 -16" fill="none" stroke="#4FAF52" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'
fill checkbox.svg.in checkbox FACE='#FFF8E7' MARK=''
fill checkbox.svg.in checkbox_hover FACE='#FFFFFF' MARK=''
fill checkbox.svg.in checkbox_checked FACE='#FFF8E7' MARK="$tick"
fill checkbox.svg.in checkbox_checked_hover FACE='#FFFFFF' MARK="$tick"

# Gameplay: score cards, keys, height marker, end screen
fill hud.svg.in hud_player1 ACCENT='#E8505B' ACCENT_DARK='#B93A44'
fill hud.svg.in hud_player2 ACCENT='#3D8BE0' ACCENT_DARK='#2A66AC'
# A key without its letter: the score cards write the key a player bound over it.
fill keycap.svg.in key_blank KEY=''
# A controller's A and B buttons, shown beside the keys of a player who has one.
fill padbutton.svg.in pad_a KEY=A COLOUR='#4FAF52'
fill padbutton.svg.in pad_b KEY=B COLOUR='#E0524A'
render "$src/height-marker.svg" height_marker.png
# The mute button of the menu and the gameplay screen, in its two states.
fill speaker.svg.in speaker_on MARK_COLOUR='#5B3A29' \
    MARK='<path d="M39 24 q5 7 0 14"/><path d="M44 19 q9 12 0 24"/>'
fill speaker.svg.in speaker_off MARK_COLOUR='#E8505B' MARK='<path d="M39 24 l12 14"/><path d="M51 24 l-12 14"/>'

card card_end 960 660
fill ribbon.svg.in ribbon_player1 ACCENT='#E8505B' ACCENT_DARK='#B93A44'
fill ribbon.svg.in ribbon_player2 ACCENT='#3D8BE0' ACCENT_DARK='#2A66AC'
fill draw-chairs.svg.in draw_chairs
