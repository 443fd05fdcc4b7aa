#!/usr/bin/env python3
"""Checks the pictures that scripts/compare.txt had the control draw of two drawings compared
(run by scripts/compare.check):
every picture is a valid PNG (pngcheck), read through netpbm (pngtopnm). The difference
pictures hold only their five colours, placed where the revision moved, recoloured or kept
ink; a difference picture agrees pixel by pixel with the two overlays that show each drawing
alone (the classification done again here); the fixed-level modes ignore the mixture; side by
side the left half has no additions and the right half no deletions; a drawing compared with
itself shows paper and unchanged grey only; a compare file that failed leaves the view as it was.
Exit 77 (skipped) without the checkers.

usage: compare_pictures.py FOLDER
"""
import os
import shutil
import subprocess
import sys

PAPER = (255, 255, 255)
UNCHANGED = (170, 170, 170)
DELETED = (255, 0, 0)
ADDED = (0, 255, 128)
CHANGED = (255, 224, 0)
# The control's own border around its drawing window, drawn as the focus moves.
MARGIN = 12
# The control's scroll bars right of and below the drawing window.
BARS = 18
# The task bar and the information bar above the drawing window and the navigation bar below
# the scroll bar.
TASK_BAR = 27
INFO_BAR = 28
NAVIGATION_BAR = 30
# The compare bar above the navigation bar while a compare document is attached (pictures
# without one leave those rows out of the comparison too).
COMPARE_BAR = 28


def read(folder, name):
    path = os.path.join(folder, name)
    subprocess.run(["pngcheck", "-q", path], check=True)
    pnm = subprocess.run(["pngtopnm", path], check=True, capture_output=True).stdout
    # ppmtoppm gives a grey picture its three channels.
    data = subprocess.run(["ppmtoppm"], input=pnm, check=True, capture_output=True).stdout
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255", name
    width, height, raw = int(fields[1]), int(fields[2]), fields[4]
    pixels = [tuple(raw[i:i + 3]) for i in range(0, width * height * 3, 3)]
    return width, height, pixels


def inner(picture, left=0, right=None):
    width, height, pixels = picture
    right = width if right is None else right
    for y in range(MARGIN + TASK_BAR + INFO_BAR, height - MARGIN - BARS - NAVIGATION_BAR - COMPARE_BAR):
        for x in range(max(left, MARGIN), min(right, width - MARGIN - BARS)):
            yield x, pixels[y * width + x]


def colours(picture, **bounds):
    return {p for _, p in inner(picture, **bounds)}


def mean_x(picture, colour):
    xs = [x for x, p in inner(picture) if p == colour]
    return sum(xs) / len(xs) if xs else None


def same(a, b):
    return [p for _, p in inner(a)] == [p for _, p in inner(b)]


def classify(p, c):
    if p == c:
        return PAPER if p == PAPER else UNCHANGED
    if c == PAPER:
        return DELETED
    if p == PAPER:
        return ADDED
    return CHANGED


def main():
    folder = sys.argv[1]
    for tool in ("pngcheck", "pngtopnm"):
        if shutil.which(tool) is None:
            print(tool + " is not installed")
            return 77
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    pictures = {name[:-4]: read(folder, name) for name in sorted(os.listdir(folder)) if name.endswith(".png")}
    differences = pictures["mode-2"]
    expect(colours(differences) <= {PAPER, UNCHANGED, DELETED, ADDED, CHANGED},
           "mode 2 holds colours other than its five: %s" % sorted(colours(differences))[:8])
    deleted, added, changed = (mean_x(differences, c) for c in (DELETED, ADDED, CHANGED))
    expect(None not in (deleted, added, changed), "mode 2 lacks deleted, added or changed ink")
    if None not in (deleted, added, changed):
        expect(deleted < added < changed,
               "the moved line is not deleted left of where it is added, the recoloured one right of both")

    primary, revised = pictures["mode-1-mix-0"], pictures["mode-1-mix-100"]
    expect(same(primary, pictures["mode-5"]), "overlay at mixture 0 differs from the document alone")
    expect(same(revised, pictures["mode-6"]), "overlay at mixture 1 differs from the compare document alone")
    mismatched = sum(1 for (x, d), (_, p), (_, c) in zip(inner(differences), inner(primary), inner(revised))
                     if classify(p, c) != d)
    expect(mismatched == 0, "%d pixels of mode 2 disagree with the two drawings overlaid alone" % mismatched)

    for mode, kept in ((7, ADDED), (8, DELETED), (9, UNCHANGED)):
        low, high = pictures["mode-%d-mix-0" % mode], pictures["mode-%d-mix-100" % mode]
        expect(same(low, high), "mode %d follows the mixture" % mode)
        expect(colours(low) == {PAPER, kept}, "mode %d shows %s" % (mode, sorted(colours(low))))

    side = pictures["mode-4"]
    half = (side[0] - BARS) // 2
    expect(ADDED not in colours(side, right=half - 3), "the left half of mode 4 shows additions")
    expect(DELETED not in colours(side, left=half + 3), "the right half of mode 4 shows deletions")
    expect(DELETED in colours(side, right=half - 3) and ADDED in colours(side, left=half + 3),
           "mode 4 lacks the deletions on the left or the additions on the right")

    expect(colours(pictures["self"]) <= {PAPER, UNCHANGED} and UNCHANGED in colours(pictures["self"]),
           "a drawing compared with itself shows more than paper and unchanged grey")
    expect(same(pictures["after-failure"], pictures["single"]), "a failed compare file changed the view")

    for failure in failures:
        print("FAIL: " + failure)
    print("%d pictures checked" % len(pictures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
