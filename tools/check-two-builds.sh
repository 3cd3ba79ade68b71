#!/usr/bin/env bash
# Builds the game a second time with other compiler flags and plays the shipped key-script match online
# between the two builds (tests/e2e/online.py's "two_builds" scenario): they must either refuse each
# other at the handshake ("the other game computes differently: a different build") or play the same
# match to the same result in the same number of steps.
#
# usage: tools/check-two-builds.sh GAME_BINARY [CXX_FLAGS] [BUILD_DIR]
#   GAME_BINARY  the host: a game built as usual (bin/wobbleton)
#   CXX_FLAGS    the guest's extra flags, "-march=x86-64-v3" unless given
#   BUILD_DIR    where the guest is built, build-two-builds unless given (kept, so a second run is quick)
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
HOST="$(realpath "${1:?usage: tools/check-two-builds.sh GAME_BINARY [CXX_FLAGS] [BUILD_DIR]}")"
FLAGS="${2:--march=x86-64-v3}"
BUILD="$(realpath -m "${3:-$REPO/build-two-builds}")"

cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="$FLAGS" -DWOBBLETON_TESTS=OFF \
    -DWOBBLETON_BIN_DIR="$BUILD/bin" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > "$BUILD.configure.log"
cmake --build "$BUILD" -j2 --target wobbleton > "$BUILD.build.log"
# The guest runs from its own bin/ beside the same assets.
ln -sfn "$REPO/assets" "$BUILD/assets"
WOBBLETON_GUEST_BINARY="$BUILD/bin/wobbleton" exec /usr/bin/python3 "$REPO/tests/e2e/online.py" "$HOST" two_builds
