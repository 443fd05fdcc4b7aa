#!/usr/bin/env python3
"""Fails on every #include "..." under a source folder that climbs the order of layers.

usage: check_layers.py LAYERS SOURCE_FOLDER

LAYERS names the top folders of SOURCE_FOLDER one level a line, from the ground up (its header
comment says how). An include counts when its first component is a top folder of the source
tree; the others (a header beside the file, a generated table) name no layer. Every problem is
one line, "FILE:LINE: includes "HEADER": FOLDER is above FOLDER", and the status is 1.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp', '.inc')


def read_levels(path):
    """The level of each folder named in the layers file; duplicates are refused."""
    levels = {}
    problems = []
    level = 0
    with open(path, encoding='utf-8') as layers:
        for number, line in enumerate(layers, 1):
            folders = line.split('#', 1)[0].split()
            if not folders:
                continue
            for folder in folders:
                if folder in levels:
                    problems.append(f'{path}:{number}: {folder} has a level already')
                levels[folder] = level
            level += 1
    return levels, problems


def check(layers_path, source):
    levels, problems = read_levels(layers_path)
    shown_root = os.path.dirname(os.path.abspath(source))
    top_folders = sorted(entry.name for entry in os.scandir(source) if entry.is_dir())
    for folder in top_folders:
        if folder not in levels:
            problems.append(f'{os.path.relpath(os.path.join(source, folder), shown_root)}: '
                            f'a folder {layers_path} gives no level')
    for folder in top_folders:
        if folder not in levels:
            continue
        for root, dirs, files in os.walk(os.path.join(source, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                shown = os.path.relpath(path, shown_root)
                with open(path, encoding='utf-8', errors='replace') as text:
                    for number, line in enumerate(text, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        header = match.group(1)
                        target = header.split('/', 1)[0]
                        if '/' in header and target in levels and levels[target] > levels[folder]:
                            problems.append(f'{shown}:{number}: includes "{header}": '
                                            f'{target} is above {folder}')
    return problems


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    problems = check(argv[1], argv[2])
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
