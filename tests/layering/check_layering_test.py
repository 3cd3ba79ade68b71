#!/usr/bin/env python3
"""The layering check refuses each kind of wrong-way include, naming file, line and rule, and lets
the right-way ones through."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check-layering.py"

# (name, file in src/, its text, the line the checker must print, or None when the include is fine)
CASES = [
    ("render_uses_app", "render/DebugDraw.cpp", '#include "render/DebugDraw.h"\n#include "app/Game.h"\n',
     'src/render/DebugDraw.cpp:2: includes "app/Game.h": render may not use app (app sits above render)'),
    ("physics_beside_render", "physics/Body.cpp", '#include "render/SpriteManager.h"\n',
     'src/physics/Body.cpp:1: includes "render/SpriteManager.h": physics may not use render (render sits beside physics)'),
    ("leaf_uses_game", "gui/Button.cpp", '#include <string>\n#include "objects/GameObject.h"\n',
     'src/gui/Button.cpp:2: includes "objects/GameObject.h": gui is a leaf and knows nothing of the game (objects)'),
    ("leaf_uses_other_leaf", "tiled/Map.cpp", '#include "gui/Color.h"\n',
     "src/tiled/Map.cpp:1: includes \"gui/Color.h\": tiled is a leaf and may use only ['base', 'tiled']"),
    ("tiled_uses_sfml", "tiled/Layer.h", '#include <SFML/System/Vector2.hpp>\n',
     "src/tiled/Layer.h:1: includes <SFML/System/Vector2.hpp>: tiled may not use SFML"),
    ("header_without_folder", "level/Loader.cpp", '#include "Loader.h"\n',
     'src/level/Loader.cpp:1: includes "Loader.h": name the header from src/, as "level/Loader.h"'),
    ("non_state_reaches_game", "gameplay/TurnManager.cpp", '#include "app/Game.h"\n',
     'src/gameplay/TurnManager.cpp:1: includes "app/Game.h": gameplay may not use app (app sits above gameplay)'),
    ("unknown_folder", "extras/Thing.cpp", "int x;\n",
     "extras/Thing.cpp: extras/ is no library: add it to tools/check-layering.py"),
    ("state_reaches_game", "ui/MenuState.cpp", '#include "app/Game.h"\n', None),
    ("game_uses_everything_below", "app/Game.cpp",
     '#include "ui/MenuState.h"\n#include "gameplay/MainState.h"\n#include "render/DebugDraw.h"\n#include "gui/Gui.h"\n', None),
    ("engine_uses_leaves", "render/TextureCache.cpp", '#include "image/ImageFile.h"\n#include "core/ProfileScope.h"\n', None),
    ("gui_uses_image", "gui/detail/SharedImage.cpp", '#include "image/PngReader.h"\n', None),
    ("leaves_share_base", "net/MessageCodec.cpp", '#include "base/ByteWriter.h"\n', None),
    ("base_uses_nothing", "base/ShortText.cpp", '#include "core/Report.h"\n',
     "src/base/ShortText.cpp:1: includes \"core/Report.h\": base is a leaf and may use only ['base']"),
    ("audio_reports_through_core", "audio/AudioDevice.cpp", '#include "core/Report.h"\n', None),
    ("settings_keep_the_key_bindings", "core/Settings.h", '#include "input/KeyBindings.h"\n', None),
    ("input_knows_no_settings", "input/KeyBindings.cpp", '#include "core/Settings.h"\n',
     "src/input/KeyBindings.cpp:1: includes \"core/Settings.h\": input is a leaf and may use only ['base', 'input']"),
    ("toolkit_stands_alone", "gui/Gui.cpp", '#include "core/Report.h"\n',
     "src/gui/Gui.cpp:1: includes \"core/Report.h\": gui is a leaf and may use only ['base', 'gui', 'image']"),
]


def run_checker(files):
    with tempfile.TemporaryDirectory() as folder:
        src = pathlib.Path(folder) / "src"
        for relative, text in files.items():
            path = src / relative
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        result = subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CheckLayeringTest(unittest.TestCase):
    def test_each_case(self):
        for name, relative, text, expected in CASES:
            with self.subTest(name):
                code, lines = run_checker({relative: text})
                if expected is None:
                    self.assertEqual((code, lines), (0, []))
                else:
                    self.assertEqual(code, 1)
                    self.assertIn(expected, lines)

    def test_every_wrong_include_of_a_tree_is_named(self):
        code, lines = run_checker({relative: text for _, relative, text, _ in CASES})
        self.assertEqual(code, 1)
        wrong = [expected for _, _, _, expected in CASES if expected is not None]
        self.assertEqual(sorted(lines[:-1]), sorted(wrong))
        self.assertEqual(lines[-1], f"{len(wrong)} include(s) run against the layers")


if __name__ == "__main__":
    unittest.main(verbosity=2)
