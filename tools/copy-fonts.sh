#!/usr/bin/env bash
# Copies the game's two fonts, and their licences, out of Debian's font packages into assets/.
#   assets/ConnectionIii-Rj3W.otf  Dosis Bold (fonts-dosis): the debug overlay's font
#   assets/fonts/Lato-Semibold.ttf Lato Semibold (fonts-lato): the GUI's text font
# Both are under the SIL Open Font License 1.1; the licence travels with the files.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

install -m 644 /usr/share/fonts/opentype/dosis/Dosis-Bold.otf "$root/assets/ConnectionIii-Rj3W.otf"
mkdir -p "$root/assets/fonts"
install -m 644 /usr/share/fonts/truetype/lato/Lato-Semibold.ttf "$root/assets/fonts/Lato-Semibold.ttf"
install -m 644 /usr/share/doc/fonts-dosis/copyright "$root/assets/fonts/LICENSE-Dosis.txt"
install -m 644 /usr/share/doc/fonts-lato/copyright "$root/assets/fonts/LICENSE-Lato.txt"
