#!/usr/bin/env python3
"""Writes tests/data/tiled/tmx/: maps that Debian's Tiled 1.8 saved both as XML (.tmx) and as JSON
(.tmj) from one source, so that the reader can be held to reading both into the same map.

- game_tilemap: the shipped level.
- data_<format> and chunks_<format>: a finite map (data_array.tmj) and an infinite one
  (infinite_small.tmj) with their tile data in each format Tiled writes: csv, xml (<tile> elements),
  base64, base64_zlib, base64_gzip, base64_zstd. Tiled keeps the format of the file it reads.
- level: the reader's fixture map (group layers, properties, an external JSON tileset).
- templates_game_level, templates_tile_objects: maps of template instances (.tx and .tj).
- tsx_game_tilemap, tsx_features: maps naming .tsx tilesets, one of them an image collection.
- shapes: every object shape (rectangle, ellipse, point, polygon, polyline, text, tile), an image
  layer, and properties of every type, a class property too.
- isometric, staggered, hexagonal: small maps of the other orientations with their attributes.

Needs the tiled command (QT_QPA_PLATFORM=offscreen, no display) and zstd. The output is committed so
that the tests do not need Tiled.
"""
import base64
import gzip
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import zlib

from fixture_files import tile_data

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "tests" / "data" / "tiled"
OUT = DATA / "tmx"
# Hand-made sources live one folder below OUT while Tiled reads them, so that their paths hold.
SOURCES = OUT / "sources"

FORMATS = {
    "csv": ("csv", None),
    "xml": (None, None),
    "base64": ("base64", None),
    "base64_zlib": ("base64", "zlib"),
    "base64_gzip": ("base64", "gzip"),
    "base64_zstd": ("base64", "zstd"),
}


def tiled(*arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run(["tiled", *map(str, arguments)], check=True, env=environment, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def save_both(source, name):
    """Tiled saves source as OUT/name.tmx and OUT/name.tmj."""
    tiled("--export-map", "tmx", source, OUT / (name + ".tmx"))
    tiled("--export-map", "json", source, OUT / (name + ".tmj"))


def gids_of(body, encoding, compression):
    """The ids of a layer's or chunk's data as Tiled wrote it."""
    if encoding is None:
        return [int(match or 0) for match in re.findall(r'<tile(?: gid="(\d+)")?\s*/>', body)]
    if encoding == "csv":
        return [int(gid) for gid in body.replace("\n", "").split(",") if gid.strip()]
    raw = base64.b64decode(body.strip())
    if compression == "zlib":
        raw = zlib.decompress(raw)
    elif compression == "gzip":
        raw = gzip.decompress(raw)
    elif compression == "zstd":
        raw = subprocess.run(["zstd", "-d", "-q", "-c"], input=raw, stdout=subprocess.PIPE, check=True).stdout
    return list(struct.unpack("<%dI" % (len(raw) // 4), raw))


def cells(gids, encoding, compression, indent):
    if encoding is None:
        return "\n" + "".join('%s<tile gid="%d"/>\n' % (indent, gid) if gid else indent + "<tile/>\n"
                              for gid in gids) + indent[:-1]
    if encoding == "csv":
        return "\n" + ",".join(str(gid) for gid in gids) + "\n"
    return "\n" + indent + tile_data(gids, compression or "", "one_segment") + "\n" + indent[:-1]


def transcode(tmx, to):
    """The Tiled-written tmx with every layer's data in the format to."""
    encoding, compression = FORMATS[to]

    def data(match):
        attributes, body = match.group(1), match.group(2)
        old_encoding = re.search(r'encoding="(\w+)"', attributes)
        old_compression = re.search(r'compression="(\w+)"', attributes)
        old = (old_encoding.group(1) if old_encoding else None, old_compression.group(1) if old_compression else None)
        head = "<data"
        if encoding:
            head += ' encoding="%s"' % encoding
        if compression:
            head += ' compression="%s"' % compression
        if "<chunk" in body:
            def chunk(found):
                gids = gids_of(found.group(2), *old)
                return "<chunk%s>%s</chunk>" % (found.group(1), cells(gids, encoding, compression, "    "))
            return head + ">" + re.sub(r"<chunk([^>]*)>(.*?)</chunk>", chunk, body, flags=re.S) + "</data>"
        return head + ">" + cells(gids_of(body, *old), encoding, compression, "   ") + "</data>"

    return re.sub(r"<data([^>]*)>(.*?)</data>", data, tmx, flags=re.S)


def data_formats():
    for base, prefix in [("data_array.tmj", "data"), ("infinite_small.tmj", "chunks")]:
        written = SOURCES / (prefix + ".tmx")
        tiled("--export-map", "tmx", DATA / base, written)
        text = written.read_text()
        for name in FORMATS:
            source = SOURCES / ("%s_%s.tmx" % (prefix, name))
            source.write_text(transcode(text, name))
            save_both(source, "%s_%s" % (prefix, name))


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def shapes():
    def obj(object_id, name, kind, x, y, width=0, height=0, **extra):
        return dict({"id": object_id, "name": name, "type": kind, "x": x, "y": y, "width": width,
                     "height": height, "rotation": 0, "visible": True}, **extra)

    objects = [
        obj(1, "Box", "Crate", 10, 20, 32, 16, rotation=45),
        obj(2, "Round", "Lamp", 50, 60.5, 24, 24, ellipse=True),
        obj(3, "Spot", "CloudSpawn", 70, 80, point=True, properties=[prop("Direction", "int", -1)]),
        obj(4, "Shape", "Wall", 100, 100, polygon=[{"x": 0, "y": 0}, {"x": 32, "y": 8}, {"x": 0, "y": 16}]),
        obj(5, "Line", "Rope", 120, 40, polyline=[{"x": 0, "y": 0}, {"x": 10, "y": 30.5}]),
        obj(6, "Words", "Sign", 30, 90, 96, 20, text={"text": "Hello, <tiles> & \"you\"", "wrap": True}),
        obj(7, "Tile", "Prop", 64, 128, 32, 32, gid=2147483650, visible=False),
    ]
    properties = [
        prop("Count", "int", -42), prop("Ratio", "float", 0.125), prop("On", "bool", True),
        prop("Text", "string", "two\nlines & <more>"), prop("Tint", "color", "#ff336699"),
        prop("Picture", "file", "../terrain.png"), prop("Other", "object", 3),
        {"name": "Settings", "type": "class", "propertytype": "Settings", "value": {}},
    ]
    source = {
        "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": 4, "height": 3, "tilewidth": 32,
        "tileheight": 32, "nextlayerid": 5, "nextobjectid": 8, "compressionlevel": -1,
        "properties": properties,
        "layers": [
            {"type": "imagelayer", "id": 1, "name": "Sky", "image": "../../terrain.png", "x": 0, "y": 0,
             "opacity": 0.75, "visible": True, "properties": [prop("Far", "bool", True)]},
            {"type": "group", "id": 2, "name": "Things", "x": 0, "y": 0, "opacity": 1, "visible": True, "layers": [
                {"type": "objectgroup", "id": 3, "name": "Shapes", "draworder": "index", "x": 0, "y": 0,
                 "opacity": 1, "visible": True, "objects": objects, "properties": properties[:3]},
            ]},
            {"type": "tilelayer", "id": 4, "name": "Ground", "x": 0, "y": 0, "width": 4, "height": 3,
             "opacity": 1, "visible": False, "data": [1, 2, 3, 4, 0, 0, 0, 0, 5, 6, 7, 8]},
        ],
        "tilesets": [{"firstgid": 1, "name": "terrain", "image": "../../terrain.png", "imagewidth": 128,
                      "imageheight": 64, "tilewidth": 32, "tileheight": 32, "tilecount": 8, "columns": 4,
                      "margin": 0, "spacing": 0}],
    }
    path = SOURCES / "shapes.tmj"
    path.write_text(json.dumps(source, indent=1))
    save_both(path, "shapes")


def orientations():
    for name, extra in [
        ("isometric", {"orientation": "isometric", "tilewidth": 64, "tileheight": 32}),
        ("staggered", {"orientation": "staggered", "staggeraxis": "x", "staggerindex": "odd"}),
        ("hexagonal", {"orientation": "hexagonal", "staggeraxis": "y", "staggerindex": "even",
                       "hexsidelength": 12}),
    ]:
        source = dict({
            "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
            "renderorder": "left-up", "infinite": False, "width": 3, "height": 2, "tilewidth": 32,
            "tileheight": 32, "nextlayerid": 2, "nextobjectid": 1, "compressionlevel": -1,
            "layers": [{"type": "tilelayer", "id": 1, "name": "Ground", "x": 0, "y": 0, "width": 3, "height": 2,
                        "opacity": 1, "visible": True, "data": [1, 2, 3, 4, 5, 6]}],
            "tilesets": [{"firstgid": 1, "name": "terrain", "image": "../../terrain.png", "imagewidth": 128,
                          "imageheight": 64, "tilewidth": 32, "tileheight": 32, "tilecount": 8, "columns": 4,
                          "margin": 0, "spacing": 0}],
        }, **extra)
        path = SOURCES / (name + ".tmj")
        path.write_text(json.dumps(source, indent=1))
        save_both(path, name)


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    SOURCES.mkdir(parents=True)
    try:
        save_both(ROOT / "assets" / "levels" / "game_tilemap.tmj", "game_tilemap")
        save_both(DATA / "level.tmj", "level")
        save_both(DATA / "templates" / "game_level.tmj", "templates_game_level")
        save_both(DATA / "templates" / "tile_objects.tmj", "templates_tile_objects")
        save_both(DATA / "tsx" / "game_tilemap.tmj", "tsx_game_tilemap")
        save_both(DATA / "tsx" / "features_tsx.tmj", "tsx_features")
        data_formats()
        shapes()
        orientations()
    finally:
        shutil.rmtree(SOURCES)


if __name__ == "__main__":
    main()
