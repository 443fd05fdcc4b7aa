#!/usr/bin/env python3
"""diff-match-patch's exact difference of two UTF-8 files (no time limit, no line mode): with
--count the characters its script deletes and inserts, else the script, one entry a line as
"delete N", "insert N" or "equal N" (N code units)."""
import sys

from diff_match_patch import diff_match_patch

dmp = diff_match_patch()
dmp.Diff_Timeout = 0
count = sys.argv[1] == "--count"
files = sys.argv[2:] if count else sys.argv[1:]
text1 = open(files[0], encoding="utf-8").read()
text2 = open(files[1], encoding="utf-8").read()
script = dmp.diff_main(text1, text2, False)
if count:
    print(sum(len(text) for op, text in script if op != 0))
else:
    names = {-1: "delete", 1: "insert", 0: "equal"}
    for op, text in script:
        print(names[op], len(text.encode("utf-16-le")) // 2)
