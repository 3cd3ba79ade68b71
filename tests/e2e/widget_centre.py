#!/usr/bin/python3
"""Prints the window-pixel centre of a widget in a form file: its own position and size plus the
positions of the panels around it. Only plain numbers are understood, which our forms use."""
import re
import sys


def main():
    form_path, wanted = sys.argv[1], sys.argv[2]
    text = re.sub(r"/\*.*?\*/|//[^\n]*", "", open(form_path).read(), flags=re.S)
    stack = []  # (name, x, y) of the open sections
    for token in re.finditer(r"([\w.]+)\s*\{|\}|(Position|Size)\s*=\s*\(([-\d.]+),\s*([-\d.]+)\)", text):
        if token.group(1):
            stack.append([token.group(1).split(".")[-1], 0.0, 0.0, 0.0, 0.0])
        elif token.group(0) == "}":
            name, x, y, w, h = stack.pop()
            if name == wanted:
                offset_x = sum(section[1] for section in stack)
                offset_y = sum(section[2] for section in stack)
                print(int(offset_x + x + w / 2), int(offset_y + y + h / 2))
                return
        elif stack:
            index = 1 if token.group(2) == "Position" else 3
            stack[-1][index] = float(token.group(3))
            stack[-1][index + 1] = float(token.group(4))
    sys.exit("no widget named " + wanted)


if __name__ == "__main__":
    main()
