#!/usr/bin/env bash
# Escape leaves a match, a second match starts afresh with a new coin toss, and the menu's quit
# confirmation ends the program cleanly with a complete runtime trace.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game
sleep 2
title="$(xdotool getwindowname "$GAME_WINDOW")"
[[ "$title" =~ ^Wobbleton\ \|\ FPS:\ [1-9][0-9]*$ ]] || fail "the window title reads '$title'"
start_match
press Escape
sleep 2
screenshot 01-menu-after-escape

start_match
turns="$(count_output 'Initializing new turn')"
[ "$turns" -eq 2 ] || fail "the second match did not start with its own first turn ($turns turns)"
screenshot 02-second-match
press Escape
sleep 2

menu_form="$GAME_DIR/../assets/mainMenuGui.txt"
read -r x y < <(widget_centre "$menu_form" QuitBtn)
click_at "$x" "$y"
sleep 1
screenshot 03-quit-confirmation
read -r x y < <(widget_centre "$menu_form" QuitYesBtn)
click_at "$x" "$y"
wait_for_exit

check_runtime_trace "kestrel::MainState::init" "Load Tile Map" "Background" "Platforms" "Decoration" "Objects"
/usr/bin/python3 - "$GAME_DIR/runtime.json" <<'PY' || fail "the runtime trace does not end with one exit of the menu"
import json, sys
names = [event["name"] for event in json.load(open(sys.argv[1]))["traceEvents"]]
states = [name for name in names if name.startswith("kestrel::M")]
assert names.count("kestrel::MainState::init") == 2, names.count("kestrel::MainState::init")
assert states[-1] == "kestrel::MenuState::exit", states[-3:]
assert states[-2] != "kestrel::MenuState::exit", states[-3:]
PY
/usr/bin/python3 - "$GAME_DIR/startup.json" "$GAME_DIR/runtime.json" <<'PY' || fail "the traces' events are not as the frame loop writes them"
import json, sys
startup = [event["name"] for event in json.load(open(sys.argv[1]))["traceEvents"]]
assert startup == ["kestrel::Game::init"], startup
# A scope's event is written when it ends: each frame's events end with "Frame"; a frame cut short
# by the close request ends after "Process Events".
loop = ("Process Events", "kestrel::Game::update", "kestrel::Game::draw", "Frame")
names = [event["name"] for event in json.load(open(sys.argv[2]))["traceEvents"] if event["name"] in loop]
frames = []
for name in names:
    if not frames or frames[-1][-1] == "Frame":
        frames.append([])
    frames[-1].append(name)
assert len(frames) > 10, len(frames)
for number, frame in enumerate(frames):
    expected = list(loop) if number + 1 < len(frames) or frame != ["Process Events", "Frame"] else frame
    assert frame == expected, (number, frame)
PY
echo "ok"
