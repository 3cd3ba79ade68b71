#!/usr/bin/env bash
# F11 switches the full-screen game to a 1280 x 720 window and back, and in the window the menu still
# takes a click on "StartGameBtn"; mid-match, Alt+Enter and F11 switch again and the match goes on;
# M mutes. The window mode and mute are kept in the settings file, so
# the next start opens windowed and muted. A garbled settings file starts the game with the defaults
# and one message.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"

# wait_for_window WIDTHxHEIGHT: a switch makes a new window; follows it and waits for its size
wait_for_window() {
    local geometry=""
    for _ in $(seq 100); do
        GAME_WINDOW="$(xdotool search --name '^Wobbleton' 2>/dev/null | tail -n 1 || true)"
        if [ -n "$GAME_WINDOW" ]; then
            geometry="$(xdotool getwindowgeometry --shell "$GAME_WINDOW" 2>/dev/null |
                awk -F= '/^WIDTH/ { w = $2 } /^HEIGHT/ { h = $2 } END { print w "x" h }')"
            [ "$geometry" = "$1" ] && sleep 1 && return 0
        fi
        sleep 0.1
    done
    fail "the window is ${geometry:-gone}, not $1"
}

# window_origin: where the window's top left corner is on the screen
window_origin() {
    xdotool getwindowgeometry --shell "$GAME_WINDOW" | awk -F= '/^X/ { x = $2 } /^Y/ { y = $2 } END { print x, y }'
}

expect_settings() {
    grep -qx "$1" "$SETTINGS_FILE" || fail "the settings file lacks '$1': $(cat "$SETTINGS_FILE")"
}

start_screen
start_game
wait_for_window 1920x1080
screenshot 01-full-screen

press F11
wait_for_window 1280x720
screenshot 02-window
expect_settings "window = windowed"

# The menu in the window takes a click where it draws its button.
read -r button_x button_y < <(widget_centre "$menu_form" StartGameBtn)
read -r x y < <(letterbox_point 1280 720 "$button_x" "$button_y")
read -r left top < <(window_origin)
click_at $((left + x)) $((top + y))
wait_for_output "Spawning chair for Player" 30
sleep 1
screenshot 03-window-match

# Mid-match, Alt+Enter to full screen and F11 back: the match and its screen go on.
turns="$(count_output 'Initializing new turn')"
xdotool keydown alt keydown Return
sleep 0.3
xdotool keyup Return keyup alt
wait_for_window 1920x1080
screenshot 04-match-full-screen-again
press F11
wait_for_window 1280x720
# The coin toss shows its result for five seconds before the first player may throw.
sleep 3
throw_and_miss
[ "$(count_output 'Initializing new turn')" -gt "$turns" ] || fail "the match did not go on after the switches"
check_picture "$(import -window "$GAME_WINDOW" "$SHOT_DIR/05-window-match-after-switches.png" &&
    echo "$SHOT_DIR/05-window-match-after-switches.png")" 1280 720 05-window-match-after-switches

press m
expect_settings "sound = off"
close_window
wait_for_exit

# The next start opens as the last one was left, without a word about the settings.
start_game
wait_for_window 1280x720
sleep 1
screenshot 06-restarted-windowed-and-muted
grep -q "Settings:" "$WORK_DIR/stderr" && fail "a good settings file gave a message"
press F11
wait_for_window 1920x1080
expect_settings "window = fullscreen"
expect_settings "sound = off"
close_window
wait_for_exit

# A garbled file: the defaults and one message.
printf '\x00\x01garbage\nwindow = sideways\n' > "$SETTINGS_FILE"
start_game
wait_for_window 1920x1080
[ "$(grep -c 'using the defaults (full screen, sound on)' "$WORK_DIR/stderr")" -eq 1 ] ||
    fail "the garbled settings file did not give exactly one message"
close_window
wait_for_exit
echo "ok"
