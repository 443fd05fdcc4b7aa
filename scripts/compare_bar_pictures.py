#!/usr/bin/env python3
"""Draws the compare bar's pictures into res/viewer/widgets/ (16 x 16 RGBA PNG files).

Each button has two pictures, dark strokes for light bars and light strokes for dark ones, drawn
with the markup tools' shapes. The first document is blue, the compared one red; what was added
is green. Help keeps the information bar's help pictures. Run it from the top of the tree after
changing a picture; the files are kept in the tree.
"""
import math
import sys

from markup_tool_pictures import BLUE, RED, arrow, disc, ellipse_ring, polygon, polyline, rect, write_variants

SIZE = 16
GREEN = (30, 150, 60)


def sheet(x0, y0, x1, y1, colour, width=1.2):
    """A page's outline."""
    return (polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], width, True), colour, 1.0)


def lines(x0, x1, rows, colour, opacity=1.0):
    return [(rect(x0, y - 0.6, x1, y + 0.6), colour, opacity) for y in rows]


def pictures(ink):
    """The pictures by name: a list of (shape, colour, opacity) painted in order."""
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    crosshair = lambda cx, cy: strokes(ellipse_ring(cx, cy, 3.2, 3.2, 1.2), rect(cx - 0.5, cy - 5, cx + 0.5, cy + 5),
                                       rect(cx - 5, cy - 0.5, cx + 5, cy + 0.5))
    teeth = [polyline([(8 + 4.2 * math.cos(a), 8 + 4.2 * math.sin(a)), (8 + 6.8 * math.cos(a), 8 + 6.8 * math.sin(a))], 2.2)
             for a in (k * math.pi / 4 for k in range(8))]
    return {
        "overlay": [sheet(1.5, 1.5, 10.5, 12.5, BLUE), sheet(5.5, 3.5, 14.5, 14.5, RED),
                    (rect(6, 4, 10, 12), ink, 0.35)],
        "overlay_differences": [sheet(1.5, 1.5, 10.5, 12.5, BLUE), sheet(5.5, 3.5, 14.5, 14.5, RED),
                                (rect(6, 4, 10, 12), ink, 0.35), (disc(8, 8, 2.2), GREEN, 1.0)],
        "side_by_side": [sheet(1, 2.5, 7, 13.5, BLUE), sheet(9, 2.5, 15, 13.5, RED)] +
                        lines(2.5, 5.5, [5.5, 8, 10.5], ink) + lines(10.5, 13.5, [5.5, 8, 10.5], ink),
        "text_compare": [(rect(1, 6.8, 15, 9.2), GREEN, 0.6), (rect(7.5, 1, 8.5, 15), ink, 1.0)] +
                        lines(1.5, 6.5, [3, 5.5, 8, 10.5, 13], BLUE) + lines(9.5, 14.5, [3, 5.5, 8, 10.5, 13], RED),
        "open_file": [sheet(3, 1.5, 13, 14.5, BLUE)] + lines(5, 11, [5, 8, 11], ink),
        "compare_file": [sheet(3, 1.5, 13, 14.5, RED)] + lines(5, 11, [5, 8, 11], ink),
        "additions": [sheet(2, 1.5, 11, 14.5, ink), (rect(9, 6.8, 15, 9.2), GREEN, 1.0), (rect(10.8, 5, 13.2, 11), GREEN, 1.0)],
        "deletions": [sheet(2, 1.5, 11, 14.5, ink), (rect(9, 6.8, 15, 9.2), RED, 1.0)],
        "unchanged": [sheet(2, 1.5, 11, 14.5, ink), (rect(9, 5.5, 15, 7), ink, 1.0), (rect(9, 9, 15, 10.5), ink, 1.0)],
        "settings": strokes(*teeth, ellipse_ring(8, 8, 3.6, 3.6, 2.4)),
        "text_compare_report": [sheet(2.5, 1.5, 13.5, 14.5, ink)] + lines(4.5, 11.5, [4.5, 7], BLUE) +
                               lines(4.5, 11.5, [9.5, 12], RED),
        "nudge": strokes(arrow(8, 8, 8, 1, 1.2, 3.5), arrow(8, 8, 8, 15, 1.2, 3.5), arrow(8, 8, 1, 8, 1.2, 3.5),
                         arrow(8, 8, 15, 8, 1.2, 3.5)),
        "align": crosshair(8, 8),
        "clear_align": crosshair(7, 7) + [(polyline([(9.5, 9.5), (15, 15)], 1.6), RED, 1.0),
                                          (polyline([(15, 9.5), (9.5, 15)], 1.6), RED, 1.0)],
    }


def main():
    write_variants("compare", pictures, SIZE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
