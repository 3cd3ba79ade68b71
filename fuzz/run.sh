#!/usr/bin/env bash
# Runs one fuzzer for a while on the game's own files and the test fixtures, plus every input that
# once broke a reader (fuzz/regressions/<fuzzer>/).
#
#   fuzz/run.sh BUILD_DIR FUZZER SECONDS [CORPUS_DIR] [-- more libFuzzer options]
#
# FUZZER is map_fuzzer, form_fuzzer, png_fuzzer, high_score_fuzzer or net_message_fuzzer, built in
# BUILD_DIR (configured with -DWOBBLETON_FUZZ=ON). New inputs go to CORPUS_DIR, a fresh temporary folder
# when none is given.
# The map and form fuzzers draw on an Xvfb screen of their own.
# Exits non-zero when the fuzzer found a crash, a leak, a hang, undefined behaviour or ran out of memory;
# the input that did it is left in BUILD_DIR/fuzz-findings/FUZZER/, the whole log beside it.
set -euo pipefail
fuzz_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$fuzz_dir")"
build_dir="$(realpath "${1:?usage: run.sh BUILD_DIR FUZZER SECONDS [CORPUS_DIR] [-- options]}")"
fuzzer="${2:?fuzzer name}"
seconds="${3:?seconds}"
shift 3
corpus=""
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
    corpus="$1"
    shift
fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift

binary="$build_dir/fuzz/$fuzzer"
[ -x "$binary" ] || { echo "no $binary: build it first" >&2; exit 2; }

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# Seeds: the files the game reads, the fixtures the unit tests read and fuzz/seeds/<fuzzer>/.
seeds="$scratch/seeds"
mkdir -p "$seeds"
case "$fuzzer" in
    map_fuzzer)
        dictionary="$fuzz_dir/dictionaries/map.dict"
        for file in "$root"/assets/levels/*.tm[jx] "$root"/tests/data/level/*.tmj "$root"/tests/data/tiled/*.tmj \
            "$root"/tests/data/tiled/templates/*.tmj \
            "$root"/tests/data/level/tilesets/*.tsj "$root"/tests/data/tiled/tilesets/*.tsj \
            "$root"/tests/data/tiled/tsx/*.tmj "$root"/tests/data/tiled/tsx/*.tsx "$root"/tests/data/tiled/tsx/sets/*.tsx \
            "$root"/tests/data/tiled/tmx/*.tmx \
            "$root"/fuzz/seeds/map_fuzzer/*; do
            cp "$file" "$seeds/$(basename "$(dirname "$file")")-$(basename "$file")"
        done
        ;;
    form_fuzzer)
        dictionary="$fuzz_dir/dictionaries/form.dict"
        for file in "$root"/assets/*Gui.txt "$root"/tests/data/gui/*.txt; do
            cp "$file" "$seeds/$(basename "$file")"
        done
        ;;
    png_fuzzer)
        dictionary="$fuzz_dir/dictionaries/png.dict"
        # The first byte of an input only says whether its checksums are mended.
        for file in "$root"/assets/gui/*.png "$root"/tests/data/gui/images/formats/*.png; do
            { printf '\001'; cat "$file"; } > "$seeds/$(basename "$file")"
        done
        ;;
    high_score_fuzzer)
        dictionary=""
        cp "$root/assets/highScores.txt" "$seeds/"
        printf 'Ann\n7\r\nBob\n-2147483648\nCid\n+12 points\n\nEve\n' > "$seeds/mixed.txt"
        ;;
    net_message_fuzzer)
        dictionary="$fuzz_dir/dictionaries/net_message.dict"
        cp "$root"/fuzz/seeds/net_message_fuzzer/* "$seeds/"
        ;;
    *)
        echo "unknown fuzzer $fuzzer" >&2
        exit 2
        ;;
esac
regressions="$fuzz_dir/regressions/$fuzzer"
mkdir -p "$scratch/regressions"
[ -d "$regressions" ] && cp "$regressions"/* "$scratch/regressions/" 2>/dev/null || true

if [ -z "$corpus" ]; then
    corpus="$scratch/corpus"
fi
mkdir -p "$corpus"
findings="$build_dir/fuzz-findings/$fuzzer"
mkdir -p "$findings"
log="$build_dir/fuzz-findings/$fuzzer.log"

# A screen of its own, whatever DISPLAY says: Xvfb picks a free number itself (-displayfd), and
# -noreset keeps it ready between runs.
if [ "$fuzzer" = map_fuzzer ] || [ "$fuzzer" = form_fuzzer ]; then
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp -noreset 3> "$scratch/display" > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.1
    done
    [ -s "$scratch/display" ] || { echo "could not start Xvfb" >&2; exit 2; }
    export DISPLAY=":$(head -n 1 "$scratch/display")"
fi

# No sound card is needed; leaks inside the graphics drivers are not ours.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Leaks are looked for after every input. Not at exit: by then the only unreleased blocks are the
# driver's, allocated from code it generated at run time, which no stack can name.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0:leak_check_at_exit=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=262144
    -artifact_prefix="$findings/" -print_final_stats=1)
[ -n "$dictionary" ] && options+=(-dict="$dictionary")

echo "== $fuzzer for ${seconds}s; corpus $corpus"
status=0
"$binary" "${options[@]}" "$@" "$corpus" "$seeds" "$scratch/regressions" > "$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 80 "$log"
    echo "== $fuzzer FAILED (status $status); the input is in $findings/" >&2
    exit "$status"
fi
# The last status line: executions, edges covered (cov), features (ft), corpus size.
summary="$(grep -E "^#[0-9]+" "$log" | tail -n 1)"
speed="$(grep -E 'stat::average_exec_per_sec' "$log" | grep -oE '[0-9]+$')"
echo "== $fuzzer ok: $summary; $speed exec/s; corpus folder holds $(ls "$corpus" | wc -l) files"
