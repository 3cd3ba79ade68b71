#!/usr/bin/env python3
"""Writes the level loader's fixtures in tests/data/level/.

Small Tiled maps and the images they name: a map with two tile layers and an object layer (also
stored with base64 tile data, plain and compressed), one with an external tileset, maps with
damaged tile data or tilesets, and the object maps of the object factory's tests. Images are flat
colour grids, one colour per tile or frame, so a test can tell from a pixel which picture it sees.
zstd comes from the `zstd` command (Debian package zstd). Run from anywhere; the output is
deterministic.
"""
import json
import pathlib
import re

from fixture_files import png, tile_data

OUT = pathlib.Path(__file__).resolve().parent.parent / "tests" / "data" / "level"

# A 60 x 2 layer: gids at the start of the ranges of both tilesets, at their ends, local id 4 of the
# 100 px wide tileset, a tile in the second row (index 61), a flipped tile and a gid of no tileset.
LAYER_WIDTH, LAYER_HEIGHT = 60, 2
BACKGROUND = [0] * (LAYER_WIDTH * LAYER_HEIGHT)
BACKGROUND[0] = 1            # ground, local 0
BACKGROUND[1] = 64           # ground, local 63: its last tile
BACKGROUND[2] = 65           # props, local 0
BACKGROUND[3] = 69           # props, local 4
BACKGROUND[5] = 0x80000001   # gid 1 flipped horizontally
BACKGROUND[6] = 200          # in no tileset
BACKGROUND[61] = 2           # ground, local 1, second row

GROUND_TILESET = {"columns": 8, "firstgid": 1, "image": "ground_256.png", "imageheight": 256,
                  "imagewidth": 256, "margin": 0, "name": "ground", "spacing": 0, "tilecount": 64,
                  "tileheight": 32, "tilewidth": 32}
# Its own tile size differs from the map's; tiles are still cut 32 x 32. As Tiled counts them: 2 x 3
# tiles of 50 x 32 in a 100 x 96 image.
PROPS_TILESET = {"columns": 2, "firstgid": 65, "image": "props_100.png", "imageheight": 96,
                 "imagewidth": 100, "margin": 0, "name": "props", "spacing": 0, "tilecount": 6,
                 "tileheight": 32, "tilewidth": 50}


def distinct_colours(count):
    """count different colours, none of them black."""
    return [((37 * i + 40) % 256, (91 * i + 80) % 256, (53 * i + 120) % 256) for i in range(count)]


def encode(gids, compression):
    return tile_data(gids, compression, "sized")


def tile_layer(layer_id, name, width, height, data_fields, visible=True):
    layer = {"height": height, "id": layer_id, "name": name, "opacity": 1, "type": "tilelayer",
             "visible": visible, "width": width, "x": 0, "y": 0}
    layer.update(data_fields)
    return layer


def object_layer(layer_id, name, objects, visible=True):
    return {"draworder": "topdown", "id": layer_id, "name": name, "objects": objects, "opacity": 1,
            "type": "objectgroup", "visible": visible, "x": 0, "y": 0}


def tiled_map(width, height, layers, tilesets):
    return {"compressionlevel": -1, "height": height, "infinite": False, "layers": layers,
            "nextlayerid": len(layers) + 1, "nextobjectid": 100, "orientation": "orthogonal",
            "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": 32, "tilesets": tilesets,
            "tilewidth": 32, "type": "map", "version": "1.8", "width": width}


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


_next_id = [1]


def obj(name, kind, x, y, width=0, height=0, properties=None, point=False):
    o = {"height": height, "id": _next_id[0], "name": name, "rotation": 0, "type": kind, "visible": True,
         "width": width, "x": x, "y": y}
    _next_id[0] += 1
    if point:
        o["point"] = True
    if properties:
        o["properties"] = properties
    return o


def dumps(data):
    """Indented JSON with number arrays (tile data) kept on one line, as Tiled writes them."""
    text = json.dumps(data, indent=1)
    return re.sub(r"\[\s*(-?\d+(?:,\s*-?\d+)*)\s*\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]",
                  text)


def write(name, data):
    (OUT / name).write_text(dumps(data) + "\n")


def layers_map(data_fields):
    return tiled_map(LAYER_WIDTH, LAYER_HEIGHT, [
        tile_layer(1, "Background", LAYER_WIDTH, LAYER_HEIGHT, data_fields),
        tile_layer(2, "Platforms", LAYER_WIDTH, LAYER_HEIGHT, {"data": [0] * (LAYER_WIDTH * LAYER_HEIGHT)}),
        object_layer(3, "Objects", [obj("Marker", "Nothing", 10, 10)]),
    ], [GROUND_TILESET, PROPS_TILESET])


def objects_map():
    """Every kind of object the factory knows, and some it must leave alone.

    No object is the size of its picture, its frames or its collider, and the coin's frames are not
    square: a test can tell which size the factory used for what.
    """
    _next_id[0] = 1
    objects = [
        obj("Player1", "Player", 100, 200, 48, 80, [prop("ChairTexture", "string", "chairs_64x256.png"),
                                                    prop("PlayerIdx", "int", 0),
                                                    prop("Texture", "string", "player_64x96.png")]),
        obj("Player2", "Player", 300, 200, 65, 90, [prop("ChairTexture", "string", "chairs_64x256.png"),
                                                    prop("PlayerIdx", "int", 1),
                                                    prop("Texture", "file", "player_64x96.png")]),
        obj("CameraFocus", "CameraFocus", 960, 3985, point=True),
        obj("Coin", "SpriteAnimation", 900, 3600, 40, 48, [prop("ChairFrame", "int", 5),
                                                          prop("FrameHeight", "int", 32),
                                                          prop("FrameRate", "int", 10),
                                                          prop("FrameWidth", "int", 24),
                                                          prop("NumFrames", "int", 8),
                                                          prop("Texture", "string", "coin_32x256.png")]),
        obj("Tree1", "Tree", 40, 3900, 48, 80, [prop("FrameHeight", "int", 64), prop("FrameRate", "int", 4),
                                               prop("FrameWidth", "int", 32),
                                               prop("Texture", "string", "tree_32x128.png")]),
        obj("StartingChair", "StartingChair", 960, 4000, 40, 72),
        obj("Clouds", "CloudSpawner", 0, 0, 0, 0, [prop("Texture", "string", "clouds_96x256.png")]),
        obj("CloudSpawn", "", -200, 3600, point=True, properties=[prop("MaxSprite", "int", 3),
                                                                  prop("MinSprite", "int", 1),
                                                                  prop("PoolSize", "int", 3)]),
        obj("Marker", "Signpost", 5, 5),
        obj("Untyped", "", 6, 6),
        obj("CloudSpawn", "", 2100, 3500, point=True, properties=[prop("Direction", "int", -1),
                                                                  prop("PoolSize", "int", 5)]),
    ]
    hidden = [obj("HiddenFocus", "CameraFocus", 1, 1)]
    other = [obj("CloudSpawn", "", 500, 500, point=True, properties=[prop("PoolSize", "int", 7)]),
             obj("Tree2", "Tree", 70, 3900, 40, 72, [prop("FrameHeight", "int", 64), prop("FrameRate", "int", 4),
                                                    prop("FrameWidth", "int", 32),
                                                    prop("Texture", "string", "tree_32x128.png")])]
    return tiled_map(4, 2, [
        tile_layer(1, "Background", 4, 2, {"data": [1, 2, 3, 4, 0, 0, 0, 0]}),
        object_layer(2, "Objects", objects),
        object_layer(3, "Hidden", hidden, visible=False),
        object_layer(4, "Decoration", other),
    ], [GROUND_TILESET])


def malformed_map():
    """One good object among objects whose properties cannot be used."""
    _next_id[0] = 1
    frames = [prop("FrameHeight", "int", 32), prop("FrameRate", "int", 10), prop("FrameWidth", "int", 32),
              prop("NumFrames", "int", 8), prop("Texture", "string", "coin_32x256.png")]
    objects = [
        obj("WrongIndex", "Player", 0, 0, 64, 96, [prop("PlayerIdx", "string", "1")]),
        obj("WrongTexture", "Player", 0, 0, 64, 96, [prop("Texture", "int", 3)]),
        obj("FloatRate", "Tree", 0, 0, 32, 64, [prop("FrameHeight", "int", 64), prop("FrameRate", "float", 4.5),
                                               prop("FrameWidth", "int", 32)]),
        obj("NoRate", "Tree", 0, 0, 32, 64, [prop("FrameHeight", "int", 64), prop("FrameWidth", "int", 32)]),
        obj("NoChairFrame", "SpriteAnimation", 0, 0, 32, 32, frames),
        obj("BoolCloudFrame", "SpriteAnimation", 0, 0, 32, 32,
            frames + [prop("ChairFrame", "int", 5), prop("CloudFrame", "bool", True)]),
        obj("ColourTexture", "CloudSpawner", 0, 0, 0, 0, [prop("Texture", "color", "#ff00ff00")]),
        obj("GoodTree", "Tree", 10, 20, 32, 64, [prop("FrameHeight", "int", 64), prop("FrameRate", "int", 4),
                                                prop("FrameWidth", "int", 32),
                                                prop("Texture", "string", "tree_32x128.png")]),
        obj("Clouds", "CloudSpawner", 0, 0, 0, 0, [prop("Texture", "string", "clouds_96x256.png")]),
        obj("CloudSpawn", "", 100, 100, point=True, properties=[prop("PoolSize", "string", "3")]),
        obj("CloudSpawn", "", 200, 100, point=True, properties=[prop("PoolSize", "int", -2)]),
        obj("CloudSpawn", "", 300, 100, point=True, properties=[prop("PoolSize", "int", 2)]),
        obj("CloudSpawn", "", 400, 100, point=True, properties=[prop("PoolSize", "int", 2147483647)]),
    ]
    return tiled_map(4, 2, [object_layer(1, "Objects", objects)], [])


def class_map():
    """Tiled 1.9 writes an object's type as "class"; a hand-edited file may repeat a property."""
    _next_id[0] = 1
    player = obj("Player2", "", 300, 200, 64, 96, [prop("PlayerIdx", "int", 0), prop("PlayerIdx", "int", 1)])
    del player["type"]
    player["class"] = "Player"
    focus = obj("CameraFocus", "", 960, 3985, point=True)
    del focus["type"]
    focus["class"] = "CameraFocus"
    no_index = obj("NoIndex", "", 500, 200, 64, 96)
    del no_index["type"]
    no_index["class"] = "Player"
    return tiled_map(4, 2, [object_layer(1, "Objects", [player, focus, no_index])], [])


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    png(OUT / "ground_256.png", 256, 256, 32, 32, distinct_colours(64))
    png(OUT / "props_100.png", 100, 96, 32, 32, distinct_colours(73)[64:])
    png(OUT / "narrow_16.png", 16, 16, 16, 16, [(255, 255, 255)])
    png(OUT / "player_64x96.png", 64, 96, 64, 96, [(30, 30, 220)])
    png(OUT / "chairs_64x256.png", 64, 256, 32, 64, distinct_colours(8))
    png(OUT / "coin_32x256.png", 32, 256, 32, 32, distinct_colours(8))
    png(OUT / "tree_32x128.png", 32, 128, 32, 64, [(20, 160, 20), (20, 120, 20)])
    png(OUT / "clouds_96x256.png", 96, 256, 96, 64, [(250, 250, 250), (220, 220, 220), (200, 200, 200),
                                                     (180, 180, 180)])
    png(OUT / "empty_chair.png", 32, 64, 32, 64, [(150, 90, 40)])

    write("layers.tmj", layers_map({"data": BACKGROUND}))
    write("layers_base64_plain.tmj", layers_map({"data": encode(BACKGROUND, None), "encoding": "base64"}))
    for compression in ("zlib", "gzip", "zstd"):
        write("layers_base64_%s.tmj" % compression,
              layers_map({"data": encode(BACKGROUND, compression), "encoding": "base64",
                          "compression": compression}))

    external = dict(GROUND_TILESET)
    del external["firstgid"]
    external["image"] = "../ground_256.png"
    external.update({"type": "tileset", "version": "1.8", "tiledversion": "1.8.2"})
    (OUT / "tilesets").mkdir(exist_ok=True)
    (OUT / "tilesets" / "ground.tsj").write_text(dumps(external) + "\n")
    write("external_tileset.tmj", tiled_map(4, 2, [tile_layer(1, "Ground", 4, 2, {"data": [1, 2, 0, 0, 9, 0, 0, 64]})],
                                            [{"firstgid": 1, "source": "tilesets/ground.tsj"}]))

    # Damaged or odd tilesets and layers: nothing of them may crash the loader.
    missing = dict(GROUND_TILESET, image="nowhere.png", name="missing")
    narrow = dict(GROUND_TILESET, image="narrow_16.png", imagewidth=16, imageheight=16, name="narrow",
                  firstgid=65, columns=0)
    collection = {"columns": 0, "firstgid": 130, "grid": {"height": 1, "orientation": "orthogonal", "width": 1},
                  "margin": 0, "name": "collection", "spacing": 0, "tilecount": 1, "tileheight": 32,
                  "tiles": [{"id": 0, "image": "player_64x96.png", "imageheight": 96, "imagewidth": 64}],
                  "tilewidth": 32}
    write("odd_tilesets.tmj", tiled_map(4, 1, [tile_layer(1, "Ground", 4, 1, {"data": [1, 65, 130, 0]})],
                                        [missing, narrow, collection]))
    write("short_data.tmj", tiled_map(4, 2, [tile_layer(1, "Ground", 4, 2, {"data": [1, 2, 3]})],
                                      [GROUND_TILESET]))
    (OUT / "not_json.tmj").write_text("{ \"width\": 4, this is not JSON\n")

    write("objects.tmj", objects_map())
    write("malformed_objects.tmj", malformed_map())
    write("class_objects.tmj", class_map())


if __name__ == "__main__":
    main()
