#!/usr/bin/env python3
"""Writes the object template fixtures in tests/data/tiled/templates/.

game_level.tmj is the game's level (assets/levels/game_tilemap.tmj) with its players, starting chair and
trees placed as instances of templates in objects/ (.tj and .tx), each instance writing only what it
changes, as Tiled saves them; read, it must give the same layers and objects as the shipped level.
tile_objects.tmj holds tile objects from templates whose tileset the map holds (the gid is
renumbered) and one whose tileset it lacks (the tileset joins the map), and instances that override
fields and properties. Run from anywhere; the output is deterministic.
"""
import copy
import json
import pathlib
import re

from fixture_files import png

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "data" / "tiled" / "templates"


def write_json(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(value, indent=1, sort_keys=True)
    # Tile data on one line, as Tiled writes it.
    text = re.sub(r'"data": \[[^\]]*\]', lambda m: '"data": ' + json.dumps(json.loads(m.group(0)[8:])), text)
    path.write_text(text + "\n")


def xml_value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    return str(value)


def write_tx(path, template):
    """The XML form of a template given as the dict a .tj holds."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<template>"]
    tileset = template.get("tileset")
    if tileset:
        lines.append(f' <tileset firstgid="{tileset["firstgid"]}" source="{tileset["source"]}"/>')
    obj = template["object"]
    attributes = ""
    for key in ["name", "type", "gid", "width", "height", "rotation"]:
        if key in obj:
            attributes += f' {key}="{obj[key]}"'
    if obj.get("visible") is False:
        attributes += ' visible="0"'
    properties = obj.get("properties", [])
    if not properties:
        lines.append(f" <object{attributes}/>")
    else:
        lines.append(f" <object{attributes}>")
        lines.append("  <properties>")
        for prop in properties:
            kind = "" if prop["type"] == "string" else f' type="{prop["type"]}"'
            lines.append(f'   <property name="{prop["name"]}"{kind} value="{xml_value(prop["value"])}"/>')
        lines.append("  </properties>")
        lines.append(" </object>")
    lines.append("</template>")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n")


def template_of(obj, name):
    """The template Tiled saves from a placed object: everything but its id and place."""
    fields = {k: v for k, v in obj.items() if k not in ("id", "x", "y")}
    fields["name"] = name
    return {"object": fields, "type": "template"}


def instance(obj, template_path, template):
    """What Tiled writes for an instance: id, template, place and the fields that differ."""
    result = {"id": obj["id"], "template": template_path, "x": obj["x"], "y": obj["y"]}
    base = template["object"]
    for key, value in obj.items():
        if key in ("id", "x", "y", "properties"):
            continue
        if base.get(key) != value:
            result[key] = value
    base_properties = {p["name"]: p for p in base.get("properties", [])}
    changed = [p for p in obj.get("properties", []) if base_properties.get(p["name"]) != p]
    if changed:
        result["properties"] = changed
    return result


def game_level():
    level = json.loads((ROOT / "assets" / "levels" / "game_tilemap.tmj").read_text())
    objects = {o["name"]: o for layer in level["layers"] for o in layer.get("objects", [])}
    templates = {
        "objects/player.tj": template_of(objects["Player1"], "Player"),
        "objects/chair.tj": template_of(objects["StartingChair"], "StartingChair"),
        "objects/tree.tx": template_of(objects["Tree1"], "Tree"),
    }
    uses = {"Player1": "objects/player.tj", "Player2": "objects/player.tj",
            "StartingChair": "objects/chair.tj", "Tree1": "objects/tree.tx", "Tree2": "objects/tree.tx"}
    result = copy.deepcopy(level)
    for layer in result["layers"]:
        for i, obj in enumerate(layer.get("objects", [])):
            if obj["name"] in uses:
                path = uses[obj["name"]]
                layer["objects"][i] = instance(obj, path, templates[path])
    for path, template in templates.items():
        if path.endswith(".tx"):
            write_tx(OUT / path, template)
        else:
            write_json(OUT / path, template)
    write_json(OUT / "game_level.tmj", result)


def tile_objects():
    png(OUT / "blocks.png", 64, 64, 32, 32, [(200, 60, 60), (60, 200, 60), (60, 60, 200), (200, 200, 60)])
    png(OUT / "props.png", 64, 32, 32, 32, [(250, 160, 30), (30, 160, 250)])
    png(OUT / "moss.png", 96, 32, 32, 32, [(40, 120, 40), (80, 160, 80), (120, 200, 120)])
    write_json(OUT / "sets" / "props.tsj", {
        "columns": 2, "image": "../props.png", "imageheight": 32, "imagewidth": 64, "margin": 0, "name": "props",
        "spacing": 0, "tilecount": 2, "tileheight": 32, "tilewidth": 32, "type": "tileset",
        "properties": [{"name": "Layer", "type": "string", "value": "Decoration"}]})
    # A tileset only a template names, next to that template.
    write_json(OUT / "objects" / "lamps" / "moss.tsj", {
        "columns": 3, "image": "../../moss.png", "imageheight": 32, "imagewidth": 96, "margin": 0, "name": "moss",
        "spacing": 0, "tilecount": 3, "tileheight": 32, "tilewidth": 32, "type": "tileset"})

    # An XML tileset only an XML template names.
    (OUT / "objects" / "lamps" / "glow.tsx").write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<tileset version="1.8" tiledversion="1.8.2" name="glow" tilewidth="32" tileheight="32" tilecount="2"'
        ' columns="2">\n <image source="../../props.png" width="64" height="32"/>\n</tileset>\n')

    crate = {"type": "template", "tileset": {"firstgid": 1, "source": "../sets/props.tsj"},
             "object": {"gid": 2, "height": 32, "name": "Crate", "rotation": 0, "type": "Prop", "visible": True,
                        "width": 32,
                        "properties": [{"name": "Weight", "type": "int", "value": 10},
                                       {"name": "Colour", "type": "color", "value": "#ff804020"}]}}
    lamp = {"type": "template", "tileset": {"firstgid": 1, "source": "../sets/props.tsj"},
            "object": {"gid": 2147483649, "height": 32, "name": "Lamp", "rotation": 0, "type": "Prop",
                       "visible": True, "width": 32,
                       "properties": [{"name": "Bright", "type": "bool", "value": True},
                                      {"name": "Range", "type": "float", "value": 2.5}]}}
    moss = {"type": "template", "tileset": {"firstgid": 1, "source": "lamps/moss.tsj"},
            "object": {"gid": 3, "height": 32, "name": "Moss", "rotation": 0, "type": "Plant", "visible": True,
                       "width": 32}}
    sign = {"type": "template",
            "object": {"height": 48, "name": "Sign", "rotation": 10, "type": "Sign", "visible": True, "width": 64,
                       "properties": [{"name": "Text", "type": "string", "value": "Keep off"},
                                      {"name": "Size", "type": "int", "value": 12}]}}
    glow = {"type": "template", "tileset": {"firstgid": 1, "source": "lamps/glow.tsx"},
            "object": {"gid": 2, "height": 16, "name": "Glow", "rotation": 0, "type": "Light", "visible": True,
                       "width": 16}}
    write_json(OUT / "objects" / "crate.tj", crate)
    write_tx(OUT / "objects" / "glow.tx", glow)
    write_tx(OUT / "objects" / "lamp.tx", lamp)
    write_json(OUT / "objects" / "moss.tj", moss)
    write_tx(OUT / "objects" / "sign.tx", sign)

    objects = [
        {"id": 1, "template": "objects/crate.tj", "x": 32, "y": 64},
        {"id": 2, "template": "objects/crate.tj", "x": 64, "y": 64, "name": "HeavyCrate",
         "properties": [{"name": "Weight", "type": "int", "value": 50},
                        {"name": "Fragile", "type": "bool", "value": True}]},
        {"id": 3, "template": "objects/lamp.tx", "x": 96.5, "y": 32},
        # A tile the instance chooses counts in the map's own tilesets.
        {"id": 4, "template": "objects/lamp.tx", "x": 128, "y": 32, "gid": 3},
        {"id": 5, "template": "objects/moss.tj", "x": 0, "y": 96},
        {"id": 6, "template": "objects/moss.tj", "x": 32, "y": 96, "rotation": 90, "visible": False},
        {"id": 9, "template": "objects/glow.tx", "x": 64, "y": 128},
        {"id": 7, "template": "objects/sign.tx", "x": 10, "y": 20},
        {"id": 8, "template": "objects/sign.tx", "x": 30, "y": 40, "width": 96, "height": 24, "type": "BigSign",
         "properties": [{"name": "Text", "type": "string", "value": "Welcome"}]},
    ]
    level = {
        "compressionlevel": -1, "height": 4, "infinite": False, "nextlayerid": 3, "nextobjectid": 10,
        "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": 32,
        "tilewidth": 32, "type": "map", "version": "1.8", "width": 6,
        "layers": [
            {"data": [1, 2, 3, 4, 5, 6] + [0] * 18, "height": 4, "id": 1, "name": "Ground", "opacity": 1,
             "type": "tilelayer", "visible": True, "width": 6, "x": 0, "y": 0},
            {"draworder": "topdown", "id": 2, "name": "Things", "objects": objects, "opacity": 1,
             "type": "objectgroup", "visible": True, "x": 0, "y": 0},
        ],
        "tilesets": [
            {"columns": 2, "firstgid": 1, "image": "blocks.png", "imageheight": 64, "imagewidth": 64, "margin": 0,
             "name": "blocks", "spacing": 0, "tilecount": 4, "tileheight": 32, "tilewidth": 32},
            {"firstgid": 5, "source": "sets/props.tsj"},
        ],
    }
    write_json(OUT / "tile_objects.tmj", level)


def main():
    game_level()
    tile_objects()


if __name__ == "__main__":
    main()
