#!/usr/bin/env python3
"""Draws the markup tools bar's pictures into res/viewer/widgets/ (20 x 20 RGBA PNG files).

Each tool has two pictures: dark strokes for light bars and light strokes for dark ones. The
shapes are given in picture pixels and drawn with 4 x 4 samples a pixel, so edges are smooth.
Run it from the top of the tree after changing a picture; the files are kept in the tree.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 20
SAMPLES = 4
INK = {"light": (32, 32, 32), "dark": (240, 240, 240)}
RED = (208, 32, 32)
YELLOW = (250, 210, 0)
BLUE = (40, 110, 210)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def inside_polygon(px, py, points):
    inside = False
    n = len(points)
    for i in range(n):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


# Shapes: each is a test of a sample point, with its colour and opacity.
def polyline(points, width, closed=False):
    segments = list(zip(points, points[1:] + (points[:1] if closed else [])))
    return lambda x, y: any(seg_dist(x, y, a[0], a[1], b[0], b[1]) <= width / 2 for a, b in segments)


def polygon(points):
    return lambda x, y: inside_polygon(x, y, points)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ellipse_ring(cx, cy, a, b, width, start=0.0, end=360.0):
    def test(x, y):
        nx, ny = (x - cx) / a, (y - cy) / b
        r = math.hypot(nx, ny)
        if abs(r - 1) * min(a, b) > width / 2:
            return False
        angle = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
        return start <= angle <= end
    return test


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) <= r


def wave(x0, x1, y, amplitude, periods, width):
    steps = 24
    points = [(x0 + (x1 - x0) * i / steps, y + amplitude * math.sin(2 * math.pi * periods * i / steps)) for i in range(steps + 1)]
    return polyline(points, width)


def scallops(corners, radius, width):
    """A cloud's edge: arcs of circles along each side of the polygon."""
    tests = []
    n = len(corners)
    for i in range(n):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % n]
        length = math.hypot(x2 - x1, y2 - y1)
        count = max(1, round(length / (2 * radius)))
        for k in range(count):
            t = (k + 0.5) / count
            tests.append(ellipse_ring(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, length / count / 2, length / count / 2, width))
    inner = polygon(corners)
    return lambda x, y: any(test(x, y) for test in tests) and not inner(x, y) or False


def arrow(x0, y0, x1, y1, width, head=5.0):
    angle = math.atan2(y1 - y0, x1 - x0)
    left = (x1 - head * math.cos(angle - 0.45), y1 - head * math.sin(angle - 0.45))
    right = (x1 - head * math.cos(angle + 0.45), y1 - head * math.sin(angle + 0.45))
    shaft = polyline([(x0, y0), (x1 - 2 * math.cos(angle), y1 - 2 * math.sin(angle))], width)
    tip = polygon([(x1, y1), left, right])
    return lambda x, y: shaft(x, y) or tip(x, y)


def text_lines(rows, x0=3, x1=17):
    return [rect(x0, y - 1, x1, y + 1) for y in rows]


def note(x0=11, y0=1):
    """The changemark's note: a small sheet with a folded corner, in blue."""
    return [(polygon([(x0, y0), (x0 + 6, y0), (x0 + 8, y0 + 2), (x0 + 8, y0 + 8), (x0, y0 + 8)]), BLUE, 1.0)]


def tools(ink):
    """The pictures by name: a list of (shape, colour, opacity) painted in order."""
    strokes = lambda *shapes: [(shape, ink, 1.0) for shape in shapes]
    cloud = scallops([(3, 5), (17, 5), (17, 15), (3, 15)], 2.3, 1.4)
    return {
        "select": strokes(polygon([(5, 2), (5, 16), (8.5, 12.5), (11, 18), (13, 17), (10.5, 11.5), (15, 11.5)])),
        "arrow": strokes(arrow(3, 17, 16, 4, 1.6)),
        "text": strokes(rect(4, 3, 16, 5.5), rect(8.7, 3, 11.3, 17)),
        "picture": strokes(polyline([(2, 4), (18, 4), (18, 16), (2, 16)], 1.2, True),
                           polygon([(3.5, 15), (8, 8), (11.5, 12.5), (13.5, 10.5), (16.5, 15)])) +
                   [(disc(14, 7.5, 1.6), YELLOW, 1.0)],
        "stamp": strokes(rect(8, 2, 12, 9), polygon([(4, 9), (16, 9), (17, 13), (3, 13)]), rect(3, 15, 17, 17)),
        "signature": strokes(polyline([(2, 13), (5, 5), (7, 13), (9, 7), (11, 12), (13, 9), (18, 10)], 1.3),
                             rect(2, 16, 18, 17)),
        "signature_stored": strokes(polyline([(2, 13), (5, 5), (7, 13), (9, 7), (11, 12), (13, 9), (18, 10)], 1.3),
                                    rect(2, 16, 18, 17), rect(14, 2, 18, 3), rect(14, 4.5, 18, 5.5)),
        "changemark": note(5, 4) + strokes(polyline([(7, 14), (7, 18), (10, 14)], 1.2)),
        "changemark_strike": note() + strokes(*text_lines([11, 16], 2, 14)) + [(rect(1, 10.4, 15, 11.6), RED, 1.0)],
        "changemark_highlight_text": note() + [(rect(2, 9, 14, 13), YELLOW, 0.8)] + strokes(*text_lines([11, 16], 2, 14)),
        "changemark_highlight": note() + [(rect(2, 8, 14, 18), YELLOW, 0.8)],
        "changemark_cloud": note() + [(scallops([(3, 9), (12, 9), (12, 17), (3, 17)], 2.0, 1.3), RED, 1.0)],
        "changemark_arrow": note() + strokes(arrow(2, 18, 10, 10, 1.5, 4.5)),
        "checkview": strokes(polyline([(3, 3), (17, 3), (17, 17), (3, 17)], 1.2, True),
                             polyline([(6, 10), (9, 13.5), (15, 6)], 2.0)),
        "cloud": [(cloud, RED, 1.0)],
        "polygon_cloud": [(scallops([(10, 3), (17, 16), (3, 16)], 2.2, 1.4), RED, 1.0)],
        "highlight": [(rect(3, 5, 17, 15), YELLOW, 0.8)] + strokes(polyline([(3, 5), (17, 5), (17, 15), (3, 15)], 0.8, True)),
        "sketch": strokes(polyline([(2, 14), (5, 8), (8, 12), (11, 5), (14, 11), (18, 6)], 1.5)),
        "sketch_polygon": strokes(polyline([(4, 15), (3, 8), (7, 3), (12, 5), (17, 4), (16, 11), (11, 16)], 1.5, True)),
        "line": strokes(polyline([(3, 17), (17, 3)], 1.6)),
        "polyline": strokes(polyline([(2, 16), (7, 6), (12, 13), (18, 4)], 1.6)),
        "arc": strokes(ellipse_ring(10, 15, 8, 8, 1.6, 0, 180)),
        "crossout": [(polyline([(4, 4), (16, 16)], 1.8), RED, 1.0), (polyline([(16, 4), (4, 16)], 1.8), RED, 1.0)],
        "scratchout": [(polyline([(3, 5), (17, 7), (3, 9), (17, 11), (3, 13), (17, 15)], 1.4), RED, 1.0)],
        "byzantine_arrow": strokes(arrow(3, 10, 17, 10, 1.6)) + strokes(polyline([(3, 6), (3, 14)], 1.4)),
        "rectangle": strokes(polyline([(3, 5), (17, 5), (17, 15), (3, 15)], 1.6, True)),
        "rounded_rectangle": strokes(polyline([(6, 5), (14, 5)], 1.6), polyline([(6, 15), (14, 15)], 1.6),
                                     polyline([(3, 8), (3, 12)], 1.6), polyline([(17, 8), (17, 12)], 1.6),
                                     ellipse_ring(6, 8, 3, 3, 1.6, 90, 180), ellipse_ring(14, 8, 3, 3, 1.6, 0, 90),
                                     ellipse_ring(6, 12, 3, 3, 1.6, 180, 270), ellipse_ring(14, 12, 3, 3, 1.6, 270, 360)),
        "polygon": strokes(polyline([(10, 2.5), (17.5, 8), (14.5, 17), (5.5, 17), (2.5, 8)], 1.6, True)),
        "ellipse": strokes(ellipse_ring(10, 10, 7.5, 5.5, 1.6)),
        "strikeout": strokes(*text_lines([7, 13])) + [(rect(1, 12.5, 19, 13.5), RED, 1.0), (rect(1, 6.5, 19, 7.5), RED, 1.0)],
        "strikethrough": strokes(*text_lines([6, 10, 14])) + [(rect(1, 9.5, 19, 10.5), RED, 1.0)],
        "highlight_text": [(rect(2, 7, 18, 13), YELLOW, 0.8)] + strokes(*text_lines([5, 10, 15])),
        "underline_text": strokes(*text_lines([5, 10])) + [(rect(3, 13, 17, 14.4), RED, 1.0)],
    }


# Resource ids: the picture for light bars, then the one for dark bars.
PICTURES = {
    "select": (2740, 2741), "arrow": (2742, 2743), "text": (2744, 2745), "picture": (2763, 2762),
    "stamp": (2748, 2749), "signature": (3743, 3676), "signature_stored": (3753, 3752),
    "changemark": (2746, 2747), "changemark_strike": (3856, 3857), "changemark_highlight_text": (2933, 2932),
    "changemark_highlight": (2931, 2788), "changemark_cloud": (2935, 2934), "changemark_arrow": (2937, 2936),
    "checkview": (3742, 3650), "cloud": (2751, 2750), "polygon_cloud": (2787, 2786), "highlight": (2973, 2940),
    "sketch": (2753, 2752), "sketch_polygon": (2765, 2764), "line": (2757, 2756), "polyline": (2767, 2766),
    "arc": (2769, 2768), "crossout": (2771, 2770), "scratchout": (2773, 2772), "byzantine_arrow": (2775, 2774),
    "rectangle": (2759, 2758), "rounded_rectangle": (2777, 2776), "polygon": (2779, 2778), "ellipse": (2781, 2780),
    "strikeout": (2761, 2760), "strikethrough": (2808, 2807), "highlight_text": (2783, 2782),
    "underline_text": (2785, 2784),
}


def render(layers, size=SIZE, height=None):
    width, height = size, size if height is None else height
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * width for _ in range(height)]
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    for shape, colour, opacity in layers:
        for py in range(height):
            for px in range(width):
                hits = sum(shape(px + ox, py + oy) for ox in offsets for oy in offsets)
                if hits == 0:
                    continue
                alpha = opacity * hits / (SAMPLES * SAMPLES)
                r, g, b, a = pixels[py][px]
                out = alpha + a * (1 - alpha)
                mix = lambda c, d: (c / 255 * alpha + d * a * (1 - alpha)) / out
                pixels[py][px] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), out)
    return pixels


def write_png(path, pixels):
    raw = b"".join(b"\0" + bytes(round(v * 255) for pixel in row for v in pixel) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_variants(prefix, pictures, size=SIZE):
    """Writes res/viewer/widgets/PREFIX_NAME_VARIANT.png for each picture pictures(ink) gives, in
    the light and the dark bar's ink."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "viewer", "widgets")
    for variant in ("light", "dark"):
        for name, layers in pictures(INK[variant]).items():
            write_png(os.path.join(folder, f"{prefix}_{name}_{variant}.png"), render(layers, size))


def main():
    write_variants("markup", tools)
    return 0


if __name__ == "__main__":
    sys.exit(main())
