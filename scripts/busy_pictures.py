#!/usr/bin/env python3
"""Draws the pictures the control hands its engine into res/viewer/busy/ (RGBA PNG files).

The engine shows them where a page is not there yet: a red exclamation mark for a page that
failed (also the task bar's sign that markups exist), an hourglass while a page renders, a stack
of pages with a red dot for the open document's entry of the compare strip and one with a green
dot for the compared document's; and the pointing hand over a link. The shapes and the drawing
are those of the markup tools bar's pictures. Run it from the top of the tree after changing a
picture; the files are kept in the tree.
"""
import os
import sys

from markup_tool_pictures import disc, polygon, polyline, rect, render, write_png

RED = (208, 32, 32)
GREEN = (30, 160, 60)
INK = (40, 40, 40)
SAND = (220, 170, 60)
PAPER = (250, 250, 250)


def exclamation():
    return [(rect(6.5, 1.5, 10.5, 14.5), RED, 1.0), (disc(8.5, 18.5, 2.3), RED, 1.0)]


def hourglass():
    frame = [(rect(20, 8, 80, 14), INK, 1.0), (rect(20, 86, 80, 92), INK, 1.0)]
    glass = polyline([(26, 14), (74, 14), (53, 50), (74, 86), (26, 86), (47, 50)], 3.0, True)
    sand = [(polygon([(36, 28), (64, 28), (50, 48)]), SAND, 1.0), (polygon([(50, 62), (68, 83), (32, 83)]), SAND, 1.0)]
    return frame + sand + [(glass, INK, 1.0), (rect(49, 48, 51, 80), SAND, 1.0)]


def page_stack(dot):
    layers = []
    for shift in (16, 8, 0):
        x0, y0 = 14 + shift, 8 + shift
        corners = [(x0, y0), (x0 + 50, y0), (x0 + 50, y0 + 66), (x0, y0 + 66)]
        layers += [(polygon(corners), PAPER, 1.0), (polyline(corners, 2.0, True), INK, 1.0)]
    layers += [(rect(22, 24 + row * 10, 56, 26 + row * 10), INK, 0.6) for row in range(5)]
    return layers + [(disc(72, 78, 12), dot, 1.0)]


def pointing_hand():
    outline = [(9, 2), (13, 2), (13, 11), (22, 12), (26, 14), (26, 24), (23, 30), (11, 30), (4, 20), (6, 17),
               (9, 19)]
    return [(polygon(outline), PAPER, 1.0), (polyline(outline, 1.5, True), INK, 1.0),
            (polyline([(17, 12), (17, 18)], 1.2), INK, 1.0), (polyline([(21, 13), (21, 18)], 1.2), INK, 1.0)]


# File name, then width, height and layers.
PICTURES = {
    "markups_exist.png": (17, 22, exclamation()),
    "hourglass.png": (100, 100, hourglass()),
    "page_stack_red.png": (100, 100, page_stack(RED)),
    "page_stack_green.png": (100, 100, page_stack(GREEN)),
    "pointing_hand.png": (32, 32, pointing_hand()),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "viewer", "busy")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, layers) in PICTURES.items():
        write_png(os.path.join(folder, name), render(layers, width, height))
    return 0


if __name__ == "__main__":
    sys.exit(main())
