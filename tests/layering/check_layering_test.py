#!/usr/bin/env python3
"""The layering checker on small fixture trees: a clean tree passes (the run controller's own
circle included), a planted backend -> app include and a planted circle between game folders
fail, naming the file and line."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layering.py")

# A clean miniature of the real tree: every arrow the rules allow, and the circle that
# core/GameController.* closes with world/ and screens/.
CLEAN = {
    "platform/Rect.h": "#pragma once\n#include <cstdint>\n",
    "platform/ui/Button.h": '#include "platform/Rect.h"\n',
    "engine/Engine.cpp": '#include "engine/Engine.h"\n#include "platform/Rect.h"\n',
    "engine/Engine.h": "#pragma once\n",
    "backends/local/LocalAds.cpp": '#include "engine/Engine.h"\n#include "platform/Rect.h"\n',
    "backends/sdl/SdlBackend.cpp": '#include "backends/local/LocalAds.h"\n#include "engine/Engine.h"\n',
    "backends/local/LocalAds.h": "#pragma once\n",
    "core/GameController.h": "#pragma once\n",
    "core/GameController.cpp": '#include "core/GameController.h"\n#include "world/Character.h"\n'
                               '#include "screens/Sound.h"\n',
    "core/PrefsName.h": "#pragma once\n",
    "world/Character.h": '#pragma once\n#include "platform/Rect.h"\n',
    "world/Bonus.cpp": '#include "core/GameController.h"\n#include "screens/Sound.h"\n',
    "screens/Sound.h": '#pragma once\n#include "core/PrefsName.h"\n',
    "scenes/PlayScene.cpp": '#include "world/Character.h"\n#include "platform/ui/Button.h"\n',
    "app/App.cpp": '#include "backends/sdl/SdlBackend.h"\n#include "scenes/PlayScene.h"\n'
                   '#include "engine/Engine.h"\n',
}


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for rel, text in tree.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, src], capture_output=True, text=True)
        return done.returncode, done.stdout.replace(src + "/", "src/")


def planted(rel, text):
    tree = dict(CLEAN)
    tree[rel] = text
    return tree


class LayeringCheck(unittest.TestCase):
    def test_clean_tree_with_the_run_controllers_circle_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)
        self.assertIn("layering ok", out)

    def test_forbidden_arrows_fail_naming_file_line_and_arrows(self):
        cases = [
            # (file, its text, expected problem line)
            ("backends/sdl/SdlBackend.cpp", '#include "engine/Engine.h"\n#include "app/AppOptions.h"\n',
             'src/backends/sdl/SdlBackend.cpp:2: includes "app/AppOptions.h": backends/sdl/ must not include app/'),
            ("world/Gun.cpp", '#include "engine/Engine.h"\n',
             'src/world/Gun.cpp:1: includes "engine/Engine.h": world/ must not include engine/'),
            ("platform/Log.h", '#include "core/PrefsName.h"\n',
             'src/platform/Log.h:1: includes "core/PrefsName.h": platform/ must not include core/'),
            ("engine/Store.cpp", '#include "backends/local/LocalAds.h"\n',
             'src/engine/Store.cpp:1: includes "backends/local/LocalAds.h": engine/ must not include backends/local/'),
            ("scenes/Menu.cpp", '#include "Rect.h"\n',
             'src/scenes/Menu.cpp:1: includes "Rect.h", which is not under a layered folder of src/'),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel):
                code, out = run(planted(rel, text))
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertIn("allowed arrows", out)
                self.assertIn("backends/{headless,sdl,local} -> platform, engine, each other", out)

    def test_circle_between_game_folders_outside_the_run_controller_fails(self):
        # screens/ already includes core/; a core/ file other than the run controller closes the circle.
        code, out = run(planted("core/HealthBar.cpp", '#include "platform/Rect.h"\n#include "screens/Sound.h"\n'))
        self.assertEqual(code, 1, out)
        self.assertIn("folders core/, screens/ include each other in a circle", out)
        self.assertIn('src/core/HealthBar.cpp:2: includes "screens/Sound.h" (core/ -> screens/)', out)
        self.assertIn('src/screens/Sound.h:2: includes "core/PrefsName.h" (screens/ -> core/)', out)

    def test_longer_circle_through_three_folders_fails(self):
        tree = planted("world/Character.h", '#pragma once\n#include "economy/Shop.h"\n')
        tree["economy/Shop.h"] = '#pragma once\n#include "screens/Sound.h"\n'
        tree["screens/Sound.h"] = '#pragma once\n#include "world/Character.h"\n'
        code, out = run(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("folders economy/, screens/, world/ include each other in a circle", out)


if __name__ == "__main__":
    unittest.main()
