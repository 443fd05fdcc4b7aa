#!/usr/bin/env python3
"""The layering check on scratch copies of the source tree, each with one include changed: it
names a climbing include by file and header, and lets an include within one level be."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check_layers.py')
LAYERS = os.path.join(HERE, 'layers.txt')
SOURCE = os.path.join(HERE, '..', '..', 'src')


def run_check(source, layers=LAYERS):
    done = subprocess.run([sys.executable, CHECK, layers, source], capture_output=True, text=True)
    return done.returncode, done.stdout


class LayeringCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.source = os.path.join(cls.scratch.name, 'src')
        shutil.copytree(SOURCE, cls.source)

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    def with_line(self, relative, line):
        """Adds the line at the top of a file of the scratch tree for one case."""
        path = pathlib.Path(self.source, relative)
        original = path.read_text(encoding='utf-8')
        path.write_text(line + '\n' + original, encoding='utf-8')
        self.addCleanup(path.write_text, original, encoding='utf-8')

    def test_the_tree_keeps_the_order(self):
        self.assertEqual(run_check(SOURCE), (0, ''))

    def test_a_climbing_include_is_named_by_file_and_header(self):
        cases = [
            ('render/ZODStandardRenderer.cpp', 'displaylist/elements/ZODElement.h', 'displaylist is above render'),
            ('converter/CPagewrightImpl.cpp', 'hosts/io/HostOutput.h', 'hosts is above converter'),
            ('platform/kernel/files.cpp', 'foundation/DLString.h', 'foundation is above platform'),
            ('ui/shell/COXBaseButton.h', 'control/COrlixXView.h', 'control is above ui'),
        ]
        for file, header, reason in cases:
            with self.subTest(file=file, header=header):
                self.with_line(file, f'#include "{header}"')
                status, output = run_check(self.source)
                self.assertEqual(status, 1)
                self.assertEqual(output, f'src/{file}:1: includes "{header}": {reason}\n')
                self.doCleanups()

    def test_folders_of_one_level_include_each_other(self):
        self.with_line('geometry/DLPoint.h', '#include "http/AuthSchemes.h"')
        self.with_line('render/ZODRenderer.h', '#include "pdfengine/gco/gcobase.h"')
        self.assertEqual(run_check(self.source), (0, ''))

    def test_a_folder_without_a_level_is_named(self):
        os.mkdir(os.path.join(self.source, 'newpart'))
        self.addCleanup(os.rmdir, os.path.join(self.source, 'newpart'))
        status, output = run_check(self.source)
        self.assertEqual(status, 1)
        self.assertIn('src/newpart: a folder', output)


if __name__ == '__main__':
    unittest.main()
