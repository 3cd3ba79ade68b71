#!/usr/bin/env bash
# Escape leaves a match, a second match starts afresh with a new coin toss, and the menu's quit
# confirmation ends the program cleanly with a complete runtime trace.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game
sleep 2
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
echo "ok"
