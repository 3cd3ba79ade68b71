#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (plain with g++, and with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, where the fuzzers are built too), runs every test
# (the end-to-end ones include a fault-injection subset and a one-minute soak) and each fuzzer for
# 30 seconds. Tests that need a window get an Xvfb display of their own when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
source "$root/tools/timing.sh"

step "install" bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
# One clang tree serves the sanitizer run of the unit tests and the fuzzers: every library is
# instrumented for both, so nothing is compiled a third time.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DWOBBLETON_FUZZ=ON -DWOBBLETON_BIN_DIR="$root/build-asan/bin" > /dev/null
step "plain build" cmake --build "$root/build" -j "$jobs"

if [ -z "${DISPLAY:-}" ]; then
    # -noreset: a server that resets when one test closes its last window refuses the next test.
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$root/tools/run-tests.sh"
else
    bash "$root/tools/run-tests.sh"
fi
