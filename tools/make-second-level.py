#!/usr/bin/env python3
"""Writes the second level, assets/levels/the_gorge.tmx, saved by Tiled (Debian's tiled package) as
Tiled saves a new map: in XML.

It is the first level (assets/levels/game_tilemap.tmj, see make-level.py) rebuilt from the same
tiles and objects, laid out to play otherwise: the swings stand 96 px further apart each and their
bar hangs 64 px lower, so a throw flies further and lower; the pillar's cap is three tiles wide
instead of five; the trees stand inside the swings and the clouds drift at other heights.

Needs the tiled command (QT_QPA_PLATFORM=offscreen, no display). Run from anywhere.
"""
import copy
import json
import os
import pathlib
import subprocess

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = ROOT / "assets" / "levels"
FIRST = LEVELS / "game_tilemap.tmj"
OUT = LEVELS / "the_gorge.tmx"

TILE = 32
NAME = "The Gorge"
# The swing frames: their columns and the rows from the bar down to the cliff they stand on.
LEFT_SWING = range(6, 20)
RIGHT_SWING = range(41, 55)
SWING_ROWS = range(113, 124)
APART = 3  # columns each swing moves outward
LOWER = 2  # rows the bar comes down; the legs lose as much
PILLAR_CAP_ROWS = range(124, 127)
PILLAR_CAP = range(28, 33)
TREES_X = [224, 1568]
CLOUD_HEIGHTS = [3560, 3700, 3760, 3880]


def cell(data, width, column, row):
    return data[row * width + column]


def rebuilt_platforms(layer):
    width = layer["width"]
    old = layer["data"]
    data = list(old)

    def put(column, row, gid):
        data[row * width + column] = gid

    for columns, shift in [(LEFT_SWING, -APART), (RIGHT_SWING, APART)]:
        for row in SWING_ROWS:
            for column in columns:
                put(column, row, 0)
        for row in SWING_ROWS:
            # The top rows come down; the last rows of leg stay where the cliff is.
            source = row - LOWER if row - LOWER >= SWING_ROWS.start else None
            if row >= SWING_ROWS.stop - 1:
                source = row
            for column in columns:
                gid = cell(old, width, column, source) if source is not None else 0
                if gid:
                    put(column + shift, row, gid)
    # The legs' feet stand in the cliff's top row: they trade places with the grass they move onto.
    feet_row = SWING_ROWS.stop
    for columns, shift in [(LEFT_SWING, -APART), (RIGHT_SWING, APART)]:
        for column in [column for column in columns if cell(old, width, column, SWING_ROWS.stop - 1)]:
            put(column + shift, feet_row, cell(old, width, column, feet_row))
            put(column, feet_row, cell(old, width, column + shift, feet_row))
    # The pillar's cap: its two edges close in around its middle.
    left, middle, right = PILLAR_CAP.start, (PILLAR_CAP.start + PILLAR_CAP.stop - 1) // 2, PILLAR_CAP.stop - 1
    for row in PILLAR_CAP_ROWS:
        edges = [cell(old, width, left, row), cell(old, width, middle, row), cell(old, width, right, row)]
        for column in PILLAR_CAP:
            put(column, row, 0)
        for offset, gid in zip((-1, 0, 1), edges):
            put(middle + offset, row, gid)
    layer["data"] = data


def moved_objects(layer):
    for obj in layer.get("objects", []):
        if obj["type"] == "Player":
            outward = -1 if obj["name"] == "Player1" else 1
            obj["x"] += outward * APART * TILE
            obj["y"] += LOWER * TILE
        elif obj["type"] == "SpriteAnimation":
            obj["y"] += LOWER * TILE
        elif obj["type"] == "Tree":
            obj["x"] = TREES_X[0] if obj["name"] == "Tree1" else TREES_X[1]
    spawns = [obj for obj in layer.get("objects", []) if obj["type"] == "CloudSpawn"]
    for obj, height in zip(spawns, CLOUD_HEIGHTS):
        obj["y"] = height


def main():
    level = json.loads(FIRST.read_text())
    level = copy.deepcopy(level)
    level["properties"] = [{"name": "name", "type": "string", "value": NAME}]
    for layer in level["layers"]:
        if layer["name"] == "Platforms":
            rebuilt_platforms(layer)
        moved_objects(layer)
    source = LEVELS / "the_gorge.source.tmj"
    source.write_text(json.dumps(level, indent=1))
    try:
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run(["tiled", "--export-map", "tmx", str(source), str(OUT)], check=True, env=environment,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        source.unlink()


if __name__ == "__main__":
    main()
