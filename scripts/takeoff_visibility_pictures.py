#!/usr/bin/env python3
"""Draws the takeoff panel's visibility pictures into res/viewer/widgets/ (24-bit BMP files).

One strip of two 24 x 16 pictures, an open eye for a shown category and the same eye struck
through for a hidden one, and its mask (black where the picture shows, white where the list's
background does). Run it from the top of the tree after changing a picture; the files are kept
in the tree.
"""
import math
import struct

WIDTH, HEIGHT = 24, 16
INK = (48, 48, 48)
IRIS = (40, 110, 210)
STRIKE = (208, 32, 32)


def eye(x, y):
    """The colour of the eye at the pixel, or None outside it."""
    cx, cy = WIDTH / 2 - 0.5, HEIGHT / 2 - 0.5
    dx, dy = (x - cx) / 10.0, (y - cy) / 5.5
    outline = dx * dx + dy * dy
    if math.hypot(x - cx, y - cy) <= 2.6:
        return IRIS
    if 0.72 <= outline <= 1.0:
        return INK
    return None


def picture(struck):
    pixels = []
    for y in range(HEIGHT):
        row = []
        for x in range(WIDTH):
            colour = eye(x, y)
            if struck and abs((x - 3) * (HEIGHT - 3) / (WIDTH - 6) - (HEIGHT - 2 - y)) < 1.0 and 2 <= x <= WIDTH - 3:
                colour = STRIKE
            row.append(colour)
        pixels.append(row)
    return pixels


def write_bmp(path, rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def main():
    shown, hidden = picture(False), picture(True)
    strip = [shown[y] + hidden[y] for y in range(HEIGHT)]
    write_bmp("res/viewer/widgets/takeoff_visibility.bmp", [[c if c else (255, 255, 255) for c in row] for row in strip])
    write_bmp("res/viewer/widgets/takeoff_visibility_mask.bmp",
              [[(0, 0, 0) if c else (255, 255, 255) for c in row] for row in strip])


if __name__ == "__main__":
    main()
