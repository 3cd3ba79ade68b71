#!/usr/bin/env python3
"""Writes the level: assets/levels/game_tilemap.tmj and its two tilesets.

The level's look is painted in two SVG files in world coordinates, tools/art/level_background.svg
and tools/art/level_platforms.svg. This program renders them with rsvg-convert, cuts them into
32 px tiles, keeps each distinct tile once (assets/background.png, assets/platforms.png) and
writes the Tiled 1.8 JSON map with the two tile layers and the object layers the object factory
reads. The JSON is laid out exactly as Tiled 1.8 writes it, so that opening the map in Tiled and
saving it changes nothing.

Usage: python3 tools/make-level.py            (from anywhere; needs rsvg-convert)
Same input, same bytes: no time, no randomness, tiles numbered in the order they are first met.
"""

import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, ART)

import pngio  # noqa: E402  (lives in tools/art)

# --- The geometry, derived from the game's fixed numbers ---------------------------------------

TILE = 32
MAP_WIDTH = 60  # 1920 px: the whole view is 1920 wide and the camera never moves.
# The world reaches y 5000, where a falling chair is given up; 160 rows = 5120 px.
MAP_HEIGHT = 160

# The height marker sits at the stack's top minus 3445 in screen pixels, so the view's top edge
# is world y 3445; the view is 1080 tall, so it shows y 3445 to 4525 and its centre, the camera
# focus, is at (960, 3985).
VIEW_TOP = 3445
VIEW_BOTTOM = VIEW_TOP + 1080
CAMERA_FOCUS = (960, VIEW_TOP + 540)

# The paintings cover the map rows that hold the view, and nothing else is ever seen.
FIRST_ROW = VIEW_TOP // TILE  # 107 (y 3424)
LAST_ROW = (VIEW_BOTTOM - 1) // TILE  # 141 (up to y 4544)
PAINT_TOP = FIRST_ROW * TILE
PAINT_ROWS = LAST_ROW - FIRST_ROW + 1

# The starting chair: its top at 3936 and 64 px tall, so the stack stands on y 4000, the flat
# grass top of the pillar. 32 px wide, centred on x 976, the middle of the height line
# (420 to 1532) and of the idle chairs' parking place (976, 3956).
CHAIR_W, CHAIR_H = 32, 64
STACK_X = 976
GROUND_Y = 4000
STARTING_CHAIR = (STACK_X - CHAIR_W // 2, GROUND_Y - CHAIR_H)

# The players' pivots, mirror images about the stack's middle. A hanging chair reaches 224 px
# from the pivot, so a swing never touches a stack 352 px away and never leaves the play area
# (x -100 to 2000); swinging over the top it stays below the view's top edge (3680 - 224 > 3445).
# At this distance and height a chair let go on the upswing towards the stack, in a window of
# about a fifth of a second, lands on the starting chair; most other moments miss (measured
# with a model of the game's swing and flight).
PIVOT_DX = 352
PIVOT_Y = 3680
PLAYER_W, PLAYER_H = 64, 160  # the figure: its bottom centre is the pivot
PIVOTS = [(STACK_X - PIVOT_DX, PIVOT_Y), (STACK_X + PIVOT_DX, PIVOT_Y)]

# The coin spins centred over the chasm between the players, at their height.
COIN_FRAME = 128
COIN_CENTRE = (STACK_X, PIVOT_Y)

# Trees stand on the two cliffs; a frame's trunk foot is at (64, 188), set on the grass at 4006.
TREE_W, TREE_H = 128, 192
TREE_FEET = [(80, 4006), (1840, 4006)]

# Cloud spawn points. Clouds appear at the point's y or up to 199 px above it, and leave the
# pool again at x >= 2080 or x <= -128: points that blow right start just left of the view,
# points that blow left just right of it. The sheet has six rows; a point draws row
# (rand() % MinSprite) + (rand() % |MaxSprite - MinSprite|): 3 and 7 give rows 0-5 (all),
# 2 and 4 rows 0-2 (the small, far clouds), used low in the sky.
CLOUD_SPAWNS = [
    # x, y, direction, pool size, min sprite, max sprite
    (-120, 3640, 1, 3, 3, 7),
    (2000, 3600, -1, 3, 3, 7),
    (-120, 3800, 1, 2, 2, 4),
    (2000, 3840, -1, 2, 2, 4),
]

TILESET_COLUMNS = 32


# --- Painting and slicing ------------------------------------------------------------------------

def render(svg, png):
    subprocess.run(["rsvg-convert", "--format", "png", "--output", png, svg], check=True)
    image = pngio.read_png(png)
    if (image.width, image.height) != (MAP_WIDTH * TILE, PAINT_ROWS * TILE):
        sys.exit("%s renders at %dx%d, expected %dx%d" % (svg, image.width, image.height,
                                                         MAP_WIDTH * TILE, PAINT_ROWS * TILE))
    return image


def slice_tiles(image):
    """Returns (tile images in first-met order, layer data with local ids + 1, 0 = empty)."""
    tiles = []
    index = {}
    data = [0] * (MAP_WIDTH * MAP_HEIGHT)
    for row in range(PAINT_ROWS):
        for col in range(MAP_WIDTH):
            tile = image.crop(col * TILE, row * TILE, TILE, TILE)
            if tile.is_transparent():
                continue
            key = bytes(tile.data)
            if key not in index:
                index[key] = len(tiles)
                tiles.append(tile)
            data[(FIRST_ROW + row) * MAP_WIDTH + col] = index[key] + 1
    return tiles, data


def tileset_image(tiles):
    rows = (len(tiles) + TILESET_COLUMNS - 1) // TILESET_COLUMNS
    sheet = pngio.Image(TILESET_COLUMNS * TILE, rows * TILE)
    for i, tile in enumerate(tiles):
        sheet.paste(tile, (i % TILESET_COLUMNS) * TILE, (i // TILESET_COLUMNS) * TILE)
    return sheet


# --- The map ---------------------------------------------------------------------------------------

# What the level picker calls it.
LEVEL_NAME = "The Chasm"


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def image(name):
    """An image of assets/ as the level, one folder down in assets/levels/, names it."""
    return "../" + name


def obj(name, kind, x, y, width=0, height=0, properties=None, point=False):
    o = {"name": name, "type": kind, "x": x, "y": y, "width": width, "height": height,
         "rotation": 0, "visible": True}
    if point:
        o["point"] = True
    if properties:
        o["properties"] = sorted(properties, key=lambda p: p["name"])
    return o


def decoration_objects():
    objects = []
    for i, (fx, fy) in enumerate(TREE_FEET):
        objects.append(obj("Tree%d" % (i + 1), "Tree", fx - 64, fy - 188, TREE_W, TREE_H, [
            prop("Texture", "string", image("tree.png")),
            prop("FrameWidth", "int", TREE_W),
            prop("FrameHeight", "int", TREE_H),
            prop("NumFrames", "int", 8),
            prop("FrameRate", "int", 5),
        ]))
    # The spawner gathers every "CloudSpawn" point of its own layer.
    objects.append(obj("CloudSpawner", "CloudSpawner", 960, 3500, point=True, properties=[
        prop("Texture", "string", image("clouds.png")),
    ]))
    for x, y, direction, pool, low, high in CLOUD_SPAWNS:
        objects.append(obj("CloudSpawn", "CloudSpawn", x, y, point=True, properties=[
            prop("Direction", "int", direction),
            prop("PoolSize", "int", pool),
            prop("MinSprite", "int", low),
            prop("MaxSprite", "int", high),
        ]))
    return objects


def gameplay_objects():
    objects = [obj("StartingChair", "StartingChair", STARTING_CHAIR[0], STARTING_CHAIR[1],
                   CHAIR_W, CHAIR_H, [prop("Texture", "string", image("empty_chair.png"))])]
    for index, (px, py) in enumerate(PIVOTS):
        # The object's rectangle is the figure's sprite; its bottom centre becomes the pivot.
        objects.append(obj("Player%d" % (index + 1), "Player", px - PLAYER_W // 2, py - PLAYER_H,
                           PLAYER_W, PLAYER_H, [
                               prop("PlayerIdx", "int", index),
                               prop("Texture", "string", image("player%d.png" % (index + 1))),
                               prop("ChairTexture", "string", image("chairs.png")),
                           ]))
    objects.append(obj("Coin", "SpriteAnimation", COIN_CENTRE[0] - COIN_FRAME // 2,
                       COIN_CENTRE[1] - COIN_FRAME // 2, COIN_FRAME, COIN_FRAME, [
                           prop("Texture", "string", image("coin.png")),
                           prop("FrameWidth", "int", COIN_FRAME),
                           prop("FrameHeight", "int", COIN_FRAME),
                           prop("NumFrames", "int", 16),
                           prop("FrameRate", "int", 20),
                           prop("ChairFrame", "int", 0),
                           prop("CloudFrame", "int", 8),
                       ]))
    objects.append(obj("CameraFocus", "CameraFocus", CAMERA_FOCUS[0], CAMERA_FOCUS[1], point=True))
    return objects


def tile_layer(layer_id, name, data):
    return {"id": layer_id, "name": name, "type": "tilelayer", "width": MAP_WIDTH,
            "height": MAP_HEIGHT, "x": 0, "y": 0, "opacity": 1, "visible": True, "data": data}


def object_layer(layer_id, name, objects, first_id):
    for i, o in enumerate(objects):
        o["id"] = first_id + i
    return {"id": layer_id, "name": name, "type": "objectgroup", "draworder": "topdown",
            "x": 0, "y": 0, "opacity": 1, "visible": True, "objects": objects}


def tileset(firstgid, name, image_name, sheet):
    return {"firstgid": firstgid, "name": name, "image": image_name,
            "imagewidth": sheet.width, "imageheight": sheet.height,
            "tilewidth": TILE, "tileheight": TILE, "margin": 0, "spacing": 0,
            # Tiled counts every cell of the image, the empty ones at the end included.
            "tilecount": (sheet.width // TILE) * (sheet.height // TILE),
            "columns": sheet.width // TILE}


# --- Tiled's own JSON layout -------------------------------------------------------------------

def _scalar(value):
    if value is True:
        return "true"
    if value is False:
        return "false"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, str):
        out = value.replace("\\", "\\\\").replace('"', '\\"').replace("/", "\\/")
        return '"%s"' % out
    raise TypeError(value)


def _value(value, indent):
    if isinstance(value, dict):
        return _object(value, indent, first_inline=False)
    if isinstance(value, list):
        if value and isinstance(value[0], dict):
            pad = " " * (indent - 1 + 8)
            items = [pad + _object(item, indent - 1 + 8, first_inline=False) for item in value]
            return "[\n" + ", \n".join(items) + "]"
        return "[" + ", ".join(_scalar(v) for v in value) + "]"
    return _scalar(value)


def _object(value, indent, first_inline):
    """Tiled writes keys sorted, one per line, one space deeper than the brace."""
    members = ['"%s":%s' % (key, _value(value[key], indent + 1)) for key in sorted(value)]
    pad = " " * (indent + 1)
    if first_inline:
        return "{ " + (",\n" + pad).join(members) + "\n" + " " * indent + "}"
    return "{\n" + pad + (",\n" + pad).join(members) + "\n" + " " * indent + "}"


def tiled_json(value):
    return _object(value, 0, first_inline=True)


# --- Main ------------------------------------------------------------------------------------------

def main():
    with tempfile.TemporaryDirectory() as tmp:
        background = render(os.path.join(ART, "level_background.svg"), os.path.join(tmp, "bg.png"))
        platforms = render(os.path.join(ART, "level_platforms.svg"), os.path.join(tmp, "pl.png"))

    bg_tiles, bg_data = slice_tiles(background)
    pl_tiles, pl_data = slice_tiles(platforms)
    bg_sheet = tileset_image(bg_tiles)
    pl_sheet = tileset_image(pl_tiles)
    pngio.write_png(os.path.join(ASSETS, "background.png"), bg_sheet)
    pngio.write_png(os.path.join(ASSETS, "platforms.png"), pl_sheet)

    bg_set = tileset(1, "background", image("background.png"), bg_sheet)
    pl_set = tileset(1 + bg_set["tilecount"], "platforms", image("platforms.png"), pl_sheet)
    pl_data = [gid + pl_set["firstgid"] - 1 if gid else 0 for gid in pl_data]

    decoration = decoration_objects()
    gameplay = gameplay_objects()
    layers = [
        tile_layer(1, "Background", bg_data),
        tile_layer(2, "Platforms", pl_data),
        # Sprites are filed under their layer's name; "Decoration" is drawn in front of the
        # platforms and behind "Objects", where the players, chairs and coin are.
        object_layer(3, "Decoration", decoration, 1),
        object_layer(4, "Objects", gameplay, 1 + len(decoration)),
    ]
    level = {
        "compressionlevel": -1, "height": MAP_HEIGHT, "width": MAP_WIDTH, "infinite": False,
        "layers": layers, "nextlayerid": len(layers) + 1,
        "nextobjectid": 1 + len(decoration) + len(gameplay),
        "orientation": "orthogonal", "properties": [prop("name", "string", LEVEL_NAME)],
        "renderorder": "right-down", "tiledversion": "1.8.2",
        "tilewidth": TILE, "tileheight": TILE, "tilesets": [bg_set, pl_set], "type": "map",
        "version": "1.8",
    }
    with open(os.path.join(ASSETS, "levels", "game_tilemap.tmj"), "w", encoding="utf-8", newline="\n") as f:
        # Tiled ends the file without a line feed; so do we, to stay byte for byte the same.
        f.write(tiled_json(level))
    print("background: %d tiles, platforms: %d tiles" % (len(bg_tiles), len(pl_tiles)))


if __name__ == "__main__":
    main()
