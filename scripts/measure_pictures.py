#!/usr/bin/env python3
"""Draws the measure and takeoff tools bars' pictures and the measure results bar's icons into
res/viewer/widgets/ (20 x 20 RGBA PNG files; three of the icons also for dark bars), with the
shapes and the writer of the markup tools bar's pictures. Run it from the top of the tree after
changing a picture; the files are kept in the tree.
"""
import os
import sys

import markup_tool_pictures as p

BLUE = p.BLUE
RED = p.RED


def ruler(ink):
    """The measuring mark under a shape: a line with end ticks."""
    return [(p.rect(2, 17, 18, 18), ink, 1.0), (p.rect(2, 15, 3, 19), ink, 1.0), (p.rect(17, 15, 18, 19), ink, 1.0)]


def tools(ink):
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    blue = lambda *shapes: [(shape, BLUE, 1.0) for shape in shapes]
    cross = lambda x, y: strokes(p.rect(x - 2.5, y - 0.5, x + 2.5, y + 0.5), p.rect(x - 0.5, y - 2.5, x + 0.5, y + 2.5))
    return {
        "line": blue(p.polyline([(3, 12), (17, 3)], 1.6)) + ruler(ink),
        "polyline": blue(p.polyline([(2, 13), (7, 4), (12, 11), (18, 3)], 1.6)) + ruler(ink),
        "polygon": blue(p.polyline([(10, 1.5), (17, 6.5), (14.5, 13.5), (5.5, 13.5), (3, 6.5)], 1.6, True)) + ruler(ink),
        "rectangle": blue(p.polyline([(3, 3), (17, 3), (17, 13), (3, 13)], 1.6, True)) + ruler(ink),
        "circle": blue(p.ellipse_ring(10, 8, 6, 6, 1.6)) + strokes(p.polyline([(10, 8), (16, 8)], 1.2)) + ruler(ink),
        "count": cross(5, 5) + cross(14, 6) + cross(8, 13) + [(p.disc(15, 14, 2.5), BLUE, 1.0)],
    }


def icons(ink):
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    fill = lambda shape: [(shape, BLUE, 0.5)]
    return {
        3063: strokes(p.arrow(10, 10, 2, 10, 1.4, 4), p.arrow(10, 10, 18, 10, 1.4, 4)),
        3065: strokes(p.polyline([(3, 17), (17, 17)], 1.4), p.polyline([(3, 17), (15, 5)], 1.4),
                      p.ellipse_ring(3, 17, 8, 8, 1.2, 0, 45)),
        3067: fill(p.disc(10, 10, 7)) + strokes(p.ellipse_ring(10, 10, 7, 7, 1.2)),
        3069: strokes(p.ellipse_ring(10, 10, 7, 7, 1.2), p.polyline([(10, 10), (17, 10)], 1.4), p.disc(10, 10, 1.5)),
        3071: strokes(p.ellipse_ring(10, 10, 7, 7, 2.0)),
        3073: strokes(p.rect(4, 9, 16, 11), p.rect(9, 4, 11, 16)) + [(p.disc(15, 15, 2.5), BLUE, 1.0)],
        3075: strokes(p.rect(2, 9.5, 18, 10.5), p.rect(9.5, 2, 10.5, 18), p.ellipse_ring(10, 10, 4, 4, 1.2)),
        3077: strokes(p.arrow(10, 10, 10, 2, 1.4, 4), p.arrow(10, 10, 10, 18, 1.4, 4)),
        3079: strokes(p.polyline([(10, 2.5), (17.5, 8), (14.5, 17), (5.5, 17), (2.5, 8)], 2.0, True)),
        3081: fill(p.polygon([(10, 2.5), (17.5, 8), (14.5, 17), (5.5, 17), (2.5, 8)])) +
              strokes(p.polyline([(10, 2.5), (17.5, 8), (14.5, 17), (5.5, 17), (2.5, 8)], 1.2, True)),
        3083: fill(p.rect(3, 5, 17, 15)) + strokes(p.polyline([(3, 5), (17, 5), (17, 15), (3, 15)], 1.2, True)),
        3085: strokes(p.polyline([(2, 15), (7, 5), (12, 12), (18, 4)], 1.4), p.rect(2, 17, 18, 18)),
    }


def buttons(ink):
    minus = (p.rect(11, 14, 18, 16), RED, 1.0)
    return {
        "remove_last": [(p.rect(3, 8, 9, 10), ink, 1.0), (p.rect(5, 6, 7, 12), ink, 1.0), minus],
        "remove_all": [(p.rect(2, 4, 6, 5), ink, 1.0), (p.rect(3.5, 2.5, 4.5, 6.5), ink, 1.0),
                       (p.rect(8, 7, 12, 8), ink, 1.0), (p.rect(9.5, 5.5, 10.5, 9.5), ink, 1.0), minus,
                       (p.rect(11, 11, 18, 13), RED, 1.0)],
    }


# Resource ids: the picture for light bars, then the one for dark bars.
TOOL_PICTURES = {"line": (2818, 2817), "polyline": (2820, 2819), "polygon": (2822, 2821),
                 "rectangle": (2824, 2823), "circle": (2826, 2825), "count": (2828, 2827)}
BUTTON_PICTURES = {"remove_last": (2968, 2967), "remove_all": (2966, 2965)}
# The results bar's icons that have a second picture for dark bars, and its resource id.
DARK_ICONS = {3063: 3064, 3083: 3084, 3085: 3086}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "viewer", "widgets")
    for variant in ("light", "dark"):
        for name, layers in tools(p.INK[variant]).items():
            p.write_png(os.path.join(folder, f"measure_{name}_{variant}.png"), p.render(layers))
        for name, layers in buttons(p.INK[variant]).items():
            p.write_png(os.path.join(folder, f"measure_{name}_{variant}.png"), p.render(layers))
    for number, layers in icons(p.INK["light"]).items():
        p.write_png(os.path.join(folder, f"measure_result_{number}.png"), p.render(layers))
    dark = icons(p.INK["dark"])
    for number, dark_number in DARK_ICONS.items():
        p.write_png(os.path.join(folder, f"measure_result_{dark_number}.png"), p.render(dark[number]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
