#!/usr/bin/env bash
# Throws that land on the stack, and matches that end with a winner. A key script replays each
# opening throw frame by frame, so the chair flies the same way however slowly this machine draws:
# the stack's top rises, the thrower scores and the turn passes. Every later throw misses, so the
# thrower wins the match. A last replay lands four chairs in a row on one another.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen

# play_won_match KEYS PLAYER (1 or 2)
play_won_match() {
    local keys="$1" player="$2" index=$(($2 - 1)) other=$((2 - $2))
    start_game --keys "$E2E_DIR/$keys"
    wait_for_output "Spawning chair for Player $index" 60
    screenshot "player-$player-01-coin-toss"
    wait_for_output "AAAAAAAAA" 180
    screenshot "player-$player-02-chair-in-flight"
    wait_for_output "player $player: 1" 60
    wait_for_output "Spawning chair for Player $other" 30
    screenshot "player-$player-03-after-a-point"

    # The landing lowered the stack's top.
    /usr/bin/python3 - "$WORK_DIR/stdout" <<'PY' || fail "the stack's top did not rise with the point"
import re, sys
tops = [float(value) for value in re.findall(r"^lowest Y val: ([-\d.]+)", open(sys.argv[1]).read(), re.M)]
assert len(tops) >= 2 and min(tops[1:]) < 3936, tops
PY

    for _ in 1 2 3 4 5; do
        throw_and_miss
    done
    wait_for_output "Game Over"
    wait_for_output "Winner: Player $player"
    sleep 1
    screenshot "player-$player-04-wins"

    close_window
    wait_for_exit
}

play_won_match player_two_scores.keys 2
play_won_match player_one_scores.keys 1

# Chairs land on landed chairs: four throws in a row score, and each raises the stack's top.
start_game --keys "$E2E_DIR/stack_of_four.keys"
wait_for_output "player 1: 2" 240
sleep 1
screenshot "stack-of-four"
/usr/bin/python3 - "$WORK_DIR/stdout" <<'PY' || fail "the stack did not grow with every point"
import re, sys
text = open(sys.argv[1]).read()
scores = re.findall(r"^player 1: (\d+)\nplayer 2: (\d+)", text, re.M)
assert scores[-1] == ("2", "2"), scores
tops = [float(value) for value in re.findall(r"^lowest Y val: ([-\d.]+)", text, re.M)]
assert len(tops) >= 5 and all(later < earlier for earlier, later in zip(tops, tops[1:])), tops
PY
close_window
wait_for_exit
echo "ok"
