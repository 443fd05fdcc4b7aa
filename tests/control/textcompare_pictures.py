#!/usr/bin/env python3
"""Checks the pictures that scripts/textcompare.txt had the control draw (run by
scripts/textcompare.check): with compare view mode 10 the upper part of the control holds the
text compare panes, whose difference bands fill with the light forms of the added, deleted and
changed colours (each the mean of the colour and white), in the first and in the second
document's pane; the lower part is the document view.
Mode 2 hides the panes: no band colour is left anywhere. Pictures are checked by pngcheck and
read through netpbm (pngtopnm). Exit 77 (skipped) without the checkers.

usage: textcompare_pictures.py FOLDER
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_pictures import read  # noqa: E402  (pngcheck, then pngtopnm)

ADDED, DELETED, CHANGED = (0, 255, 128), (255, 0, 0), (255, 224, 0)


def light(colour):
    return tuple((c + 255) // 2 for c in colour)


BANDS = {light(ADDED), light(DELETED), light(CHANGED)}


def band_pixels(picture, left, right):
    """The rows between the columns that hold a band colour, and the band colours seen."""
    width, height, pixels = picture
    right = width if right is None else right
    seen, where = set(), []
    for y in range(height):
        found = BANDS.intersection(pixels[y * width + left:y * width + right])
        if found:
            seen |= found
            where.append(y)
    return where, seen


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not shutil.which("pngcheck") or not shutil.which("pngtopnm"):
        print("skipped: pngcheck or pngtopnm is missing")
        return 77
    folder = sys.argv[1]
    panes = read(folder, "panes.png")
    width, height, _ = panes
    # The revision changes a word of the first page: its band shows in both document panes.
    for name, left, right in (("first", 0, width // 2), ("second", width // 2, width)):
        where, seen = band_pixels(panes, left, right)
        assert seen, f"the {name} pane shows no difference band"
        assert max(where) < height // 2, f"the {name} pane's bands lie in the upper half, not at row {max(where)}"
    hidden_where, hidden_seen = band_pixels(read(folder, "hidden.png"), 0, None)
    assert not hidden_seen, f"mode 2 hides the panes, yet rows {hidden_where[:5]} hold {hidden_seen}"
    print("text compare pictures checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
