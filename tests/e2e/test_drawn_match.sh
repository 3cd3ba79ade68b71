#!/usr/bin/env bash
# A match in which every throw misses ends in a draw; the end screen leads back to the menu.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game
sleep 2
screenshot 01-menu
# The high-score table and the credits, each left through its own back button.
menu_form="$GAME_DIR/../assets/mainMenuGui.txt"
for screen in HighScoreBtn:BackToMainBtn CreditsBtn:CreditsBackBtn; do
    read -r x y < <(widget_centre "$menu_form" "${screen%:*}")
    click_at "$x" "$y"
    sleep 1
    screenshot "01-menu-${screen%:*}"
    read -r x y < <(widget_centre "$menu_form" "${screen#*:}")
    click_at "$x" "$y"
    sleep 1
done
start_match
screenshot 02-first-turn

for throw in 1 2 3 4 5 6; do
    throw_and_miss
    [ "$throw" = 1 ] && screenshot 03-after-first-miss
done
wait_for_output "Game Over"
wait_for_output "Draw"
grep -q "Winner" "$WORK_DIR/stdout" && fail "a drawn match named a winner"
sleep 1
screenshot 04-draw-end-screen

read -r x y < <(widget_centre "$GAME_DIR/../assets/gameplayGui.txt" BackToMainBtn)
click_at "$x" "$y"
sleep 2
screenshot 05-back-in-menu

close_window
wait_for_exit
check_runtime_trace "kestrel::MainState::init" "kestrel::MainState::exit" "Load Tile Map" \
    "Background" "Platforms" "Decoration" "Objects"
menu_entries="$(grep -o '"kestrel::MenuState::init"' "$GAME_DIR/runtime.json" | wc -l)"
[ "$menu_entries" -eq 2 ] || fail "BackToMainBtn did not return to the menu ($menu_entries menu entries)"

# Nothing but the game's own progress lines during a normal match.
unexpected="$(grep -v -E '^(Load tileMap with size: |Load tileset: |Load layer: |Empty layer\. Skipping\.\.\.|lowest Y val: |Initializing new turn|Spawning chair for Player [01]|destroyed chair|player scores:|player [12]: -?[0-9]+|throws since last point: [0-9]+| total throws: [0-9]+|Game Over|Draw|Winner: Player [12]|AAAAAAAAA)' "$WORK_DIR/stdout" || true)"
[ -z "$unexpected" ] || fail "unexpected lines on standard output: $unexpected"
echo "ok"
