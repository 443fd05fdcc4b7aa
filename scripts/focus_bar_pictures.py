#!/usr/bin/env python3
"""Draws the focused review's bar backgrounds into res/viewer/widgets/ (opaque RGBA PNG tiles,
repeated from each bar's top left corner):

- focus_side_bar.png, 41 x 8, behind the redaction tools bar at the left and the scroll buttons
  at the right: the blue-grey of the tint outside the reading band, lightening across the bar;
- focus_bottom_bar.png, 8 x 40, behind the bottom bar: a darker line where it meets the drawing
  area, then the same blue-grey lightening downwards.

Run it from the top of the tree after changing a picture; the files are kept in the tree.
"""
import os
import sys

from markup_tool_pictures import write_png

# The tint outside the band and the light end of the gradient.
TINT = (204, 202, 242)
LIGHT = (244, 244, 250)
EDGE = (150, 148, 196)


def mix(a, b, t):
    return tuple((x + (y - x) * t) / 255 for x, y in zip(a, b))


def side_bar(width=41, height=8):
    row = [mix(TINT, LIGHT, 0.45 + 0.55 * x / (width - 1)) + (1.0,) for x in range(width)]
    return [list(row) for _ in range(height)]


def bottom_bar(width=8, height=40):
    rows = [[mix(EDGE, EDGE, 0) + (1.0,)] * width]
    rows += [[mix(TINT, LIGHT, 0.45 + 0.55 * y / (height - 2)) + (1.0,)] * width for y in range(height - 1)]
    return rows


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "viewer", "widgets")
    write_png(os.path.join(folder, "focus_side_bar.png"), side_bar())
    write_png(os.path.join(folder, "focus_bottom_bar.png"), bottom_bar())
    return 0


if __name__ == "__main__":
    sys.exit(main())
