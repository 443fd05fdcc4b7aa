#!/usr/bin/env python3
"""Reads a JSON list of [text1, text2] pairs and prints, one line per pair, the edit script that
diff-match-patch makes of it (no time limit, no line mode, edit cost 4) after the merge, the
lossless semantic clean-up and the efficiency clean-up, as JSON [[op, text], ...]."""
import json
import sys

from diff_match_patch import diff_match_patch

dmp = diff_match_patch()
dmp.Diff_Timeout = 0
dmp.Diff_EditCost = 4
for text1, text2 in json.load(open(sys.argv[1], encoding="ascii")):
    diffs = dmp.diff_main(text1, text2, False)
    dmp.diff_cleanupSemanticLossless(diffs)
    dmp.diff_cleanupEfficiency(diffs)
    print(json.dumps([[op, text] for op, text in diffs]))
