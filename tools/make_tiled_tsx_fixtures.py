#!/usr/bin/env python3
"""Writes the XML tileset (.tsx) fixtures in tests/data/tiled/tsx/ with Debian's Tiled 1.8.

- background.tsx, platforms.tsx and game_tilemap.tmj: the game's level with its two embedded
  tilesets made external .tsx files, all three written by Tiled.
- sets/features.tsx (tile offset, tileset and per-tile types and properties of every kind Tiled 1.8
  reads back) and sets/collection.tsx (an image collection), each with the JSON tileset Tiled exports
  from it beside it (.tsj), and the maps features_tsx.tmj and features_tsj.tmj naming one or the
  other, so that both forms can be compared.

Needs the tiled command (QT_QPA_PLATFORM=offscreen, no display). Run from anywhere; the output is
committed so that the tests do not need Tiled.
"""
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

from fixture_files import png

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "data" / "tiled" / "tsx"
LEVEL = ROOT / "assets" / "levels" / "game_tilemap.tmj"


def tiled(*arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["tiled", *map(str, arguments)], check=True, env=environment, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(value, indent=1, sort_keys=True) + "\n")


def external_level(work):
    """The level with each embedded tileset saved by Tiled as a .tsx beside it."""
    level = json.loads(LEVEL.read_text())
    # One folder down, as in assets/, so that the images the level names from its folder are there.
    folder = work / "levels"
    folder.mkdir()
    for index, tileset in enumerate(level["tilesets"]):
        name = tileset["name"]
        content = {key: value for key, value in tileset.items() if key != "firstgid"}
        content.update({"type": "tileset", "version": level["version"], "tiledversion": level["tiledversion"]})
        # Tiled counts the tiles from the image, so the image must be there.
        image = folder / tileset["image"]
        if not image.exists():
            image.symlink_to(LEVEL.parent / tileset["image"])
        write_json(folder / (name + ".tsj"), content)
        tiled("--export-tileset", "tsx", folder / (name + ".tsj"), folder / (name + ".tsx"))
        level["tilesets"][index] = {"firstgid": tileset["firstgid"], "source": name + ".tsx"}
        shutil.copy(folder / (name + ".tsx"), OUT / (name + ".tsx"))
    write_json(folder / "level.tmj", level)
    tiled("--export-map", "json", folder / "level.tmj", folder / "game_tilemap.tmj")
    shutil.copy(folder / "game_tilemap.tmj", OUT / "game_tilemap.tmj")


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


FEATURES = {
    "type": "tileset", "name": "features", "tilewidth": 16, "tileheight": 16, "margin": 0, "spacing": 0,
    "columns": 2, "image": "../images/features.png", "imagewidth": 32, "imageheight": 32,
    "tileoffset": {"x": 3, "y": -5},
    "properties": [prop("Layer", "string", "Decoration"), prop("Note", "string", "two\nlines & <more>")],
    "tiles": [
        {"id": 1, "type": "Spike", "properties": [
            prop("Damage", "float", 2.5), prop("Tint", "color", "#ff00ff00"), prop("Sound", "file", "hit.wav"),
            prop("Target", "object", 3), prop("Deadly", "bool", True), prop("Hits", "int", -7)]},
        {"id": 3, "type": "Coin"},
    ],
}

COLLECTION = {
    "type": "tileset", "name": "collection", "tilewidth": 48, "tileheight": 32, "margin": 0, "spacing": 0,
    "columns": 0, "tilecount": 2, "tileoffset": {"x": 0, "y": 8},
    "tiles": [
        {"id": 0, "image": "../images/crate.png", "imagewidth": 32, "imageheight": 32, "type": "Crate"},
        {"id": 1, "image": "../images/barrel.png", "imagewidth": 48, "imageheight": 16,
         "properties": [prop("Rolls", "bool", True)]},
    ],
}


def feature_tilesets(work):
    """Each feature tileset written as .tsx by Tiled, and exported by Tiled from that .tsx to JSON."""
    images = OUT / "images"
    png(images / "features.png", 32, 32, 16, 16, [(250, 160, 30), (30, 160, 250), (90, 200, 90), (200, 90, 200)])
    png(images / "crate.png", 32, 32, 32, 32, [(150, 100, 50)])
    png(images / "barrel.png", 48, 16, 16, 16, [(120, 60, 30)])
    (work / "images").symlink_to(images)
    (work / "sets").mkdir()
    for tileset in [FEATURES, COLLECTION]:
        name = tileset["name"]
        write_json(work / "sets" / (name + ".source.tsj"), tileset)
        tiled("--export-tileset", "tsx", work / "sets" / (name + ".source.tsj"), work / "sets" / (name + ".tsx"))
        tiled("--export-tileset", "json", work / "sets" / (name + ".tsx"), work / "sets" / (name + ".tsj"))
        for extension in [".tsx", ".tsj"]:
            (OUT / "sets").mkdir(parents=True, exist_ok=True)
            shutil.copy(work / "sets" / (name + extension), OUT / "sets" / (name + extension))

    for extension in ["tsx", "tsj"]:
        write_json(OUT / ("features_" + extension + ".tmj"), {
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "right-down", "infinite": False, "width": 2, "height": 1, "tilewidth": 16,
            "tileheight": 16, "nextlayerid": 2, "nextobjectid": 1, "compressionlevel": -1,
            "layers": [{"type": "tilelayer", "id": 1, "name": "Ground", "x": 0, "y": 0, "width": 2, "height": 1,
                        "opacity": 1, "visible": True, "data": [2, 5]}],
            "tilesets": [{"firstgid": 1, "source": "sets/features." + extension},
                         {"firstgid": 5, "source": "sets/collection." + extension}],
        })


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        external_level(pathlib.Path(folder))
    with tempfile.TemporaryDirectory() as folder:
        feature_tilesets(pathlib.Path(folder))


if __name__ == "__main__":
    main()
