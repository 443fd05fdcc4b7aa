#!/usr/bin/env python3
"""Checks the picture of the text compare panes that oxu-textdiff --png paints for the two
fixture texts (a deleted line, an added line): a valid PNG (pngcheck, read through pngtopnm);
the deleted line's row on the deleted colour's light form in the left pane and the added
line's row on the added colour's light form in the right pane, each pane holding the other's
anchor in the base colour (255, 0, 0) or (0, 255, 128); the align strip's ribbon joining the
band in both panes; both legends marking the band at the same place, one row per line height
(the texts have fewer rows than fit); and the two words read back by tesseract.
Exit 77 (skipped) without the checkers.

usage: panes_picture_check.py OXU-TEXTDIFF FIRST.txt SECOND.txt
"""
import os
import shutil
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1000, 400
# The host's layout: legend, pane, align strip, pane, legend.
LEGEND, ALIGN = 24, 40
PANE = (WIDTH - 2 * LEGEND - ALIGN) // 2
PANE1 = (LEGEND, LEGEND + PANE)
STRIP = (PANE1[1], PANE1[1] + ALIGN)
PANE2 = (STRIP[1], STRIP[1] + PANE)
LEGEND2 = (PANE2[1], WIDTH)
LINE = 16
PADDING = 18

ADDED, DELETED = (0, 255, 128), (255, 0, 0)
LIGHT_ADDED, LIGHT_DELETED = (127, 255, 191), (255, 127, 127)
GREY, RIBBON = (210, 210, 210), (172, 172, 172)


def read(path):
    subprocess.run(["pngcheck", "-q", path], check=True)
    data = subprocess.run(["pngtopnm", path], check=True, capture_output=True).stdout
    fields = data.split(maxsplit=4)
    assert fields[0] == b"P6" and fields[3] == b"255"
    width, height, raw = int(fields[1]), int(fields[2]), fields[4]
    assert (width, height) == (WIDTH, HEIGHT), (width, height)
    return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])


def colours(pixel, columns, rows):
    return {pixel(x, y) for x in range(*columns) for y in range(*rows)}


def marks(pixel, x):
    return [y for y in range(HEIGHT) if pixel(x, y) == RIBBON]


def ocr(picture, columns, folder, name):
    crop = os.path.join(folder, name)
    subprocess.run(["convert", picture, "-crop", f"{columns[1] - columns[0]}x{HEIGHT}+{columns[0]}+0",
                    "-colorspace", "gray", "-threshold", "40%", "-scale", "300%", crop], check=True)
    return subprocess.run(["tesseract", crop, "-", "--psm", "6"], check=True, capture_output=True,
                          text=True).stdout


def main():
    for tool in ("pngcheck", "pngtopnm", "convert", "tesseract"):
        if not shutil.which(tool):
            print(f"{tool} is missing")
            return 77
    host, first, second = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        picture = os.path.join(folder, "panes.png")
        subprocess.run([host, first, second, "--png", picture, "--size", f"{WIDTH}x{HEIGHT}"], check=True,
                       stdout=subprocess.DEVNULL)
        pixel = read(picture)
        deleted_row, added_row = (LINE, 2 * LINE), (2 * LINE, 3 * LINE)
        left = colours(pixel, PANE1, (0, HEIGHT))
        right = colours(pixel, PANE2, (0, HEIGHT))
        assert LIGHT_DELETED in colours(pixel, PANE1, deleted_row), "left pane: no deleted row"
        assert LIGHT_ADDED in colours(pixel, PANE2, added_row), "right pane: no added row"
        assert ADDED in left and DELETED in right, "anchors missing"
        assert LIGHT_ADDED not in left and LIGHT_DELETED not in right, "text shown in the wrong pane"
        # The ribbon joins the band's rows at both edges of the strip, and the strip is grey
        # above and below it.
        for x in (STRIP[0] + 3, STRIP[1] - 4):
            assert {pixel(x, y) for y in range(LINE + 1, 3 * LINE - 1)} == {RIBBON}, f"ribbon at x {x}"
            assert pixel(x, LINE // 2) == GREY and pixel(x, 4 * LINE) == GREY, f"strip at x {x}"
        # Five rows (fewer than the 25 that fit): the band, rows 1 and 2, is marked over the same
        # fraction of both legends, 1/25 to 3/25 of the height within the padding.
        usable = HEIGHT - 2 * PADDING
        expected = list(range(PADDING + usable * 1 // 25, PADDING + usable * 3 // 25))
        assert marks(pixel, LEGEND // 2) == expected, marks(pixel, LEGEND // 2)
        assert marks(pixel, (LEGEND2[0] + LEGEND2[1]) // 2) == expected
        assert "deleted" in ocr(picture, PANE1, folder, "left.png")
        assert "added" in ocr(picture, PANE2, folder, "right.png")
    print("panes picture checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
