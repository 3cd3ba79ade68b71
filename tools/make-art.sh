#!/usr/bin/env bash
# Renders the game's pictures from the SVG sources in tools/art/ into assets/, then writes the
# level and its two tilesets (tools/make-level.py). Needs rsvg-convert (Debian librsvg2-bin) and
# python3; the same sources and packages give the same bytes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
art="$root/tools/art"
assets="$root/assets"

if ! command -v rsvg-convert > /dev/null; then
    echo "rsvg-convert is missing: run tools/install-deps.sh (Debian package librsvg2-bin)" >&2
    exit 1
fi
mkdir -p "$assets"

# source          output             width height
pictures=(
    "player1.svg     player1.png        64    160"
    "player2.svg     player2.png        64    160"
    "chairs.svg      chairs.png         64    256"
    "empty_chair.svg empty_chair.png    32     64"
    "clouds.svg      clouds.png         96    384"
    "coin.svg        coin.png          128   2048"
    "tree.svg        tree.png          128   1536"
    "logo.svg        Logo_64x64.png     64     64"
)
for picture in "${pictures[@]}"; do
    read -r source output width height <<< "$picture"
    python3 "$art/render.py" "$art/$source" "$assets/$output" "$width" "$height"
    echo "assets/$output"
done

python3 "$root/tools/make-level.py"
python3 "$root/tools/make-second-level.py"
