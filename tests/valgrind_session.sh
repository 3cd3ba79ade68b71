#!/usr/bin/env bash
# Runs a short scripted session under valgrind's memcheck: the menu, one match played to its end
# (every throw misses: a draw), back to the menu through the end screen, and quit through the
# menu's confirmation. Passes when memcheck finds no invalid access and no leak of the game's own;
# the only suppressions are for the graphics driver (Mesa, LLVM), X and the audio library
# (tests/valgrind.supp).
#
#   tests/valgrind_session.sh GAME_BINARY [--report FILE]
#
# Slow: every frame is drawn by the software renderer under valgrind. The memcheck log goes to
# --report (default: valgrind.log in the working folder).
source "$(dirname "${BASH_SOURCE[0]}")/e2e/lib.sh"

REPO_DIR="$(cd "$E2E_DIR/../.." && pwd)"
shift
report="$PWD/valgrind.log"
if [ "${1:-}" = --report ]; then
    report="$(realpath -m "$2")"
fi

mkdir -p "$WORK_DIR/root/bin"
ln -s "$REPO_DIR/assets" "$WORK_DIR/root/assets"
GAME_DIR="$WORK_DIR/root/bin"

start_screen
# The graphics driver is unloaded at exit; --keep-debuginfo keeps its name on what it leaked, so that
# its suppressions still match.
# Under valgrind one llvmpipe thread is as fast as several and keeps the log readable.
export LP_NUM_THREADS=0
(cd "$GAME_DIR" && exec valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --track-origins=yes --num-callers=40 --keep-debuginfo=yes \
    --suppressions="$REPO_DIR/tests/valgrind.supp" --error-exitcode=99 --log-file="$report" \
    "$GAME_BINARY" > "$WORK_DIR/stdout" 2> "$WORK_DIR/stderr") &
GAME_PID=$!
for _ in $(seq 1200); do
    GAME_WINDOW="$(xdotool search --name '^Wobbleton' 2>/dev/null | head -n 1 || true)"
    [ -n "$GAME_WINDOW" ] && break
    sleep 0.5
done
[ -n "$GAME_WINDOW" ] || fail "the game window did not appear"

# Frames take seconds here, and a key pressed and released within one frame is not seen: hold the
# key, let it go and try again with a longer hold until the game shows it took the key.
# press_until KEY COMMAND: COMMAND tells whether the key has done its work.
press_until() {
    local key="$1" check="$2" hold_for=3
    for _ in $(seq 40); do
        eval "$check" && return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended under valgrind"
        xdotool keydown "$key"
        sleep "$hold_for"
        xdotool keyup "$key"
        sleep 3
        hold_for=$((hold_for + 2))
    done
    fail "the game never took the key $key"
}

turns_above() {
    [ "$(count_output 'Initializing new turn')" -gt "$1" ] || grep -qF 'Game Over' "$WORK_DIR/stdout"
}

sleep 20
press_until space "grep -qF 'Load tileMap' '$WORK_DIR/stdout'"
wait_for_output "Spawning chair for Player" 900
# Every throw misses (the chair drops from the resting swing): six of them end the match in a draw.
while ! grep -qF 'Game Over' "$WORK_DIR/stdout"; do
    before="$(count_output 'Initializing new turn')"
    press_until "$(release_key "$(current_player)")" "turns_above $before"
done
wait_for_output "Draw" 60
sleep 20

read -r x y < <(widget_centre "$REPO_DIR/assets/gameplayGui.txt" BackToMainBtn)
xdotool mousemove "$x" "$y"
sleep 5
xdotool mousedown 1
sleep 4
xdotool mouseup 1
sleep 30

menu_form="$REPO_DIR/assets/mainMenuGui.txt"
for button in QuitBtn QuitYesBtn; do
    read -r x y < <(widget_centre "$menu_form" "$button")
    xdotool mousemove "$x" "$y"
    sleep 5
    xdotool mousedown 1
    sleep 4
    xdotool mouseup 1
    sleep 20
done

status=0
for _ in $(seq 1200); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.5
done
kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end after the menu's quit"
wait "$GAME_PID" || status=$?
GAME_PID=""

check_runtime_trace "kestrel::MainState::init" "kestrel::MainState::exit" "Load Tile Map"
menu_entries="$(grep -o '"kestrel::MenuState::init"' "$GAME_DIR/runtime.json" | wc -l)"
[ "$menu_entries" -eq 2 ] || fail "the session did not return to the menu ($menu_entries menu entries)"

echo "--- memcheck summary ($report)"
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed:' "$report" |
    sed 's/^==[0-9]*== *//'
[ "$status" -eq 0 ] || fail "memcheck reported errors (exit status $status); see $report"
echo "ok"
