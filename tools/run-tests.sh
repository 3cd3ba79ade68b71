#!/usr/bin/env bash
# Runs every test once the plain tree is built (tools/test.sh): its unit tests, then its end-to-end
# tests, which play the real game mostly in real time, while the sanitizer tree is built beside
# them and runs its unit tests and half a minute of each fuzzer; then the online tests, and the
# end-to-end tests still waiting are shared out between two workers. Needs a display; tools/test.sh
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

# The end-to-end tests start an Xvfb screen each and wait on the game in real time. They form one
# queue that two workers take from, longest first: one from now on, the other once the sanitizer
# tree's work, the fuzzers and the online tests (two games each) are done. Each test's log is kept
# and shown whole at the end.
e2e_queue="$root/build/e2e.queue"
e2e_log="$root/build/e2e.log"
e2e_failures="$root/build/Testing/Temporary/LastTestsFailed-e2e.log"
mkdir -p "$(dirname "$e2e_failures")"
: > "$e2e_log"
: > "$e2e_failures"
ctest --test-dir "$root/build" -N -L e2e -LE online | sed -n 's/^ *Test *#[0-9]*: //p' > "$e2e_queue"
# Longest first, so that the two workers end close together.
for slow in e2e.test_close_under_load e2e.test_scoring_match; do
    grep -qx "$slow" "$e2e_queue" && { echo "$slow"; grep -vx "$slow" "$e2e_queue"; } > "$e2e_queue.next" \
        && mv "$e2e_queue.next" "$e2e_queue"
done

# next_e2e_test: prints the next test of the queue and takes it off, or nothing when it is empty.
next_e2e_test() {
    flock "$e2e_queue.lock" bash -c 'head -n 1 "$0"; sed -i 1d "$0"' "$e2e_queue"
}

# run_e2e_worker TREE: runs tests from the queue until it is empty; TREE keeps each worker's ctest
# records apart.
run_e2e_worker() {
    local tree="$1" name status=0 output
    while name="$(next_e2e_test)" && [ -n "$name" ]; do
        output="$(mktemp)"
        if ! ctest --test-dir "$tree" --output-on-failure -R "^${name//./\\.}\$" > "$output" 2>&1; then
            status=1
            echo "$name" >> "$e2e_failures"
        fi
        flock "$e2e_log.lock" cat "$output" >> "$e2e_log"
        rm -f "$output"
    done
    return "$status"
}

(step "end-to-end tests, first worker" run_e2e_worker "$root/build") &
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
online_failures="$root/build/tests/Testing/Temporary/LastTestsFailed.log"
[ -f "$online_failures" ] && mv "$online_failures" "${online_failures%.log}-online.log"
step "end-to-end tests, second worker" run_e2e_worker "$root/build/tests" || failed=1

wait "$e2e_pid" || failed=1
cat "$e2e_log"
# Each end-to-end test's own ctest run left its record; the queue's list names them all.
rm -f "$root/build/Testing/Temporary/LastTestsFailed.log" "$root/build/tests/Testing/Temporary/LastTestsFailed.log"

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
