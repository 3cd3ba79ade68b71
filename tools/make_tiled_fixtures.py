#!/usr/bin/env python3
"""Writes the generated Tiled reader fixtures in tests/data/tiled/.

The same 6 x 4 tile layer is stored once per tile data format Tiled writes: a JSON array, and base64
plain or compressed with zlib, gzip or zstd. The tileset images are small coloured grids. zstd comes
from the `zstd` command (Debian package zstd). Run from anywhere; the output is deterministic.
"""
import json
import pathlib

from fixture_files import png, tile_data

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "tiled"

# Row-major gids of the shared layer: empty cells, both tilesets, and a horizontally flipped gid 1.
GIDS = [
    1, 2, 3, 4, 5, 6,
    0, 0, 7, 8, 0, 0,
    9, 10, 0, 0, 2147483649, 0,
    0x40000000 | 3, 0, 0, 0, 0, 1,
]
WIDTH, HEIGHT = 6, 4


def encode(compression):
    return tile_data(GIDS, compression, "one_segment")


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
    png(OUT / "terrain.png", 128, 64, 32, 32,
        [(200, 60, 60), (60, 200, 60), (60, 60, 200), (200, 200, 60),
         (200, 60, 200), (60, 200, 200), (120, 120, 120), (240, 240, 240)])
    png(OUT / "images" / "props.png", 64, 32, 32, 32, [(250, 160, 30), (30, 160, 250)])

    formats = {"array": {"data": GIDS}}
    for compression in ["", "zlib", "gzip", "zstd"]:
        formats["base64_" + (compression or "plain")] = {
            "compression": compression, "data": encode(compression), "encoding": "base64"}
    for name, fields in formats.items():
        text = json.dumps(layer_map(fields), indent=1, sort_keys=True)
        (OUT / ("data_" + name + ".tmj")).write_text(text + "\n")


if __name__ == "__main__":
    main()
