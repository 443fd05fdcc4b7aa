#!/usr/bin/python3
"""Counts the mapping entries of CMap files independently of the engine: one per cidchar or
bfchar line, one per high byte of a two-byte cidrange or bfrange line (a range over several high
bytes covers the same low bytes under each), one per code of a range or array whose destination
is a string of two or more units. Prints "path count" for every file under the folders given."""
import os
import re
import sys

TOKEN = re.compile(rb"<[^>]*>|\[|\]|[^\s<\[\]]+")


def count(path):
    data = open(path, "rb").read()
    data = re.sub(rb"%[^\r\n]*", b"", data)
    tokens = TOKEN.findall(data)
    n, section, operands, i = 0, None, [], 0
    while i < len(tokens):
        t = tokens[i]
        i += 1
        if t in (b"begincidrange", b"begincidchar", b"beginbfrange", b"beginbfchar"):
            section, operands = t, []
            continue
        if t.startswith(b"end") and section:
            section = None
            continue
        if not section:
            continue
        if t == b"[":
            lo = int(operands[0][1:-1], 16)
            hi = int(operands[1][1:-1], 16)
            elements = 0
            while tokens[i] != b"]":
                elements += 1
                i += 1
            i += 1
            n += min(elements, hi - lo + 1)
            operands = []
            continue
        operands.append(t)
        wanted = 2 if section in (b"begincidchar", b"beginbfchar") else 3
        if len(operands) < wanted:
            continue
        lo_text = operands[0][1:-1]
        hi_text = operands[1][1:-1] if wanted == 3 else lo_text
        destination = operands[-1]
        lo, hi = int(lo_text, 16), int(hi_text, 16)
        if destination.startswith(b"<") and len(destination) - 2 >= 8:
            n += hi - lo + 1
        elif len(lo_text) == 4 or len(hi_text) == 4:
            n += (hi >> 8) - (lo >> 8) + 1
        else:
            n += 1
        operands = []
    return n


for root in sys.argv[1:]:
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            print(path, count(path))
