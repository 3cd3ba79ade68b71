#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests (plain and with ASan+UBSan) and runs
# every test. Tests that need a window get an Xvfb display of their own when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$root/build" -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DWOBBLETON_SANITIZE=ON \
    -DWOBBLETON_BIN_DIR="$root/build-asan/bin" > /dev/null
cmake --build "$root/build-asan" -j "$jobs"

run_tests() {
    # No sound card here: OpenAL's silent driver keeps the audio library quiet.
    export ALSOFT_DRIVERS=null
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
}

if [ -z "${DISPLAY:-}" ]; then
    export -f run_tests
    export root jobs
    xvfb-run -a -s "-screen 0 1920x1080x24" bash -c run_tests
else
    run_tests
fi
