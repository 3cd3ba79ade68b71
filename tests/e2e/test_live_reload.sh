#!/usr/bin/env bash
# A level saved during a match shows in the running game within a second or two, with one line on
# standard output; a save that does not read leaves the match running and says so once; F5 reads the
# level at once, and the next good save reloads.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The game reads a level of this test's own: every other asset is the real one, linked.
assets_dir="$WORK_DIR/root/assets"
real_assets="$(realpath "$assets_dir")"
rm "$assets_dir"
mkdir "$assets_dir"
for entry in "$real_assets"/*; do
    ln -s "$entry" "$assets_dir/$(basename "$entry")"
done
rm "$assets_dir/levels"
mkdir "$assets_dir/levels"
cp "$real_assets/levels/game_tilemap.tmj" "$assets_dir/levels/game_tilemap.tmj"
level="$assets_dir/levels/game_tilemap.tmj"

# Each save writes the level as Tiled does, whole into a new file that then takes the old one's
# name, so that the game never reads half a save. This one saves the repository's level (only read)
# with the middle pillar moved.
move_middle_pillar() {
    /usr/bin/python3 - "$level" "$real_assets/levels/game_tilemap.tmj" <<'PY'
import json, os, sys
path = sys.argv[1]
level = json.load(open(sys.argv[2]))
layer = next(layer for layer in level["layers"] if layer["name"] == "Platforms")
width, data = layer["width"], layer["data"]
# The middle pillar stands in columns 28 to 32 of rows 124 to 141; it moves 10 columns left,
# where those rows are empty.
for row in range(124, 142):
    for column in range(28, 33):
        assert data[row * width + column - 10] == 0, "the pillar's new place is taken"
        data[row * width + column - 10] = data[row * width + column]
        data[row * width + column] = 0
with open(path + ".saving", "w") as out:
    json.dump(level, out)
os.replace(path + ".saving", path)
PY
}

break_level() {
    printf '{ "layers": [ {"name": ' > "$level.saving"
    mv "$level.saving" "$level"
}

# differing_pixels SHOT AREA SHOT AREA: how many pixels of two areas of the same size differ clearly
differing_pixels() {
    convert \( "$1" -crop "$2" +repage \) \( "$3" -crop "$4" +repage \) -fuzz 10% -metric AE -compare \
        -format "%[distortion]" info: 2>/dev/null || true
}

# In screen pixels (the view's top edge is world y 3445): the inside of the pillar where it stood
# (x 928 to 1024) and where it goes (x 608 to 704), below its top and above the screen's foot.
old_area="80x300+936+700"
new_area="80x300+616+700"
area_pixels=24000

start_screen
start_game
sleep 2
press space
wait_for_output "Spawning chair for Player" 30
# The form's slide-in is over; the coin toss spins above the chasm, away from the pillar.
sleep 1
screenshot 01-before

move_middle_pillar
saved_at="$(date +%s.%N)"
wait_for_output "Level reloaded: ../assets/levels/game_tilemap.tmj" 2
# The line comes in the frame that rebuilt the match, and that frame's picture follows it; on a busy
# machine the picture may reach the screen after the line is read, so the screen is looked at until
# the pillar's old place changes, for as long as the save is not 2 seconds old. Uncompressed
# screenshots: ImageMagick alone takes most of a second, and a PNG's packing more.
before="$SHOT_DIR/01-before.png"
after="$SHOT_DIR/02-pillar-moved.png"
while :; do
    import -window root "$SHOT_DIR/02-pillar-moved.miff"
    shot_at="$(date +%s.%N)"
    took="$(awk -v from="$saved_at" -v to="$shot_at" 'BEGIN { print to - from }')"
    cleared="$(differing_pixels "$before" "$old_area" "$SHOT_DIR/02-pillar-moved.miff" "$old_area")"
    [ "${cleared:-0}" -gt $((area_pixels / 2)) ] && break
    awk -v took="$took" 'BEGIN { exit !(took <= 2) }' ||
        fail "the pillar's old place did not change within 2s of the save ($cleared pixels at ${took}s)"
done
echo "save to screenshot: ${took}s"
reloaded_at="$shot_at"
convert "$SHOT_DIR/02-pillar-moved.miff" "$after"
rm "$SHOT_DIR/02-pillar-moved.miff"
[ "$(count_output 'Level reloaded: ')" -eq 1 ] || fail "one save gave more than one reload line"

# Where the pillar stood the picture changed, and where it went the picture changed too (the rock
# and the chasm behind it are alike in places: some 80% of the pixels differ)...
built="$(differing_pixels "$before" "$new_area" "$after" "$new_area")"
[ "${built:-0}" -gt $((area_pixels / 2)) ] || fail "the pillar's new place did not change ($built pixels)"
# ... into the very pixels of the pillar as it stood before.
moved="$(differing_pixels "$before" "$old_area" "$after" "$new_area")"
[ "${moved:-$area_pixels}" -lt $((area_pixels / 20)) ] || fail "the new place does not show the pillar ($moved pixels differ)"

errors_before="$(wc -l < "$WORK_DIR/stderr")"
break_level
# Three looks at the files at least: the broken save is reported once, not at every look.
sleep 1.8
new_errors="$(tail -n +$((errors_before + 1)) "$WORK_DIR/stderr")"
[ "$(printf '%s\n' "$new_errors" | grep -c .)" -eq 1 ] || fail "a broken save gave other than one message: $new_errors"
grep -qF 'Level not reloaded: "../assets/levels/game_tilemap.tmj"' <<< "$new_errors" ||
    fail "the message does not name the level file: $new_errors"
[ "$(count_output 'Level reloaded: ')" -eq 1 ] || fail "a broken save reloaded the level"

# F5 reads the level at once: still broken, so one more message and no reload.
press F5
sleep 0.5
[ "$(grep -c 'Level not reloaded: ' "$WORK_DIR/stderr")" -eq 2 ] || fail "F5 on a broken level did not say so once"

# The match goes on: once the reloaded match's coin toss is over (5 s), a throw still ends its turn.
sleep "$(awk -v since="$reloaded_at" -v now="$(date +%s.%N)" 'BEGIN { wait = since + 5.5 - now; print (wait > 0 ? wait : 0) }')"
throw_and_miss
screenshot 03-after-broken-save
kept="$(differing_pixels "$after" "$new_area" "$SHOT_DIR/03-after-broken-save.png" "$new_area")"
[ "${kept:-$area_pixels}" -lt $((area_pixels / 20)) ] || fail "the match changed after a broken save ($kept pixels)"
[ "$(tail -n +$((errors_before + 1)) "$WORK_DIR/stderr" | grep -c .)" -eq 2 ] ||
    fail "the broken save was reported again"
[ "$(count_output 'Level reloaded: ')" -eq 1 ] || fail "a broken save reloaded the level"
# The next good save reloads.
move_middle_pillar
for _ in $(seq 20); do
    [ "$(count_output 'Level reloaded: ')" -ge 2 ] && break
    sleep 0.1
done
[ "$(count_output 'Level reloaded: ')" -eq 2 ] || fail "the fixed level was not reloaded once within 2s"

close_window
wait_for_exit
loads="$(grep -o '"Load Tile Map"' "$GAME_DIR/runtime.json" | wc -l)"
[ "$loads" -eq 3 ] || fail "expected the first load and two reloads in the trace, found $loads loads"
cmp -s "$level" "$real_assets/levels/game_tilemap.tmj" && fail "the test wrote the repository's level"
echo "ok"
