#!/usr/bin/env bash
# Breaks the game's files one at a time and plays a short session with each break: the game must
# start, go menu -> match -> menu -> quit, exit with status 0, say what is wrong and print nothing
# alarming. Every case runs in a scratch copy of the game's folder layout (bin/ beside assets/);
# the real assets are never touched.
#
#   tests/fault_injection.sh GAME_BINARY [--subset] [--report FILE] [FILE:MODE ...]
#
# Without cases it runs the whole table: every file under assets/, each missing, empty, truncated
# to half and replaced by random bytes of the same length, plus the intact game with and without
# a sound device. --subset runs a few telling cases (the test command's). MODE is missing, empty,
# half, random or intact; FILE is a path under assets/ ("-" for the intact game).
# Exits 1 when any case failed. The table (markdown) goes to standard output and to --report.
source "$(dirname "${BASH_SOURCE[0]}")/e2e/lib.sh"

REPO_DIR="$(cd "$E2E_DIR/../.." && pwd)"
ASSETS_DIR="$REPO_DIR/assets"
shift
subset=0
report=""
cases=()
while [ $# -gt 0 ]; do
    case "$1" in
        --subset) subset=1 ;;
        --report) report="$2"; shift ;;
        *) cases+=("$1") ;;
    esac
    shift
done

if [ "${#cases[@]}" -eq 0 ]; then
    if [ "$subset" = 1 ]; then
        cases=(levels/game_tilemap.tmj:random mainMenuGui.txt:half gameplayGui.txt:missing platforms.png:empty
            gui/button.png:random Jazzy.wav:random -:nosound)
    else
        cases=(-:intact -:nosound)
        while IFS= read -r file; do
            for mode in missing empty half random; do
                cases+=("$file:$mode")
            done
        done < <(cd "$ASSETS_DIR" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    fi
fi

# What the game must say when a file is broken: a pattern its output has to hold, or nothing when a
# break may pass unnoticed (a sound or font cut in half can still be played or drawn from, an empty
# form is a form without widgets, a missing high-score table is an empty one, the credits and
# licences are not read by the game).
expected_message() {
    local file="$1" mode="$2"
    case "$file" in
        levels/game_tilemap.tmj) echo 'Error loading "../assets/levels/game_tilemap.tmj"' ;;
        mainMenuGui.txt | gameplayGui.txt)
            [ "$mode" = empty ] || echo "Failed to load the GUI form \"../assets/$file\"" ;;
        background.png | platforms.png) echo "Could not load texture \"../assets/levels/../$file\"" ;;
        chairs.png | clouds.png | coin.png | empty_chair.png | player1.png | player2.png | tree.png)
            echo "Could not load texture from ../assets/levels/../$file" ;;
        ConnectionIii-Rj3W.otf) echo "Could not load font" ;;
        gui/*.png) echo "GUI form \"../assets/[a-zA-Z]*Gui.txt\", line [0-9]*: .*$file" ;;
        Logo_64x64.png) echo "Failed to load image \"../assets/Logo_64x64.png\"" ;;
        fonts/Lato-Semibold.ttf) [ "$mode" = half ] || echo "Lato-Semibold.ttf" ;;
        Jazzy.wav | BackgroundAmbient.wav | sounds/coinSpin.ogg)
            [ "$mode" = half ] || echo "Failed to open sound file \"../assets/$file\"" ;;
        *) ;;
    esac
}

# Lines that are never fine, whatever is broken.
ALARMING='AddressSanitizer|LeakSanitizer|runtime error:|Segmentation fault|terminate called|Assertion .* failed|Aborted|what\(\):|double free|corrupted|stack smashing|pure virtual'
# What the libraries say of this machine: Mesa has no vertical sync, and without a sound device
# ALSA and OpenAL report it once when the game probes for one, and the game says that sound is off.
MACHINE_LINES='Setting vertical sync not supported|ALSA lib .*|AL lib: \(EE\) ALCplaybackAlsa_open: .*|No audio output device: sound is off'

# break_file ROOT FILE MODE
break_file() {
    local target="$1/assets/$2" mode="$3"
    case "$mode" in
        missing) rm -f "$target" ;;
        empty) : > "$target" ;;
        half) truncate -s $(($(stat -c %s "$target") / 2)) "$target" ;;
        random)
            # The same bytes on every run: seeded by the file's name.
            /usr/bin/python3 - "$target" "$2" <<'PY'
import os, random, sys, zlib
path, name = sys.argv[1], sys.argv[2]
size = os.path.getsize(path)
data = random.Random(zlib.crc32(name.encode())).getrandbits(8 * size).to_bytes(size, "little") if size else b""
open(path, "wb").write(data)
PY
            ;;
    esac
}

# The scopes of the runtime trace show the way the session went.
trace_summary() {
    /usr/bin/python3 - "$1" <<'PY'
import json, sys
try:
    names = [event["name"] for event in json.load(open(sys.argv[1]))["traceEvents"]]
except Exception as error:
    print("invalid", type(error).__name__)
    sys.exit()
states = [name for name in names if name.startswith("kestrel::M") and name.endswith(("::init", "::exit"))]
print("valid", names.count("kestrel::MenuState::init"), names.count("kestrel::MainState::init"),
      names.count("kestrel::MainState::exit"), states[-1] if states else "-")
PY
}

# Messages worth showing in the table: stderr and the non-progress lines of stdout, one of each,
# without what every session prints.
messages_of() {
    cat "$1/stderr" <(grep -v -E '^(Load tileMap with size: |Load tileset: |Load layer: |Empty layer\. Skipping\.\.\.|lowest Y val: |Initializing new turn|Spawning chair for Player [01]|destroyed chair|player scores:|player [12]: -?[0-9]+|throws since last point: [0-9]+| total throws: [0-9]+|Game Over|Draw|Winner: Player [12]|AAAAAAAAA)' "$1/stdout") |
        grep -v -E "^($MACHINE_LINES|Removed m_listener with given m_id\. [0-9]+)\$" |
        LC_ALL=C tr -c '[:print:]\n' '?' | sed 's/|/\\|/g' | awk 'length > 0 && !seen[$0]++' | head -n 4 |
        cut -c 1-160 | paste -sd '\t' |
        sed 's/\t/<br>/g'
}

menu_form="$ASSETS_DIR/mainMenuGui.txt"
read -r QUIT_X QUIT_Y < <(widget_centre "$menu_form" QuitBtn)
read -r YES_X YES_Y < <(widget_centre "$menu_form" QuitYesBtn)

game_running() {
    kill -0 "$GAME_PID" 2>/dev/null
}

# wait_until_gone SECONDS: true once the game has ended
wait_until_gone() {
    for _ in $(seq $(($1 * 10))); do
        game_running || return 0
        sleep 0.1
    done
    return 1
}

# press_until KEY CHECK: a slow frame can miss a short press; press again until CHECK holds.
press_until() {
    for _ in 1 2 3 4; do
        xdotool keydown "$1"
        sleep 0.5
        xdotool keyup "$1"
        for _ in $(seq 80); do
            eval "$2" && return 0
            game_running || return 1
            sleep 0.1
        done
    done
    return 1
}

# run_case FILE MODE: plays the session; prints one table row and returns 1 when the case failed.
run_case() {
    local file="$1" mode="$2" root="$WORK_DIR/case" problems=() quit="-" status="-"
    rm -rf "$root"
    mkdir -p "$root/bin"
    cp -r "$ASSETS_DIR" "$root/assets"
    [ "$mode" = intact ] || [ "$mode" = nosound ] || break_file "$root" "$file" "$mode"
    GAME_DIR="$root/bin"
    : > "$WORK_DIR/stdout"
    : > "$WORK_DIR/stderr"

    if [ "$mode" = nosound ]; then
        (unset ALSOFT_DRIVERS; cd "$GAME_DIR" && exec "$GAME_BINARY" > "$WORK_DIR/stdout" 2> "$WORK_DIR/stderr") &
    else
        (cd "$GAME_DIR" && exec "$GAME_BINARY" > "$WORK_DIR/stdout" 2> "$WORK_DIR/stderr") &
    fi
    GAME_PID=$!
    GAME_WINDOW=""
    for _ in $(seq 150); do
        GAME_WINDOW="$(xdotool search --name '^Wobbleton' 2>/dev/null | head -n 1 || true)"
        [ -n "$GAME_WINDOW" ] && break
        game_running || break
        sleep 0.1
    done

    if [ -n "$GAME_WINDOW" ]; then
        # The menu is built in the first frame, once the start-up trace is closed.
        for _ in $(seq 100); do
            [ -e "$GAME_DIR/runtime.json" ] && break
            sleep 0.1
        done
        sleep 1
        # Entering the match always loads the level, which reports on one stream or the other.
        press_until space "grep -qF 'Load tileMap' '$WORK_DIR/stdout' || grep -qF 'Error loading' '$WORK_DIR/stderr'"
        # The gameplay state's init ends with the first turn, or with the reason there is no match.
        for _ in $(seq 300); do
            grep -qF 'Spawning chair for Player' "$WORK_DIR/stdout" && break
            grep -qF 'No match:' "$WORK_DIR/stderr" && break
            game_running || break
            sleep 0.1
        done
        sleep 0.5
        # Leaving the match drops the level's event listeners, which the event bus reports.
        press_until Escape "grep -qF 'Removed m_listener' '$WORK_DIR/stderr'"
        sleep 1
        # Quit through the menu's confirmation; a menu without buttons leaves the window's close box.
        if game_running; then
            click_at "$QUIT_X" "$QUIT_Y"
            sleep 1
            click_at "$YES_X" "$YES_Y"
            if wait_until_gone 5; then
                quit="menu"
            else
                close_window || true
                wait_until_gone 15 && quit="window"
            fi
        fi
    else
        problems+=("no window")
    fi

    if game_running; then
        problems+=("did not exit")
        kill "$GAME_PID" 2>/dev/null || true
        sleep 0.5
        kill -9 "$GAME_PID" 2>/dev/null || true
    fi
    status=0
    wait "$GAME_PID" 2>/dev/null || status=$?
    GAME_PID=""
    [ "$status" = 0 ] || problems+=("exit status $status")

    local trace menus matches match_exits last
    read -r trace menus matches match_exits last < <(trace_summary "$GAME_DIR/runtime.json")
    if [ "$trace" != valid ]; then
        problems+=("runtime.json $trace")
        menus=0 matches=0
    else
        [ "$menus" -ge 2 ] && [ "$matches" -ge 1 ] && [ "$match_exits" -ge 1 ] ||
            problems+=("session menu x$menus, match x$matches")
        [ "$last" = "kestrel::MenuState::exit" ] || problems+=("did not leave from the menu ($last)")
    fi

    local output="$WORK_DIR/all-output"
    cat "$WORK_DIR/stdout" "$WORK_DIR/stderr" > "$output"
    grep -qE "$ALARMING" "$output" && problems+=("alarming: $(grep -m1 -oE "$ALARMING" "$output")")
    # Without a sound device the probe's one report; with one, the audio library has nothing to say.
    local openal_errors allowed_openal=0
    openal_errors="$(grep -c 'AL lib: (EE)' "$output" || true)"
    if [ "$mode" = nosound ]; then
        allowed_openal=1
        [ "$(grep -cF 'sound is off' "$output" || true)" = 1 ] || problems+=("sound off not said once")
    fi
    [ "$openal_errors" -le "$allowed_openal" ] || problems+=("$openal_errors OpenAL errors")
    # Every chair of a pool reports its missing picture (a few hundred lines); a flood is far more.
    local lines
    lines="$(wc -l < "$WORK_DIR/stderr")"
    [ "$lines" -le 1000 ] || problems+=("$lines lines on stderr")
    local wanted
    wanted="$(expected_message "$file" "$mode")"
    if [ -n "$wanted" ] && [ "$mode" != intact ] && [ "$mode" != nosound ]; then
        grep -q -- "$wanted" "$output" || problems+=("no '$wanted'")
    fi
    # The intact game reports only what the graphics and audio libraries say of the machine, and the
    # listeners it drops on leaving the match.
    if [ "$mode" = intact ] || [ "$mode" = nosound ]; then
        local unexpected
        unexpected="$(grep -v -E "^($MACHINE_LINES|Removed m_listener with given m_id\. [0-9]+)\$" "$WORK_DIR/stderr" |
            head -n 1 || true)"
        [ -z "$unexpected" ] || problems+=("unexpected: $unexpected")
    fi

    local match_state="no match"
    grep -qF 'Spawning chair for Player' "$WORK_DIR/stdout" && match_state="match"
    local verdict="ok"
    [ "${#problems[@]}" -eq 0 ] || verdict="**FAIL**: $(IFS=';'; echo "${problems[*]}")"
    echo "| $file | $mode | $status | $match_state | ${menus:-0} | $quit | $(messages_of "$WORK_DIR") | $verdict |"
    [ "${#problems[@]}" -eq 0 ]
}

start_screen
header="| file | break | exit | gameplay | menu entries | quit by | messages (first 4 distinct) | verdict |
|---|---|---|---|---|---|---|---|"
echo "$header"
[ -n "$report" ] && echo "$header" > "$report"
failures=0
for entry in "${cases[@]}"; do
    file="${entry%:*}"
    mode="${entry##*:}"
    row="$(run_case "$file" "$mode")" || failures=$((failures + 1))
    echo "$row"
    [ -n "$report" ] && echo "$row" >> "$report"
done
echo "$failures of ${#cases[@]} cases failed"
[ "$failures" -eq 0 ]
