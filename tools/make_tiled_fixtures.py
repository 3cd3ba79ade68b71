#!/usr/bin/env python3
"""Writes the generated Tiled reader fixtures in tests/data/tiled/.

The same 6 x 4 tile layer is stored once per tile data format Tiled writes: a JSON array, and base64
plain or compressed with zlib, gzip or zstd. The tileset images are small coloured grids. zstd comes
from the `zstd` command (Debian package zstd). Run from anywhere; the output is deterministic.
"""
import base64
import gzip
import json
import pathlib
import struct
import subprocess
import tempfile
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "tiled"

# Row-major gids of the shared layer: empty cells, both tilesets, and a horizontally flipped gid 1.
GIDS = [
    1, 2, 3, 4, 5, 6,
    0, 0, 7, 8, 0, 0,
    9, 10, 0, 0, 2147483649, 0,
    0x40000000 | 3, 0, 0, 0, 0, 1,
]
WIDTH, HEIGHT = 6, 4


def png(path, width, height, tile, colours):
    """A plain RGB PNG: a grid of tile x tile squares, coloured in turn."""
    rows = []
    columns = width // tile
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            index = (y // tile) * columns + x // tile
            row += bytes(colours[index % len(colours)])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data + chunk(b"IEND", b""))


def encode(compression):
    raw = b"".join(struct.pack("<I", gid) for gid in GIDS)
    if compression == "zlib":
        raw = zlib.compress(raw, 9)
    elif compression == "gzip":
        raw = gzip.compress(raw, 9, mtime=0)
    elif compression == "zstd":
        # From a file, as Tiled does from a buffer: one segment with its size in the frame header.
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder) / "gids.bin"
            source.write_bytes(raw)
            raw = subprocess.run(["zstd", "-q", "-c", "-19", "--no-check", str(source)], stdout=subprocess.PIPE,
                                 check=True).stdout
    return base64.b64encode(raw).decode("ascii")


def layer_map(data_fields):
    layer = {"height": HEIGHT, "id": 1, "name": "Ground", "opacity": 1, "type": "tilelayer", "visible": True,
             "width": WIDTH, "x": 0, "y": 0}
    layer.update(data_fields)
    return {
        "compressionlevel": -1, "height": HEIGHT, "infinite": False, "layers": [layer], "nextlayerid": 2,
        "nextobjectid": 1, "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
        "tileheight": 32,
        "tilesets": [{"columns": 4, "firstgid": 1, "image": "terrain.png", "imageheight": 64, "imagewidth": 128,
                      "margin": 0, "name": "terrain", "spacing": 0, "tilecount": 8, "tileheight": 32,
                      "tilewidth": 32}],
        "tilewidth": 32, "type": "map", "version": "1.8", "width": WIDTH,
    }


def main():
    png(OUT / "terrain.png", 128, 64, 32,
        [(200, 60, 60), (60, 200, 60), (60, 60, 200), (200, 200, 60),
         (200, 60, 200), (60, 200, 200), (120, 120, 120), (240, 240, 240)])
    png(OUT / "images" / "props.png", 64, 32, 32, [(250, 160, 30), (30, 160, 250)])

    formats = {"array": {"data": GIDS}}
    for compression in ["", "zlib", "gzip", "zstd"]:
        formats["base64_" + (compression or "plain")] = {
            "compression": compression, "data": encode(compression), "encoding": "base64"}
    for name, fields in formats.items():
        text = json.dumps(layer_map(fields), indent=1, sort_keys=True)
        (OUT / ("data_" + name + ".tmj")).write_text(text + "\n")


if __name__ == "__main__":
    main()
