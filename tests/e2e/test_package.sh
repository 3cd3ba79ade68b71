#!/usr/bin/env bash
# The Debian package, made with cpack from the build folder and unpacked into a scratch root: it
# holds the launcher, the menu entry, the icon and every asset, depends on the packages of the
# libraries the game links, and the unpacked game started through its launcher by a player who
# cannot write to its folder shows the menu, leaves no trace files and ends cleanly when its window
# is closed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
BUILD_DIR="$(realpath "${2:?usage: test_package.sh <path to wobbleton> <build folder>}")"
SOURCE_DIR="$(cd "$E2E_DIR/../.." && pwd)"
ROOT="$WORK_DIR/root"
GAME_HOME="usr/lib/games/wobbleton"

cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK_DIR/package" > "$WORK_DIR/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 20 "$WORK_DIR/cpack.log")"
packages=("$WORK_DIR"/package/wobbleton_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no single wobbleton_*.deb"
deb="${packages[0]}"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the section games"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "the package names no maintainer"

# Nothing outside the game's own folders and the desktop's menu and icon folders.
folders=(usr/games/ usr/lib/games/wobbleton/ usr/share/games/wobbleton/ usr/share/applications/
    usr/share/icons/hicolor/64x64/apps/)
for path in $(dpkg-deb -c "$deb" | awk '{print substr($6, 3)}'); do
    known=""
    for folder in "${folders[@]}"; do
        # A file in one of the folders, or a folder on the way to one.
        [[ "$path" == "$folder"* || "$folder" == "$path"* ]] && known=yes
    done
    [ -n "$known" ] || fail "the package holds /$path, outside the game's folders"
done

dpkg -x "$deb" "$ROOT"
[ -x "$ROOT/usr/games/wobbleton" ] || fail "no launcher /usr/games/wobbleton"
binary="$ROOT/$GAME_HOME/bin/wobbleton"
[ -x "$binary" ] || fail "no game program in /$GAME_HOME/bin"
[ "$(realpath "$ROOT/$GAME_HOME/assets")" = "$ROOT/usr/share/games/wobbleton/assets" ] ||
    fail "/$GAME_HOME/assets does not lead to the installed assets within the package"
diff -r "$SOURCE_DIR/assets" "$ROOT/usr/share/games/wobbleton/assets" > "$WORK_DIR/assets.diff" ||
    fail "the installed assets differ from assets/: $(head -n 20 "$WORK_DIR/assets.diff")"

# Every library the game links comes from a package the game depends on.
depends=" $(dpkg-deb -f "$deb" Depends | sed -E 's/ \([^)]*\)//g; s/,/ /g') "
for library in $(readelf -d "$binary" | sed -n -E 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
    owners="$(dpkg -S "*/$library" 2> /dev/null | cut -d: -f1 | tr ',' '\n' | sort -u)"
    [ -n "$owners" ] || fail "no installed package holds $library"
    found=""
    for owner in $owners; do
        [[ "$depends" == *" $owner "* ]] && found="$owner"
    done
    [ -n "$found" ] || fail "the package does not depend on any of $(echo $owners) for $library"
done

desktop="$ROOT/usr/share/applications/wobbleton.desktop"
desktop-file-validate "$desktop" > "$WORK_DIR/desktop.log" 2>&1 ||
    fail "the menu entry is not valid: $(cat "$WORK_DIR/desktop.log")"
exec_name="$(sed -n -E 's/^Exec=([^ ]+).*/\1/p' "$desktop")"
[ -x "$ROOT/usr/games/$exec_name" ] || fail "the menu entry starts '$exec_name', which is not in /usr/games"
icon_name="$(sed -n -E 's/^Icon=(.*)/\1/p' "$desktop")"
icon="$ROOT/usr/share/icons/hicolor/64x64/apps/$icon_name.png"
[ "$(identify -format '%m %w %h' "$icon" 2> /dev/null)" = "PNG 64 64" ] ||
    fail "the menu entry's icon '$icon_name' is no 64x64 PNG in the hicolor theme"

# The player starts the game from a folder of their own; the game's folders belong to root. Root
# may write anywhere, so as root the game runs as nobody; anyone else gets the tree made read-only.
player_home="$WORK_DIR/home"
mkdir -p "$player_home"
chmod 755 "$WORK_DIR"
launcher=(env HOME="$player_home" "$ROOT/usr/games/wobbleton")
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$player_home"
    launcher=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups "${launcher[@]}")
else
    chmod -R a-w "$ROOT"
    trap 'chmod -R u+w "$ROOT"; cleanup' EXIT
fi
printf '#!/bin/bash\nexec %s\n' "$(printf '%q ' "${launcher[@]}")" > "$WORK_DIR/play"
chmod 755 "$WORK_DIR/play"
GAME_BINARY="$WORK_DIR/play"
GAME_DIR="$player_home"

start_screen
start_game
sleep 4
screenshot 01-installed-menu
lit="$(convert "$SHOT_DIR/01-installed-menu.png" -threshold 2% -format '%[fx:mean]' info:)"
awk -v lit="$lit" 'BEGIN { exit !(lit >= 0.5) }' || fail "the menu is mostly black (lit fraction $lit)"
close_window
wait_for_exit

for trace in startup.json runtime.json; do
    [ ! -e "$ROOT/$GAME_HOME/bin/$trace" ] || fail "the game wrote $trace into its installed folder"
    [ ! -e "$player_home/$trace" ] || fail "the game wrote $trace into the player's folder"
done
# Xvfb's GL has no swap control, which SFML reports; anything else means a file was missing or bad.
unexpected="$(grep -v -x 'Setting vertical sync not supported' "$WORK_DIR/stderr" || true)"
[ -z "$unexpected" ] || fail "unexpected lines on standard error: $unexpected"
echo "ok"
