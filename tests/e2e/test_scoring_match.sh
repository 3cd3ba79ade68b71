#!/usr/bin/env bash
# A throw that lands on the stack: a key script replays the match frame by frame, so the chair flies
# the same way however slowly this machine draws. The stack's top rises, Player 2 scores and the
# turn passes to Player 1.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game --keys "$E2E_DIR/scoring_throw.keys"
wait_for_output "Spawning chair for Player 1" 60
wait_for_output "player 2: 1" 180
wait_for_output "Spawning chair for Player 0" 30
screenshot 01-after-a-point

# The landing lowered the stack's top.
/usr/bin/python3 - "$WORK_DIR/stdout" <<'PY' || fail "the stack's top did not rise with the point"
import re, sys
tops = [float(value) for value in re.findall(r"^lowest Y val: ([-\d.]+)", open(sys.argv[1]).read(), re.M)]
assert len(tops) >= 2 and min(tops[1:]) < 3936, tops
PY
grep -qF "player 1: 0" "$WORK_DIR/stdout" || fail "Player 1's score is not shown as 0"

close_window
wait_for_exit
echo "ok"
