#!/usr/bin/env bash
# The game starts on the menu, runs frames and ends cleanly when the window is closed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

start_screen
start_game
sleep 2
screenshot menu
close_window
wait_for_exit
check_runtime_trace "Frame" "Process Events" "kestrel::Game::update" "kestrel::Game::draw"
grep -q '"kestrel::Game::init"' "$GAME_DIR/startup.json" || fail "startup.json lacks kestrel::Game::init"
echo "ok"
