#!/usr/bin/env bash
# Shared steps of the end-to-end tests: each test runs the real game on an Xvfb screen of its own,
# drives it with xdotool and reads its output and trace files.
set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
GAME_BINARY="$(realpath "${1:?usage: test.sh <path to wobbleton>}")"
WORK_DIR="$(mktemp -d)"
# The game runs in a folder of this test's own beside the real assets, so that its trace files
# never meet another test's.
mkdir -p "$WORK_DIR/root/bin"
ln -s "$(realpath "$(dirname "$GAME_BINARY")/../assets")" "$WORK_DIR/root/assets"
GAME_DIR="$WORK_DIR/root/bin"
TEST_NAME="$(basename "$0" .sh)"
SHOT_DIR="${WOBBLETON_SHOT_DIR:-$WORK_DIR}/$TEST_NAME"
mkdir -p "$SHOT_DIR"
GAME_PID=""
XVFB_PID=""

export ALSOFT_DRIVERS=null
# The game keeps its settings here, not in the machine's own configuration folder; each test starts
# as a player who has played before, with the defaults saved.
export XDG_CONFIG_HOME="$WORK_DIR/config"
SETTINGS_FILE="$XDG_CONFIG_HOME/wobbleton/settings.ini"
mkdir -p "$(dirname "$SETTINGS_FILE")"
printf 'window = fullscreen\nsound = on\n' > "$SETTINGS_FILE"

cleanup() {
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$WORK_DIR"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- game stdout ---" >&2
    tail -n 40 "$WORK_DIR/stdout" >&2 || true
    echo "--- game stderr ---" >&2
    tail -n 40 "$WORK_DIR/stderr" >&2 || true
    exit 1
}

# start_screen [WIDTHxHEIGHTxDEPTH]
start_screen() {
    local geometry="${1:-1920x1080x24}"
    for number in $(seq 90 140); do
        if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
            # -noreset: a game that starts just as the previous one closed must still find the server.
            Xvfb ":$number" -screen 0 "$geometry" -nolisten tcp -noreset > /dev/null 2>&1 &
            XVFB_PID=$!
            export DISPLAY=":$number"
            for _ in $(seq 50); do
                # Another test may have taken the number a moment earlier: then ours ends at once.
                kill -0 "$XVFB_PID" 2>/dev/null || break
                xdpyinfo > /dev/null 2>&1 && sleep 0.3 && kill -0 "$XVFB_PID" 2>/dev/null && return 0
                sleep 0.1
            done
        fi
    done
    fail "could not start Xvfb"
}

# start_game [ARGUMENTS...]
start_game() {
    (cd "$GAME_DIR" && exec "$GAME_BINARY" "$@" > "$WORK_DIR/stdout" 2> "$WORK_DIR/stderr") &
    GAME_PID=$!
    for _ in $(seq 100); do
        GAME_WINDOW="$(xdotool search --name '^Wobbleton' 2>/dev/null | head -n 1 || true)"
        [ -n "$GAME_WINDOW" ] && return 0
        sleep 0.1
    done
    fail "the game window did not appear"
}

# wait_for_output TEXT [SECONDS]: waits until the game's standard output holds TEXT
wait_for_output() {
    local text="$1" seconds="${2:-20}"
    for _ in $(seq $((seconds * 10))); do
        grep -qF -- "$text" "$WORK_DIR/stdout" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for '$text'"
        sleep 0.1
    done
    fail "no '$text' on standard output within ${seconds}s"
}

count_output() {
    grep -cF -- "$1" "$WORK_DIR/stdout" || true
}

# A press and its release within one frame cancel out, and software-rendered frames are slow:
# hold every key long enough for a frame to see it down.
press() {
    for key in "$@"; do
        xdotool keydown "$key"
        sleep 0.3
        xdotool keyup "$key"
        sleep 0.2
    done
}

# hold KEY SECONDS
hold() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

click_at() {
    xdotool mousemove "$1" "$2"
    sleep 0.1
    xdotool click 1
}

screenshot() {
    import -window root "$SHOT_DIR/$1.png"
}

close_window() {
    /usr/bin/python3 "$E2E_DIR/close_window.py" "$GAME_WINDOW"
    CLOSE_REQUESTED=1
}

# wait_for_exit [SECONDS]: the game must end by itself with status 0
wait_for_exit() {
    local seconds="${1:-20}"
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            local status=0
            wait "$GAME_PID" || status=$?
            GAME_PID=""
            [ "$status" -eq 0 ] || fail "the game exited with status $status"
            CLOSE_REQUESTED=""
            return 0
        fi
        sleep 0.1
    done
    # Where the game is stuck, before the harness ends it.
    command -v gdb > /dev/null && gdb -batch -p "$GAME_PID" -ex "thread apply all bt" 2>&1 | tail -n 80 >&2
    # One close request must be enough: a second one would hide a lost request.
    [ -n "${CLOSE_REQUESTED:-}" ] && fail "the game was still running ${seconds}s after one close request"
    fail "the game did not exit within ${seconds}s"
}

# The runtime trace must be complete JSON whose events name the given scopes.
check_runtime_trace() {
    local trace="$GAME_DIR/runtime.json"
    /usr/bin/python3 - "$trace" "$@" <<'PY' || fail "runtime.json is incomplete or lacks a scope"
import json, sys
events = json.load(open(sys.argv[1]))["traceEvents"]
names = {event["name"] for event in events}
missing = [name for name in sys.argv[2:] if name not in names]
if missing:
    sys.exit("missing scopes: %s" % missing)
PY
}

# The player whose chair was spawned last: 0 or 1.
current_player() {
    grep -oE 'Spawning chair for Player [01]' "$WORK_DIR/stdout" | tail -n 1 | grep -oE '[01]$'
}

# release_key PLAYER: the key that lets that player's chair go
release_key() {
    if [ "$1" = 0 ]; then echo d; else echo k; fi
}

# Lets the current player's chair drop straight from the resting swing: it misses the stack.
throw_and_miss() {
    local before
    before="$(count_output 'Initializing new turn')"
    press "$(release_key "$(current_player)")"
    for _ in $(seq 100); do
        [ "$(count_output 'Initializing new turn')" -gt "$before" ] && return 0
        grep -qF 'Game Over' "$WORK_DIR/stdout" && return 0
        sleep 0.1
    done
    fail "the dropped chair did not end the turn"
}

start_match() {
    press space
    wait_for_output "Spawning chair for Player" 30
    # The coin toss shows its result for five seconds before the first player may throw.
    sleep 6
}

# widget_centre FORM NAME: the centre of a top-level widget of a form, in window pixels
widget_centre() {
    /usr/bin/python3 "$E2E_DIR/widget_centre.py" "$1" "$2"
}

# mean_brightness SHOT WIDTHxHEIGHT+X+Y: the mean of a screenshot's area, 0 (black) to 1
mean_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -format "%[fx:mean]" info:
}

# check_picture SHOT WIDTH HEIGHT NAME: bars black, the picture inside them not
check_picture() {
    local shot="$1" width="$2" height="$3" name="$4"
    local areas
    areas="$(/usr/bin/python3 - "$width" "$height" <<'PY'
import sys
width, height = int(sys.argv[1]), int(sys.argv[2])
scale = min(width / 1920, height / 1080)
left, top = round((width - 1920 * scale) / 2), round((height - 1080 * scale) / 2)
shown = (round(1920 * scale), round(1080 * scale))
print("%dx%d+%d+%d" % (shown[0] - 8, shown[1] - 8, left + 4, top + 4))
if top > 2:
    print("%dx%d+0+0" % (width, top - 1))
    print("%dx%d+0+%d" % (width, top - 1, height - top + 1))
if left > 2:
    print("%dx%d+0+0" % (left - 1, height))
    print("%dx%d+%d+0" % (left - 1, height, width - left + 1))
PY
)"
    local picture bar
    picture="$(head -n 1 <<< "$areas")"
    awk -v mean="$(mean_brightness "$shot" "$picture")" 'BEGIN { exit !(mean > 0.05) }' ||
        fail "$name at ${width}x${height}: the picture area $picture is dark"
    while read -r bar; do
        [ -n "$bar" ] || continue
        awk -v mean="$(mean_brightness "$shot" "$bar")" 'BEGIN { exit !(mean == 0) }' ||
            fail "$name at ${width}x${height}: the bar $bar is not black"
    done < <(tail -n +2 <<< "$areas")
}

# letterbox_point WIDTH HEIGHT X Y: where a point of the 1920x1080 picture is shown in a window of
# that size, the picture scaled to fit and centred
letterbox_point() {
    /usr/bin/python3 -c "
import sys
w, h, x, y = map(float, sys.argv[1:])
s = min(w / 1920, h / 1080)
print(int((w - 1920 * s) / 2 + x * s), int((h - 1080 * s) / 2 + y * s))" "$@"
}
