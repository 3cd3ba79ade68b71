#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests (plain and with ASan+UBSan) and the
# fuzzers, runs every test (the end-to-end ones include a fault-injection subset and a one-minute
# soak) and each fuzzer for 30 seconds. Tests that need a window get an Xvfb display of their own
# when DISPLAY is unset.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

bash "$root/tools/install-deps.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$root/build" -j "$jobs"

cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DWOBBLETON_SANITIZE=ON \
    -DWOBBLETON_BIN_DIR="$root/build-asan/bin" > /dev/null
cmake --build "$root/build-asan" -j "$jobs"

# The fuzzers: clang with ASan and UBSan, and only the libraries each one reads through.
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWOBBLETON_FUZZ=ON -DWOBBLETON_TESTS=OFF -DWOBBLETON_BIN_DIR="$root/build-fuzz/bin" > /dev/null
cmake --build "$root/build-fuzz" -j "$jobs" --target high_score_fuzzer form_fuzzer map_fuzzer png_fuzzer

if [ -z "${DISPLAY:-}" ]; then
    # -noreset: a server that resets when one test closes its last window refuses the next test.
    xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$root/tools/run-tests.sh"
else
    bash "$root/tools/run-tests.sh"
fi
