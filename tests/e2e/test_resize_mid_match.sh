#!/usr/bin/env bash
# A window resized in the menu and again during a match keeps the scene and the GUI in the same
# letterbox, and after Escape the menu's buttons take clicks where they are drawn.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"

# resize_window WIDTH HEIGHT: no window manager runs under Xvfb, so the size is set at once and the
# game hears of it as a Resized event
resize_window() {
    xdotool windowsize "$GAME_WINDOW" "$1" "$2"
    local geometry
    for _ in $(seq 50); do
        geometry="$(xdotool getwindowgeometry --shell "$GAME_WINDOW" |
            awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }')"
        [ "$geometry" = "$1x$2" ] && break
        sleep 0.1
    done
    [ "$geometry" = "$1x$2" ] || fail "the window stayed ${geometry} instead of $1x$2"
    # Software-rendered frames are slow: let a few pass at the new size.
    sleep 1.5
}

# shoot NAME WIDTH HEIGHT: a screenshot of the game window alone, checked for its letterbox
shoot() {
    import -window "$GAME_WINDOW" "$SHOT_DIR/$1.png"
    check_picture "$SHOT_DIR/$1.png" "$2" "$3" "$1"
}

# click_widget NAME WIDTH HEIGHT: clicks a menu widget where the window of that size shows it
click_widget() {
    local button_x button_y x y
    read -r button_x button_y < <(widget_centre "$menu_form" "$1")
    read -r x y < <(letterbox_point "$2" "$3" "$button_x" "$button_y")
    click_at "$x" "$y"
}

start_screen
start_game
sleep 2

# In the menu: the match that follows must take the resized view, not the one the menu began with.
resize_window 1280 1024
shoot 01-menu-1280x1024 1280 1024
press space
wait_for_output "Spawning chair for Player" 30
sleep 1
shoot 02-match-1280x1024 1280 1024

# Mid-match, from bars above and below to bars left and right.
resize_window 1920 800
shoot 03-match-1920x800 1920 800

press Escape
sleep 1.5
shoot 04-menu-1920x800 1920 800
click_widget QuitBtn 1920 800
sleep 1
shoot 05-quit-confirmation-1920x800 1920 800
# Only a click that reached the confirmation's button ends the game.
click_widget QuitYesBtn 1920 800
wait_for_exit 20
echo "ok"
