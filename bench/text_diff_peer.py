#!/usr/bin/env python3
"""The edit count of diff-match-patch's exact difference of two UTF-8 files (no time limit, no
line mode): the characters its script deletes and inserts."""
import sys

from diff_match_patch import diff_match_patch

dmp = diff_match_patch()
dmp.Diff_Timeout = 0
text1 = open(sys.argv[1], encoding="utf-8").read()
text2 = open(sys.argv[2], encoding="utf-8").read()
print(sum(len(text) for op, text in dmp.diff_main(text1, text2, False) if op != 0))
