#!/usr/bin/env bash
# A few telling cases of tests/fault_injection.sh: a garbled level, a half menu form, a missing
# gameplay form, an empty tileset image, a garbled button picture and music, and no sound device.
exec bash "$(dirname "${BASH_SOURCE[0]}")/../fault_injection.sh" "${1:?usage: $0 <path to wobbleton>}" --subset
