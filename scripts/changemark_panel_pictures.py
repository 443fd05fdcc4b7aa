#!/usr/bin/env python3
"""Draws the changemark panel's tool buttons' pictures into res/viewer/widgets/ (21 x 21 RGBA
PNG files): find (a magnifier), show all (a list of three rows), copy (two sheets, one over the
other) and sort (rows getting shorter, with an arrow down beside them). Its previous, next and
help buttons use the side panels' stepping pictures and the help picture.

Each button has two pictures, dark strokes for light panels and light strokes for dark ones,
drawn with the shapes and the writer of the markup tools bar's pictures. Run it from the top of
the tree after changing a picture; the files are kept in the tree.
"""
import sys

from markup_tool_pictures import arrow, disc, ellipse_ring, polyline, rect, write_variants

SIZE = 21


def sheet(x0, y0, x1, y1, width=1.4):
    return polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], width, closed=True)


def pictures(ink):
    """The pictures by name: a list of (shape, colour, opacity) painted in order."""
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    return {
        "find": strokes(ellipse_ring(8.5, 8.5, 5.0, 5.0, 1.8), polyline([(12.2, 12.2), (17.5, 17.5)], 2.6)),
        "show_all": strokes(*[disc(4.5, y, 1.5) for y in (5.5, 10.5, 15.5)],
                            *[rect(8, y - 0.9, 17, y + 0.9) for y in (5.5, 10.5, 15.5)]),
        "copy": strokes(sheet(3.5, 3.5, 12.5, 13.5), rect(7.5, 7.5, 17.5, 17.5), ),
        "sort": strokes(rect(3, 4.6, 12, 6.4), rect(3, 9.6, 9.5, 11.4), rect(3, 14.6, 7, 16.4),
                        arrow(15.5, 3.5, 15.5, 17.5, 1.8, 4.5)),
    }


def main():
    write_variants("changemark", pictures, SIZE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
