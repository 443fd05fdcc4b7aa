#!/usr/bin/env python3
"""Reads a registry hive file in the text form of registry exports, independently of the
system's own reader, and prints what the command line asks:
    read_hive.py HIVE.reg KEY[|VALUE]...  each value, one a line (without |VALUE: the key's
                                          default value; "<missing>" when there is none)
    read_hive.py HIVE.reg --keys PREFIX   every key below PREFIX, one a line
Key names compare without regard to case."""
import re
import sys


def parse(path):
    keys = {}
    current = None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines[0] != "Windows Registry Editor Version 5.00":
        sys.exit("not a registry export: " + path)
    for line in lines[1:]:
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            current = keys.setdefault(line[1:-1].lower(), {})
            continue
        m = re.fullmatch(r'(@|"((?:[^"\\]|\\.)*)")=(.*)', line)
        if not m or current is None:
            sys.exit("malformed line: " + line)
        name = "" if m.group(1) == "@" else re.sub(r"\\(.)", r"\1", m.group(2))
        data = m.group(3)
        if data.startswith('"'):
            value = re.sub(r"\\(.)", r"\1", data[1:-1])
        elif data.startswith("dword:"):
            value = str(int(data[6:], 16))
        else:
            value = data
        current[name.lower()] = value
    return keys


def main():
    keys = parse(sys.argv[1])
    if sys.argv[2] == "--keys":
        prefix = sys.argv[3].lower()
        for key in sorted(keys):
            if key.startswith(prefix):
                print(key)
        return
    for query in sys.argv[2:]:
        path, _, name = query.partition("|")
        print(keys.get(path.lower(), {}).get(name.lower(), "<missing>"))


main()
