#!/usr/bin/env bash
# Levels of one's own. The game plays a .tmx copy of the shipped level given with --level and draws
# the same scene as from the shipped .tmj; the level picker lists the shipped levels and the player's
# own (one of them refused), and a match on the second level, chosen there, runs to its end screen.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The player's levels folder: the .tmx of the shipped level that Tiled saved (its pictures named from
# the folder, as in assets/levels/), and a map cut short.
export XDG_DATA_HOME="$WORK_DIR/data"
own="$XDG_DATA_HOME/wobbleton/levels"
mkdir -p "$own"
for picture in "$GAME_DIR"/../assets/*.png; do
    ln -s "$(realpath "$picture")" "$XDG_DATA_HOME/wobbleton/$(basename "$picture")"
done
sed -e 's#"\.\./\.\./\.\./\.\./assets/#"../#g' -e 's#value="The Chasm"#value="The Chasm, as .tmx"#' \
    "$E2E_DIR/../data/tiled/tmx/game_tilemap.tmx" > "$own/chasm.tmx"
printf '<map width="60"' > "$own/broken.tmx"

# scene_difference SHOT SHOT AREA: how many pixels of the area differ
scene_difference() {
    convert "$1" -crop "$3" +repage "$WORK_DIR/a.png"
    convert "$2" -crop "$3" +repage "$WORK_DIR/b.png"
    compare -metric AE -fuzz 8% "$WORK_DIR/a.png" "$WORK_DIR/b.png" null: 2>&1 || true
}
# Below the clouds, the players and the coin: cliffs, pillar and starting chair.
ground=1920x480+0+600
# The left swing's legs, where the second level's stand 96 px further out, and its tree further in.
left_swing=200x120+100+470

start_screen

# show_level: starts a match and waits for its level to be drawn; the ground never moves.
show_level() {
    press space
    wait_for_output "Spawning chair for Player" 30
    sleep 1
}

# The shipped level, as a reference.
start_game
sleep 2
show_level
screenshot 01-shipped-level
close_window
wait_for_exit

# Its .tmx copy, given on the command line.
start_game --level "$own/chasm.tmx"
sleep 2
show_level
screenshot 02-tmx-copy
differing="$(scene_difference "$SHOT_DIR/01-shipped-level.png" "$SHOT_DIR/02-tmx-copy.png" "$ground")"
[ "$differing" -lt 2000 ] || fail "the .tmx copy draws another scene ($differing pixels differ)"

# The picker: both folders, the refused level marked; choosing the second level keeps it.
press Escape
sleep 2
read -r x y < <(widget_centre "$GAME_DIR/../assets/mainMenuGui.txt" LevelsBtn)
click_at "$x" "$y"
sleep 2
# Rows of 50 px in the list at (610, 430): the shipped levels, then the player's by file name.
click_at 700 555
sleep 1
screenshot 03-picker-refused-level
click_at 700 505
sleep 1
screenshot 04-picker-second-level
grep -qxF "level = ../assets/levels/the_gorge.tmx" "$SETTINGS_FILE" ||
    fail "the choice is not in the settings: $(cat "$SETTINGS_FILE")"
click_at 960 920
sleep 2

# A match on the second level, every throw missing, to its end screen.
start_match
screenshot 05-second-level
differing="$(scene_difference "$SHOT_DIR/01-shipped-level.png" "$SHOT_DIR/05-second-level.png" "$left_swing")"
[ "$differing" -gt 3000 ] || fail "the second level draws the shipped level's scene ($differing pixels differ)"
for _ in 1 2 3 4 5 6; do
    throw_and_miss
done
wait_for_output "Game Over"
sleep 1
screenshot 06-second-level-end-screen
close_window
wait_for_exit
grep -qF "Draw" "$WORK_DIR/stdout" || fail "the match on the second level did not end in a draw"
! grep -E "Could not load|Error loading|is gone|No match" "$WORK_DIR/stderr" ||
    fail "a level did not load whole"
echo "ok"
