#!/usr/bin/env bash
# Throws that land on the stack: timed swings until one scores, the stack's top rises and the turn
# passes to the other player. Frame times vary, so each turn tries a slightly different timing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game
sleep 2
start_match

# A push of 1.5 s, then the chair goes on the upswing towards the stack about 1.6 s later.
# A loaded machine draws slow, uneven frames: the later tries sweep a wider range.
delays=(1.62 1.58 1.66 1.55 1.70 1.60 1.52 1.74 1.64 1.48 1.78 1.57)
scored=""
for attempt in $(seq 0 23); do
    if grep -qF "Game Over" "$WORK_DIR/stdout"; then
        press Escape
        sleep 2
        start_match
    fi
    player="$(current_player)"
    if [ "$player" = 0 ]; then swing=s; else swing=l; fi
    turns_before="$(count_output 'Initializing new turn')"
    hold "$swing" 1.5
    sleep "${delays[$((attempt % ${#delays[@]}))]}"
    press "$(release_key "$player")"
    [ "$attempt" = 0 ] && screenshot 01-chair-in-flight
    for _ in $(seq 100); do
        [ "$(count_output 'Initializing new turn')" -gt "$turns_before" ] && break
        sleep 0.1
    done
    if grep -qE "^player $((player + 1)): [1-9]" "$WORK_DIR/stdout"; then
        scored="$player"
        break
    fi
done
[ -n "$scored" ] || fail "no throw landed higher than the stack in 24 tries"
screenshot 02-after-a-point

# The landing lowered the stack's top and the next turn belongs to the other player.
/usr/bin/python3 - "$WORK_DIR/stdout" <<'PY' || fail "the stack's top did not rise with the point"
import re, sys
tops = [float(value) for value in re.findall(r"^lowest Y val: ([-\d.]+)", open(sys.argv[1]).read(), re.M)]
assert len(tops) >= 2 and min(tops[1:]) < 3936, tops
PY
[ "$(current_player)" != "$scored" ] || fail "the turn did not pass after the point"

close_window
wait_for_exit
echo "ok"
