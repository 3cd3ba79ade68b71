#!/usr/bin/env bash
# Runs every test of trees that tools/test.sh has built: the plain and the ASan+UBSan tests, then
# half a minute of each fuzzer. Needs a display; tools/test.sh gives it one when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

# No sound card here: OpenAL's silent driver keeps the audio library quiet.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every part runs whatever an earlier one found, so that one failure does not hide another.
failed=0
rm -f "$root"/build*/Testing/Temporary/LastTestsFailed.log
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" --repeat until-pass:2 || failed=1
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" --repeat until-pass:2 || failed=1

# Half a minute of each fuzzer on the game's files, the fixtures and every input that once broke a
# reader; side by side, each fuzzer being one process.
pids=()
for fuzzer in high_score_fuzzer form_fuzzer map_fuzzer png_fuzzer; do
    bash "$root/fuzz/run.sh" "$root/build-fuzz" "$fuzzer" 30 &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
if [ "$failed" != 0 ]; then
    # The end of the log is what a CI page shows: name the failures here, not only far above.
    for tree in build build-asan; do
        list="$root/$tree/Testing/Temporary/LastTestsFailed.log"
        [ -s "$list" ] && sed "s|^|FAILED in $tree: |" "$list" >&2
    done
    echo "SOME TESTS FAILED: see above" >&2
fi
exit "$failed"
