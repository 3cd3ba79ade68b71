#!/usr/bin/env bash
# Player 1's pump key is changed on the options screen as a player does it: a click on Options, a
# click on the key, L (player 2's key: refused with a note, the binding waits on), then J. The game
# is started again: the key is still J, the score card shows it, and a throw pumped with J scores.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"

click_widget() {
    local x y
    read -r x y < <(widget_centre "$menu_form" "$1")
    click_at "$x" "$y"
    # The screens slide in for 0.2 s.
    sleep 0.5
}

start_screen
start_game
sleep 1
click_widget OptionsBtn
screenshot 01-options
click_widget PlayerOnePumpKeyBtn
press l
screenshot 02-player-two-key-refused
grep -q "player 1 pump" "$SETTINGS_FILE" && fail "a refused key was written: $(cat "$SETTINGS_FILE")"
press j
screenshot 03-j-bound
grep -qx "player 1 pump = J" "$SETTINGS_FILE" || fail "J was not kept: $(cat "$SETTINGS_FILE")"
close_window
wait_for_exit

# The next start keeps J: the scripted throw pumps with it and scores.
start_game --keys "$E2E_DIR/player_one_scores_with_j.keys"
wait_for_output "Spawning chair for Player 0" 60
screenshot 04-score-card-shows-j
wait_for_output "player 1: 1" 90
grep -q "Settings:" "$WORK_DIR/stderr" && fail "the settings the game wrote gave a message"
close_window
wait_for_exit
echo "ok"
