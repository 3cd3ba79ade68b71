#!/usr/bin/env bash
# Plays the game with random input for a while and watches its memory: both players' keys, Space,
# Escape, A and clicks on the menu's buttons, with the resident set sampled every 10 seconds.
# Passes when the game never ends on its own, its memory after the warm-up (a tour of every screen
# and a whole match, and at least the first minute, or the first half of a shorter run) grows by at
# most 5 MB over the warm-up's peak, and it leaves a complete "runtime.json" when its window is
# closed.
#
#   tests/soak.sh GAME_BINARY [SECONDS] [--report FILE]
#
# SECONDS defaults to 600. The input is the same on every run (a fixed seed); the series of samples
# goes to standard output and to --report.
source "$(dirname "${BASH_SOURCE[0]}")/e2e/lib.sh"

REPO_DIR="$(cd "$E2E_DIR/../.." && pwd)"
shift
duration=600
report=""
while [ $# -gt 0 ]; do
    case "$1" in
        --report) report="$2"; shift ;;
        *) duration="$1" ;;
    esac
    shift
done
warmup=60
[ "$duration" -lt 120 ] && warmup=$((duration / 2))
limit_kb=5120

# A folder of its own beside the real assets, so that the trace files land in scratch space.
mkdir -p "$WORK_DIR/root/bin"
ln -s "$REPO_DIR/assets" "$WORK_DIR/root/assets"
GAME_DIR="$WORK_DIR/root/bin"

menu_form="$REPO_DIR/assets/mainMenuGui.txt"
# Every button of the menu's screens but the one that ends the program, and the end screen's way back.
targets=()
for button in StartGameBtn HighScoreBtn CreditsBtn QuitBtn QuitNoBtn BackToMainBtn CreditsBackBtn; do
    targets+=("$(widget_centre "$menu_form" "$button")")
done
targets+=("$(widget_centre "$REPO_DIR/assets/gameplayGui.txt" BackToMainBtn)")

# With --report the samples are kept beside it as they are taken, whatever happens to the run.
samples="${report:+$report.samples}"
samples="${samples:-$WORK_DIR/samples}"
: > "$samples"
sample_memory() {
    local started="$1"
    while kill -0 "$GAME_PID" 2>/dev/null; do
        local rss
        rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null || true)"
        [ -n "$rss" ] && echo "$(($(date +%s) - started)) $rss" >> "$samples"
        sleep 10
    done
}

start_screen
start_game
started="$(date +%s)"
sample_memory "$started" &
sampler_pid=$!

# The warm-up uses everything once, so that what is loaded on first use (screens, the debug overlay's
# font, the level, the end screen) is in its peak: every menu screen, the overlay, a match played to
# its end screen and back to the menu.
sleep 2
for pair in "HighScoreBtn BackToMainBtn" "CreditsBtn CreditsBackBtn" "QuitBtn QuitNoBtn"; do
    for button in $pair; do
        read -r x y < <(widget_centre "$menu_form" "$button")
        click_at "$x" "$y"
        sleep 0.5
    done
done
press a a
start_match
press a a
while ! grep -qF 'Game Over' "$WORK_DIR/stdout"; do
    throw_and_miss
done
sleep 1
read -r x y <<< "${targets[${#targets[@]} - 1]}"
click_at "$x" "$y"
sleep 2
warmup_end=$(($(date +%s) - started))
[ "$warmup_end" -gt "$warmup" ] && warmup="$warmup_end"
echo "warm-up done after ${warmup_end}s"
# A slow machine may need most of a short run for the warm-up: random play goes on for 20 s at least.
end=$((warmup_end + 20 > duration ? warmup_end + 20 : duration))

RANDOM=20240611
while [ $(($(date +%s) - started)) -lt "$end" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || break
    roll=$((RANDOM % 100))
    hold_for="0.$((3 + RANDOM % 7))"
    if [ "$roll" -lt 14 ]; then
        hold s "$hold_for"
    elif [ "$roll" -lt 24 ]; then
        press d
    elif [ "$roll" -lt 38 ]; then
        hold l "$hold_for"
    elif [ "$roll" -lt 48 ]; then
        press k
    elif [ "$roll" -lt 60 ]; then
        press space
    elif [ "$roll" -lt 67 ]; then
        press Escape
    elif [ "$roll" -lt 72 ]; then
        press a
    else
        read -r x y <<< "${targets[$((RANDOM % ${#targets[@]}))]}"
        click_at "$x" "$y"
    fi
    sleep "0.$((1 + RANDOM % 5))"
done

kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended during the soak"
awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" | sed "s/^/$(($(date +%s) - started)) /" >> "$samples"
close_window
wait_for_exit 60
kill "$sampler_pid" 2>/dev/null || true
wait "$sampler_pid" 2>/dev/null || true

/usr/bin/python3 - "$GAME_DIR/runtime.json" <<'PY' || fail "runtime.json is not valid JSON"
import json, sys
names = [event["name"] for event in json.load(open(sys.argv[1]))["traceEvents"]]
print("runtime.json: valid, %d events, %d frames, %d menu entries, %d matches"
      % (len(names), names.count("Frame"), names.count("kestrel::MenuState::init"),
         names.count("kestrel::MainState::init")))
PY
echo "turns: $(count_output 'Initializing new turn'), landings: $(count_output 'lowest Y val'), finished matches: $(count_output 'Game Over')"

verdict="$(/usr/bin/python3 - "$samples" "$warmup" "$limit_kb" "$duration" "${report:-}" <<'PY'
import sys
path, warmup, limit, duration, report = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
samples = [tuple(map(int, line.split())) for line in open(path) if line.strip()]
early = [rss for t, rss in samples if t <= warmup]
late = [rss for t, rss in samples if t > warmup]
lines = ["soak of %ss: resident memory (MB) every 10 s" % duration,
         " ".join("%d:%.1f" % (t, rss / 1024) for t, rss in samples)]
ok = True
if early and late:
    growth = max(late) - max(early)
    ok = growth <= limit
    lines.append("warm-up (first %d s) peak %.1f MB; later peak %.1f MB; last %.1f MB; growth %+.1f MB (limit %.1f)"
                 % (warmup, max(early) / 1024, max(late) / 1024, late[-1] / 1024, growth / 1024, limit / 1024))
else:
    ok = False
    lines.append("too few samples")
text = "\n".join(lines)
print(text, file=sys.stderr)
if report:
    open(report, "w").write(text + "\n")
print("ok" if ok else "grew")
PY
)"
[ "$verdict" = ok ] || fail "memory grew by more than 5 MB after the warm-up"
echo "ok"
