#!/usr/bin/env bash
# On screens without a 1920x1080 mode the whole picture is scaled to fit and centred, with black
# bars where the aspect differs, and a click on the menu's start button still starts a match.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"
read -r button_x button_y < <(widget_centre "$menu_form" StartGameBtn)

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

    read -r x y < <(letterbox_point "$width" "$height" "$button_x" "$button_y")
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
