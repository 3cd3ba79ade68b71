#!/usr/bin/env bash
# A match against the computer started from the command line, player 1's side from a key script:
# player 1 scores its first throw and lets every later chair drop, Easy misses its three throws and
# player 1 wins at the end screen. The computer's score card names it and shows no keys. The same
# script played by wobbleton-sim gives the same score and winner: with a window or without one, the
# same inputs play the same match.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
SIM_BINARY="$(realpath "${2:?usage: test_computer_match.sh <path to wobbleton> <path to wobbleton-sim>}")"
KEYS="$E2E_DIR/alone_player_scores.keys"

start_screen
started=$SECONDS
start_game --computer easy --keys "$KEYS"
wait_for_output "Spawning chair for Player 0" 30
wait_for_output "Winner:" 120
# The end screen slides in.
sleep 1
screenshot end-screen
echo "the match took $((SECONDS - started)) s from the start of the game"

# The inside of the computer's card, cut from the end screen (the match stands still there), is the
# one made when this test was written: its name on two lines where the keys would be, darkened by
# the end screen. A change to the card's look makes a new one: tests/e2e/computer_card.png is this
# crop of end-screen.png.
card="$WORK_DIR/card.png"
convert "$SHOT_DIR/end-screen.png" -crop 440x160+1446+24 +repage "$card"
status=0
differing="$(compare -metric AE -fuzz 8% "$card" "$E2E_DIR/computer_card.png" null: 2>&1)" || status=$?
[ "$status" -le 1 ] || fail "could not compare the computer's score card: $differing"
awk -v n="$differing" 'BEGIN { exit !(n < 700) }' ||
    fail "the computer's score card differs from computer_card.png in $differing of 70400 pixels"

close_window
wait_for_exit
check_runtime_trace "Computer Player" "Computer Match Step"

(cd "$GAME_DIR" && "$SIM_BINARY" --p1-keys "$KEYS" --p2 easy --matches 1) > "$WORK_DIR/sim" 2>&1 ||
    fail "wobbleton-sim failed: $(cat "$WORK_DIR/sim")"
/usr/bin/python3 - "$WORK_DIR/stdout" "$WORK_DIR/sim" "$GAME_DIR/runtime.json" <<'PY' || fail "the game and wobbleton-sim disagree"
import json, re, sys
game = open(sys.argv[1]).read()
sim = open(sys.argv[2]).read()
steps = sum(1 for event in json.load(open(sys.argv[3]))["traceEvents"] if event["name"] == "Computer Match Step")
one = re.findall(r"^player 1: (\d+)$", game, re.M)[-1]
two = re.findall(r"^player 2: (\d+)$", game, re.M)[-1]
winner = re.findall(r"^(Winner: Player \d|Draw)$", game, re.M)
expected = "player 1: %s, player 2: %s, %s, %d steps" % (one, two, winner[-1], steps)
print("game:", expected)
print("sim: ", sim.splitlines()[0])
assert winner == ["Winner: Player 1"], winner
assert expected in sim.splitlines()[0], sim
PY
echo "ok"
