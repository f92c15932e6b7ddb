#!/usr/bin/env python3
"""Tests of tools/layers/check-layers on small trees made for each case."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'tools', 'layers',
                       'check-layers')

LAYERS = """\
# lowest first
core: engine/core
scene: engine/scene
game: game/level game/Types
"""


class CheckLayersTest(unittest.TestCase):
    def run_checker(self, files, exceptions=''):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, 'w') as f:
                    f.write(text)
            with open(os.path.join(root, 'layers.txt'), 'w') as f:
                f.write(LAYERS)
            with open(os.path.join(root, 'exceptions.txt'), 'w') as f:
                f.write(exceptions)
            result = subprocess.run([sys.executable, CHECKER, '--root', root, '--map',
                                     os.path.join(root, 'layers.txt'), '--exceptions',
                                     os.path.join(root, 'exceptions.txt')],
                                    capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_includes_that_run_down_pass(self):
        status, out = self.run_checker({
            'engine/core/Math.h': '#include <cmath>\n',
            'engine/scene/Object.h': '#include "engine/core/Math.h"\n',
            'game/level/Level.cpp': '#include "engine/scene/Object.h"\n#include "game/level/Level.h"\n',
            'game/Types.cpp': '#include "game/level/Level.h"\n',
        })
        self.assertEqual(status, 0, out)

    def test_a_planted_upward_include_fails_and_names_the_line(self):
        status, out = self.run_checker({
            'engine/core/Math.h': '#pragma once\n\n#include "engine/scene/Object.h"\n',
            'engine/scene/Object.h': '\n',
        })
        self.assertEqual(status, 1)
        self.assertIn('engine/core/Math.h:3: includes "engine/scene/Object.h" of layer scene, above its own '
                      'layer core', out)

    def test_the_engine_may_not_include_the_game(self):
        status, out = self.run_checker({'engine/scene/Object.cpp': '#include "game/level/Level.h"\n'})
        self.assertEqual(status, 1)
        self.assertIn('engine/scene/Object.cpp:1:', out)

    def test_a_listed_inversion_passes_until_it_is_gone(self):
        files = {'engine/core/Math.h': '#include "engine/scene/Object.h"\n'}
        listed = 'engine/core/Math.h -> engine/scene/Object.h\n'
        self.assertEqual(self.run_checker(files, listed)[0], 0)
        status, out = self.run_checker({'engine/core/Math.h': '\n'}, listed)
        self.assertEqual(status, 1)
        self.assertIn('no longer occurs', out)

    def test_a_folder_in_no_layer_is_named(self):
        status, out = self.run_checker({'game/newfolder/Thing.cpp': '\n'})
        self.assertEqual(status, 1)
        self.assertIn('game/newfolder/Thing.cpp: in no layer', out)

    def test_a_broken_map_line_is_named(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, 'layers.txt'), 'w') as f:
                f.write('core engine/core\n')
            result = subprocess.run([sys.executable, CHECKER, '--root', root, '--map',
                                     os.path.join(root, 'layers.txt')], capture_output=True, text=True)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn('layers.txt:1: expected "layer: folder folder ..."', result.stderr)


if __name__ == '__main__':
    unittest.main()
