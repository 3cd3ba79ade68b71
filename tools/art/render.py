#!/usr/bin/env python3
"""Renders one SVG of tools/art to a PNG in assets/ and checks its size.

rsvg-convert draws it; pngio writes the pixels again with fixed settings, so that the file's
bytes depend only on the picture (no metadata that could differ between runs).
Usage: render.py SOURCE.svg OUTPUT.png WIDTH HEIGHT
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pngio  # noqa: E402


def main():
    source, output, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.png")
        subprocess.run(["rsvg-convert", "--format", "png", "--output", raw, source], check=True)
        image = pngio.read_png(raw)
    if (image.width, image.height) != (width, height):
        sys.exit("%s renders at %dx%d, expected %dx%d" % (source, image.width, image.height,
                                                         width, height))
    pngio.write_png(output, image)


if __name__ == "__main__":
    main()
