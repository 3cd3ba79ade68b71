#!/usr/bin/env bash
# A whole match from the menu to the win screen with two controllers and no keyboard: a key script of
# controller lines only starts the match with Start, plays player 1's scoring throw with buttons 0 and
# 1, then lets every later chair fall until player 1 wins. The score cards show the controllers'
# buttons beside the keys.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

keys="$E2E_DIR/controllers_win.keys"
grep -v '^#' "$keys" | grep -q ' press [A-Z]' && fail "the controller script presses a key"

start_screen
start_game --keys "$keys"
wait_for_output "Spawning chair for Player 0" 60
sleep 1
screenshot 01-match-started-by-start-button

# Player 1's A button sits where the keyboard layout has its "swing" label: green, not cream.
/usr/bin/python3 - "$SHOT_DIR/01-match-started-by-start-button.png" <<'PY' || fail "no controller hints on the score card"
import subprocess, sys
pixel = subprocess.run(["convert", sys.argv[1], "-crop", "1x1+196+144", "-format", "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]", "info:"],
                       capture_output=True, text=True, check=True).stdout.split()
r, g, b = map(int, pixel)
assert g > r + 40 and g > b + 40, (r, g, b)
PY

wait_for_output "player 1: 1" 120
wait_for_output "Winner: Player 1" 120
sleep 1
screenshot 02-player-1-wins
[ "$(count_output 'Game Over')" -eq 1 ] || fail "the match did not end exactly once"
[ "$(count_output 'player 2: 1')" -eq 0 ] || fail "player 2 scored"

close_window
wait_for_exit
echo "ok"
