#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it from bin/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DWOBBLETON_TESTS=OFF > /dev/null
cmake --build "$root/build" --target wobbleton -j "$(nproc)"

cd "$root/bin"
exec ./wobbleton
