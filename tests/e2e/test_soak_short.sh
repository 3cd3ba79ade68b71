#!/usr/bin/env bash
# One minute of tests/soak.sh: random play with the memory watched, then a clean exit.
exec bash "$(dirname "${BASH_SOURCE[0]}")/../soak.sh" "${1:?usage: $0 <path to wobbleton>}" 60
