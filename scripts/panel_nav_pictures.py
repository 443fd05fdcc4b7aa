#!/usr/bin/env python3
"""Draws the side panels' stepping buttons' pictures into res/viewer/widgets/ (21 x 21 RGBA PNG
files): first, previous, next and last (a triangle pointing the way, with a bar at the end for
first and last), and previous and next page with markup (the triangle with the red dot that
marks markups). The thumbnail, bookmark and verify panels share them.

Each button has two pictures, dark strokes for light panels and light strokes for dark ones,
drawn with the shapes and the writer of the markup tools bar's pictures. Run it from the top of
the tree after changing a picture; the files are kept in the tree.
"""
import sys

from markup_tool_pictures import RED, disc, polygon, rect, write_variants

SIZE = 21
# The triangle's height and half its width, centred on the picture's middle row.
MIDDLE = 10.5
HALF = 5.0


def towards_right(tip):
    return polygon([(tip - HALF * 1.4, MIDDLE - HALF), (tip, MIDDLE), (tip - HALF * 1.4, MIDDLE + HALF)])


def towards_left(tip):
    return polygon([(tip + HALF * 1.4, MIDDLE - HALF), (tip, MIDDLE), (tip + HALF * 1.4, MIDDLE + HALF)])


def bar(x):
    return rect(x, MIDDLE - HALF, x + 2, MIDDLE + HALF)


def markup_dot(x):
    return (disc(x, 4.5, 2.6), RED, 1.0)


def pictures(ink):
    """The pictures by name: a list of (shape, colour, opacity) painted in order."""
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    return {
        "first": strokes(bar(5), towards_left(7.5)),
        "previous": strokes(towards_left(6.5)),
        "next": strokes(towards_right(14.5)),
        "last": strokes(towards_right(13.5), bar(14)),
        "previous_markup": strokes(towards_left(4.5)) + [markup_dot(15.5)],
        "next_markup": strokes(towards_right(16.5)) + [markup_dot(5.5)],
    }


def main():
    write_variants("panel", pictures, SIZE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
