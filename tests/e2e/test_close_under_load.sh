#!/usr/bin/env bash
# One close request ends the game, whatever it is doing and however busy the machine is: fifty
# times in a row the game starts, waits a random moment in the menu, during the coin toss or with a
# chair in flight, and gets closed once while busy processes compete for the processor. Each time it
# must exit with status 0 within 2 s and leave a runtime trace that is whole JSON; closed during a
# match, the trace must hold the match's one exit and no update or draw after it.
#
#   CLOSE_SEED=N replays a run's random moments (the seed is printed first).
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

RUNS=50
SEED="${CLOSE_SEED:-$(date +%s)}"
echo "seed $SEED (CLOSE_SEED=$SEED replays it)"
RANDOM="$SEED"

# Two busy loops, one per core, at the lowest priority and bounded in time in case this script is killed.
LOAD_PIDS=()
stop_load() {
    for pid in "${LOAD_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap 'stop_load; cleanup' EXIT

start_screen
for _ in 1 2; do
    nice -n 19 timeout 300 bash -c 'while :; do :; done' &
    LOAD_PIDS+=($!)
done

# wait_until_gone SECONDS: true when the game has ended within that time
wait_until_gone() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || return 0
        sleep 0.02
    done
    return 1
}

# check_trace MODE: the trace is whole; in a match, one exit of the match and no frame after it
check_trace() {
    /usr/bin/python3 - "$GAME_DIR/runtime.json" "$1" <<'PY'
import json, sys
events = json.load(open(sys.argv[1]))["traceEvents"]
if sys.argv[2] == "menu":
    sys.exit(0)
exits = [event for event in events if event["name"] == "kestrel::MainState::exit"]
if len(exits) != 1:
    sys.exit("kestrel::MainState::exit %d times" % len(exits))
exit_end = exits[0]["ts"] + exits[0]["dur"]
frame_work = ("kestrel::MainState::update", "kestrel::MainState::draw", "kestrel::Game::update", "kestrel::Game::draw")
late = [event for event in events if event["name"] in frame_work and event["ts"] >= exit_end]
if late:
    sys.exit("%s starts at %d, after the match's exit ended at %d" % (late[0]["name"], late[0]["ts"], exit_end))
PY
}

started="$(date +%s)"
for run in $(seq "$RUNS"); do
    # Mostly the menu, which is quick to reach; a match takes longer to get into.
    case $((run % 10)) in
        [0-5]) mode=menu ;;
        [6-8]) mode=toss ;;
        9) mode=throw ;;
    esac
    rm -f "$GAME_DIR/runtime.json"
    if [ "$mode" = menu ]; then
        start_game
        sleep "0.$((RANDOM % 10))"
    else
        start_game --keys "$E2E_DIR/player_one_scores.keys"
        if [ "$mode" = toss ]; then
            wait_for_output "Spawning chair for Player" 30
            sleep "0.$((RANDOM % 10))"
        else
            wait_for_output "AAAAAAAAA" 60
            sleep "0.$((RANDOM % 5))"
        fi
    fi

    close_window
    wait_until_gone 2 || {
        command -v gdb > /dev/null && gdb -batch -p "$GAME_PID" -ex "thread apply all bt" 2>&1 | tail -n 60 >&2
        fail "run $run ($mode, seed $SEED): the game was still running 2 s after one close request"
    }
    status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [ "$status" -eq 0 ] || fail "run $run ($mode, seed $SEED): the game exited with status $status"
    problem="$(check_trace "$mode" 2>&1)" || fail "run $run ($mode, seed $SEED): runtime.json: $problem"
done
echo "ok: $RUNS closes in $(($(date +%s) - started)) s"
