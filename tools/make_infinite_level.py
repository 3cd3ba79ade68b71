#!/usr/bin/env python3
"""Writes infinite copies of the game's level (assets/levels/game_tilemap.tmj) to tests/data/tiled/, and
infinite_small.tmj, a small infinite map for the tests that change a file character by character.

Each tile layer becomes 16 x 16 chunks, as Tiled stores a map with "Infinite" ticked: only the chunks
that hold a tile are written, each at its place in tiles, and the layer's startx, starty, width and
height give the chunks' bounding box. Every other field (objects, tilesets, properties) is copied as
it is. One file per tile data format: JSON arrays, and base64 plain or compressed with zlib, gzip or
zstd (the `zstd` command, Debian package zstd). Run from anywhere; the output is deterministic.
"""
import copy
import json
import pathlib

from fixture_files import tile_data

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVEL = ROOT / "assets" / "levels" / "game_tilemap.tmj"
OUT = ROOT / "tests" / "data" / "tiled"
CHUNK = 16


def encode(gids, compression):
    return tile_data(gids, compression, "streamed")


def chunked(layer, compression):
    """The tile layer with its data cut into chunks; compression None keeps JSON arrays."""
    width, height, data = layer["width"], layer["height"], layer["data"]
    chunks = []
    for top in range(0, height, CHUNK):
        for left in range(0, width, CHUNK):
            gids = [data[y * width + x] if x < width and y < height else 0
                    for y in range(top, top + CHUNK) for x in range(left, left + CHUNK)]
            if any(gids):
                chunk = {"data": gids if compression is None else encode(gids, compression),
                         "height": CHUNK, "width": CHUNK, "x": left, "y": top}
                chunks.append(chunk)
    result = {key: value for key, value in layer.items() if key != "data"}
    result["chunks"] = chunks
    left = min(chunk["x"] for chunk in chunks)
    top = min(chunk["y"] for chunk in chunks)
    result.update({"startx": left, "starty": top,
                   "width": max(chunk["x"] for chunk in chunks) + CHUNK - left,
                   "height": max(chunk["y"] for chunk in chunks) + CHUNK - top})
    if compression is not None:
        result["encoding"] = "base64"
        result["compression"] = compression
    return result


def small_map():
    """Two tile layers of chunks around the origin, one as JSON arrays, one zlib-compressed. Chunks are
    16 x 16 at multiples of 16, as Tiled keeps them, so that Tiled saves the file back unchanged."""
    def layer(id, name, chunks, compression=None):
        result = {"id": id, "name": name, "opacity": 1, "type": "tilelayer", "visible": True, "x": 0, "y": 0,
                  "chunks": [{"data": gids if compression is None else encode(gids, compression), "height": CHUNK,
                              "width": CHUNK, "x": x, "y": y} for x, y, gids in chunks]}
        left = min(x for x, _, _ in chunks)
        top = min(y for _, y, _ in chunks)
        result.update({"startx": left, "starty": top, "width": max(x for x, _, _ in chunks) + CHUNK - left,
                       "height": max(y for _, y, _ in chunks) + CHUNK - top})
        if compression is not None:
            result.update({"encoding": "base64", "compression": compression})
        return result

    def sparse(tiles):
        gids = [0] * (CHUNK * CHUNK)
        for index, gid in tiles.items():
            gids[index] = gid
        return gids

    ground = layer(1, "Ground", [(-16, -16, sparse({0: 1, 17: 2, 255: 3})),
                                 (0, 0, sparse({0: 4, 16: 2147483649, 200: 8}))])
    top = layer(2, "Top", [(16, -32, sparse({5: 5, 250: 6}))], "zlib")
    return {
        "compressionlevel": -1, "height": 4, "infinite": True, "layers": [ground, top], "nextlayerid": 3,
        "nextobjectid": 1, "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
        "tileheight": 32,
        "tilesets": [{"columns": 4, "firstgid": 1, "image": "terrain.png", "imageheight": 64, "imagewidth": 128,
                      "margin": 0, "name": "terrain", "spacing": 0, "tilecount": 8, "tileheight": 32,
                      "tilewidth": 32}],
        "tilewidth": 32, "type": "map", "version": "1.8", "width": 4,
    }


def main():
    (OUT / "infinite_small.tmj").write_text(json.dumps(small_map(), indent=1, sort_keys=True) + "\n")
    level = json.loads(LEVEL.read_text())
    formats = {"array": None, "base64_plain": "", "base64_zlib": "zlib", "base64_gzip": "gzip",
               "base64_zstd": "zstd"}
    for name, compression in formats.items():
        infinite = copy.deepcopy(level)
        infinite["infinite"] = True
        infinite["layers"] = [chunked(layer, compression) if layer["type"] == "tilelayer" else layer
                              for layer in level["layers"]]
        text = json.dumps(infinite, indent=1, sort_keys=True)
        (OUT / ("infinite_level_" + name + ".tmj")).write_text(text + "\n")


if __name__ == "__main__":
    main()
