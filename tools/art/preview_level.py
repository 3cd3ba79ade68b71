#!/usr/bin/env python3
"""Draws what the camera shows of the level, as a 1920 x 1080 PNG, from the map and the sprites.

Not part of the game: a check of the art and the map together, without building the game.
It reads assets/levels/game_tilemap.tmj as the game would (tile layers, object positions and sizes,
texture properties) and adds a moment of play on top: player 1 mid-swing with a chair, player 2
hanging, a few chairs on the stack, one chair in flight, and some clouds; or, with "toss", the
opening coin toss. Needs ImageMagick's convert.

Usage: preview_level.py OUTPUT.png [play|toss]
"""

import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
ASSETS = os.path.join(ROOT, "assets")
sys.path.insert(0, HERE)
import pngio  # noqa: E402

VIEW_X, VIEW_Y, VIEW_W, VIEW_H = 0, 3445, 1920, 1080


def tile_layer_image(level, layer, sheets):
    """The layer's tiles inside the view, pasted (each cell holds at most one tile)."""
    tile = level["tilewidth"]
    out = pngio.Image(VIEW_W, VIEW_H + 2 * tile)
    top_row = VIEW_Y // tile
    for row in range(top_row, min(level["height"], (VIEW_Y + VIEW_H) // tile + 1)):
        for col in range(layer["width"]):
            gid = layer["data"][row * layer["width"] + col]
            if not gid:
                continue
            tileset, sheet = next((ts, sh) for ts, sh in sheets
                                  if ts["firstgid"] <= gid < ts["firstgid"] + ts["tilecount"])
            local = gid - tileset["firstgid"]
            columns = sheet.width // tile
            piece = sheet.crop((local % columns) * tile, (local // columns) * tile, tile, tile)
            out.paste(piece, col * tile, (row - top_row) * tile)
    return out.crop(0, VIEW_Y - top_row * tile, VIEW_W, VIEW_H)


def place(texture, rect, origin, position, rotation, output):
    """One sprite as SFML draws it: rect of the texture, origin, world position, rotation."""
    left, top, width, height = rect
    x, y = position[0] - VIEW_X, position[1] - VIEW_Y
    subprocess.run(["convert", os.path.join(ASSETS, texture), "-crop",
                    "%dx%d+%d+%d" % (width, height, left, top), "+repage",
                    "-background", "none", "-virtual-pixel", "transparent",
                    "-define", "distort:viewport=%dx%d+0+0" % (VIEW_W, VIEW_H),
                    "-distort", "SRT", "%g,%g 1 %g %g,%g" % (origin[0], origin[1], rotation, x, y),
                    output], check=True)


def props(o):
    return {p["name"]: p["value"] for p in o.get("properties", [])}


def main():
    output = sys.argv[1]
    scene = sys.argv[2] if len(sys.argv) > 2 else "play"
    with open(os.path.join(ASSETS, "levels", "game_tilemap.tmj"), encoding="utf-8") as f:
        level = json.load(f)
    sheets = [(ts, pngio.read_png(os.path.join(ASSETS, ts["image"]))) for ts in level["tilesets"]]
    objects = {o["name"]: (o, layer["name"]) for layer in level["layers"]
               if layer["type"] == "objectgroup" for o in layer["objects"]}

    with tempfile.TemporaryDirectory() as tmp:
        layers = []
        for layer in level["layers"]:
            if layer["type"] == "tilelayer":
                path = os.path.join(tmp, "%s.png" % layer["name"])
                pngio.write_png(path, tile_layer_image(level, layer, sheets))
                layers.append(path)

        def sprite(*args):
            path = os.path.join(tmp, "s%03d.png" % len(layers))
            place(*args, path)
            layers.append(path)

        # Decoration: trees (frame 2 of their sway) and clouds.
        for name, (o, _) in objects.items():
            if o["type"] == "Tree":
                p = props(o)
                sprite(p["Texture"], (0, 2 * p["FrameHeight"], p["FrameWidth"], p["FrameHeight"]),
                       (0, 0), (o["x"], o["y"]), 0)
        clouds = props(objects["CloudSpawner"][0])["Texture"]
        for row, x, y in ((4, 140, 3520), (0, 520, 3700), (3, 1180, 3480), (1, 1620, 3760),
                          (5, 1750, 3470), (2, 820, 3560)):
            sprite(clouds, (0, row * 64, 96, 64), (0, 0), (x, y), 0)

        start, _ = objects["StartingChair"]
        sprite("empty_chair.png", (0, 0, 32, 64), (0, 0), (start["x"], start["y"]), 0)
        players = []
        for name in ("Player1", "Player2"):
            o, _ = objects[name]
            p = props(o)
            pivot = (o["x"] + o["width"] // 2, o["y"] + o["height"])
            players.append((o, p, pivot))

        if scene == "toss":
            o, _ = objects["Coin"]
            p = props(o)
            sprite(p["Texture"], (0, 2 * p["FrameHeight"], p["FrameWidth"], p["FrameHeight"]),
                   (0, 0), (o["x"], o["y"]), 0)
        else:
            chairs = players[0][1]["ChairTexture"]
            # The stack: chairs of both players on the starting chair, a little askew.
            for column, row, x, y, angle in ((0, 1, 974, 3936, 183), (32, 3, 982, 3880, 4),
                                             (0, 0, 970, 3822, 176)):
                sprite(chairs, (column, row * 64, 32, 64), (16, 64), (x, y), angle)
            # Player 2 hangs still; player 1 swings, its chair at the same angle.
            for (o, p, pivot), angle, chair in ((players[0], 218, (0, 128)),
                                                (players[1], 180, None)):
                sprite(p["Texture"], (0, 0, o["width"], o["height"]),
                       (o["width"] // 2, o["height"]), pivot, angle)
                if chair:
                    sprite(chairs, (chair[0], chair[1], 32, 64), (16, 224), pivot, angle)
            # A chair in flight, released earlier by player 2.
            pivot = players[1][2]
            sprite(chairs, (32, 64, 32, 64), (16, 224), (pivot[0] - 430, pivot[1] + 90), 150)

        cmd = ["convert", layers[0]]
        for path in layers[1:]:
            cmd += [path, "-composite"]
        subprocess.run(cmd + ["-alpha", "off", output], check=True)


if __name__ == "__main__":
    main()
