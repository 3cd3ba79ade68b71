#!/usr/bin/env python3
"""Fails on an #include of src/ that runs against the order of the layers.

    check-layering.py SRC_DIR

Every folder of SRC_DIR is one library. The leaves know nothing of the game; above them each
layer of the engine and the game may use the layers below it and any leaf, never one above it or
beside it. Prints one line per wrong include (file, line, the rule it breaks) and exits 1.
"""
import pathlib
import re
import sys

# What each leaf may use besides itself. base, the bytes and message texts every leaf shares,
# uses nothing.
LEAVES = {
    "base": set(),
    "core": {"base", "input"},
    "input": {"base"},
    "image": {"base"},
    "audio": {"base", "core"},
    "gui": {"base", "image"},
    "tiled": {"base"},
    "net": {"base"},
}

# The engine and the game, bottom first; layers of one rank stand beside each other.
RANKS = {
    "objects": 1,
    "render": 2,
    "physics": 2,
    "level": 3,
    "gameplay": 4,
    "ui": 5,
    "app": 6,
}

# The one arrow back: a state reaches the window and the widget root through its Game pointer.
STATE_MAY_INCLUDE = "app/Game.h"

# Libraries that must stay free of a third-party library, by the prefix of its includes.
FORBIDDEN_SYSTEM_INCLUDES = {"tiled": ("SFML/",)}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def rule_broken(layer, target):
    """Why `layer` may not include a header of `target`, or None when it may."""
    if target == layer:
        return None
    if layer in LEAVES:
        if target in LEAVES[layer]:
            return None
        if target in LEAVES:
            return f"{layer} is a leaf and may use only {sorted(LEAVES[layer] | {layer})}"
        return f"{layer} is a leaf and knows nothing of the game ({target})"
    if target in LEAVES:
        return None
    if target not in RANKS:
        return f"{target}/ is no library of src/"
    if RANKS[target] < RANKS[layer]:
        return None
    where = "above" if RANKS[target] > RANKS[layer] else "beside"
    return f"{layer} may not use {target} ({target} sits {where} {layer})"


def violations(src_dir):
    src_dir = pathlib.Path(src_dir)
    for path in sorted(src_dir.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(src_dir)
        layer = relative.parts[0]
        if layer not in LEAVES and layer not in RANKS:
            yield f"{relative}: {layer}/ is no library: add it to tools/check-layering.py"
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, header = match.groups()
            where = f"src/{relative.as_posix()}:{number}"
            if bracket == "<":
                for prefix in FORBIDDEN_SYSTEM_INCLUDES.get(layer, ()):
                    if header.startswith(prefix):
                        yield f'{where}: includes <{header}>: {layer} may not use {prefix.rstrip("/")}'
                continue
            if "/" not in header:
                yield f'{where}: includes "{header}": name the header from src/, as "{layer}/{header}"'
                continue
            target = header.split("/", 1)[0]
            if header == STATE_MAY_INCLUDE and path.stem.endswith("State") and layer in RANKS:
                continue
            reason = rule_broken(layer, target)
            if reason:
                yield f'{where}: includes "{header}": {reason}'


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    found = list(violations(argv[1]))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) run against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
