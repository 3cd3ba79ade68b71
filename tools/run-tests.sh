#!/usr/bin/env bash
# Runs every test once the plain tree is built (tools/test.sh): its unit tests, then its end-to-end
# tests, which play the real game mostly in real time, while the sanitizer tree is built beside
# them and runs its unit tests and half a minute of each fuzzer. Needs a display; tools/test.sh
# gives it one when DISPLAY is unset. No test is run twice: a test that fails once is a fault to find.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
source "$root/tools/timing.sh"

# No sound card here: OpenAL's silent driver keeps the audio library quiet.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No test reads or writes the machine's own game settings.
export XDG_CONFIG_HOME="$(mktemp -d)"
# Every part runs whatever an earlier one found, so that one failure does not hide another.
failed=0
rm -f "$root"/build*/Testing/Temporary/LastTestsFailed*.log "$root"/build/tests/Testing/Temporary/LastTestsFailed*.log
step "plain unit tests" ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -LE e2e || failed=1
# The next run in this tree writes its own list of failures.
failures="$root/build/Testing/Temporary/LastTestsFailed.log"
[ -f "$failures" ] && mv "$failures" "${failures%.log}-unit.log"

# The end-to-end tests start an Xvfb screen each and wait on the game in real time, one at a time;
# their log is shown whole once they end. The online ones, two games each, run later in the other
# lane, from the tests' own folder so that the two ctest runs keep apart records.
e2e_log="$root/build/e2e.log"
(step "end-to-end tests" ctest --test-dir "$root/build" --output-on-failure -L e2e -LE online > "$e2e_log" 2>&1) &
e2e_pid=$!

step "sanitizer build" cmake --build "$root/build-asan" -j "$jobs" || failed=1
step "sanitizer unit tests" ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs" || failed=1

# Half a minute of each fuzzer on the game's files, the fixtures and every input that once broke a
# reader; side by side, each fuzzer being one process.
run_fuzzers() {
    local pids=() status=0
    for fuzzer in "$@"; do
        bash "$root/fuzz/run.sh" "$root/build-asan" "$fuzzer" 30 &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
    return "$status"
}
step "fuzzers" run_fuzzers high_score_fuzzer form_fuzzer map_fuzzer png_fuzzer net_message_fuzzer || failed=1
step "online end-to-end tests" ctest --test-dir "$root/build/tests" --output-on-failure -L online || failed=1

wait "$e2e_pid" || failed=1
cat "$e2e_log"

if [ "$failed" != 0 ]; then
    # The end of the log is what a CI page shows: name the failures here, not only far above.
    for tree in build build/tests build-asan; do
        for list in "$root/$tree"/Testing/Temporary/LastTestsFailed*.log; do
            [ -s "$list" ] && sed "s|^|FAILED in $tree: |" "$list" >&2
        done
    done
    echo "SOME TESTS FAILED: see above" >&2
fi
exit "$failed"
