#!/usr/bin/env bash
# On screens without a 1920x1080 mode the whole picture is scaled to fit and centred, with black
# bars where the aspect differs, and a click on the menu's start button still starts a match.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"
read -r button_x button_y < <(widget_centre "$menu_form" StartGameBtn)

# mean_brightness SHOT WIDTHxHEIGHT+X+Y: the mean of a screenshot's area, 0 (black) to 1
mean_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}

# check_picture SHOT WIDTH HEIGHT NAME: bars black, the picture inside them not
check_picture() {
    local shot="$1" width="$2" height="$3" name="$4"
    local areas
    areas="$(/usr/bin/python3 - "$width" "$height" <<'PY'
import sys
width, height = int(sys.argv[1]), int(sys.argv[2])
scale = min(width / 1920, height / 1080)
left, top = round((width - 1920 * scale) / 2), round((height - 1080 * scale) / 2)
shown = (round(1920 * scale), round(1080 * scale))
print("%dx%d+%d+%d" % (shown[0] - 8, shown[1] - 8, left + 4, top + 4))
if top > 2:
    print("%dx%d+0+0" % (width, top - 1))
    print("%dx%d+0+%d" % (width, top - 1, height - top + 1))
if left > 2:
    print("%dx%d+0+0" % (left - 1, height))
    print("%dx%d+%d+0" % (left - 1, height, width - left + 1))
PY
)"
    local picture bar
    picture="$(head -n 1 <<< "$areas")"
    awk -v mean="$(mean_brightness "$shot" "$picture")" 'BEGIN { exit !(mean > 0.05) }' ||
        fail "$name at ${width}x${height}: the picture area $picture is dark"
    while read -r bar; do
        [ -n "$bar" ] || continue
        awk -v mean="$(mean_brightness "$shot" "$bar")" 'BEGIN { exit !(mean == 0) }' ||
            fail "$name at ${width}x${height}: the bar $bar is not black"
    done < <(tail -n +2 <<< "$areas")
}

for size in 1366x768 2560x1440 1280x1024; do
    width="${size%x*}"
    height="${size#*x}"
    start_screen "${size}x24"
    : > "$WORK_DIR/stdout"
    start_game
    sleep 3
    read -r window_width window_height < <(xdotool getwindowgeometry --shell "$GAME_WINDOW" |
        awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w, h }')
    [ "$window_width" = "$width" ] && [ "$window_height" = "$height" ] ||
        fail "the window is ${window_width}x${window_height} on a ${size} screen"
    screenshot "menu-$size"
    check_picture "$SHOT_DIR/menu-$size.png" "$width" "$height" menu

    read -r x y < <(/usr/bin/python3 -c "
import sys
w, h, bx, by = map(float, sys.argv[1:])
s = min(w / 1920, h / 1080)
print(int((w - 1920 * s) / 2 + bx * s), int((h - 1080 * s) / 2 + by * s))" "$width" "$height" "$button_x" "$button_y")
    click_at "$x" "$y"
    wait_for_output "Spawning chair for Player" 30
    sleep 2
    screenshot "match-$size"
    check_picture "$SHOT_DIR/match-$size.png" "$width" "$height" match

    close_window
    wait_for_exit 60
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
done
echo "ok"
