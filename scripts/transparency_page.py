#!/usr/bin/env python3
"""Writes the demo's one-page PDF of what the content interpreter draws beyond opaque pages:
an image under a soft mask of its own, a tiling pattern of two shapes, and text in a Type 3
font whose glyphs are content procedures (a square, a triangle and a ring)."""
import sys


def stream(entries, data):
    return b"<< " + entries.encode() + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def main(path):
    pixels = bytes(v for y in range(64) for x in range(64) for v in (x * 4, y * 4, 160))
    coverage = bytes(min(255, ((x - 32) ** 2 + (y - 32) ** 2) // 4) ^ 0xFF for y in range(64) for x in range(64))
    glyphs = {
        "square": b"1000 0 0 0 1000 1000 d1 100 100 800 800 re f",
        "triangle": b"1000 0 0 0 1000 1000 d1 100 100 m 900 100 l 500 900 l h f",
        "ring": b"1000 0 0 0 1000 1000 d1 80 w 500 850 m 693 850 850 693 850 500 c 850 307 693 150 500 150 c "
                b"307 150 150 307 150 500 c 150 693 307 850 500 850 c S",
    }
    content = (b"0.95 0.95 0.85 rg 0 0 400 300 re f "
               b"/Pattern cs /P scn 20 20 170 140 re f "
               b"q 170 0 0 140 210 20 cm /Im Do Q "
               b"BT 0.1 0.2 0.6 rg /T3 36 Tf 30 200 Td (ABCABCABC) Tj ET")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << "
        b"/Pattern << /P 5 0 R >> /XObject << /Im 6 0 R >> /Font << /T3 8 0 R >> >> >>",
        stream("", content),
        stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >>",
               b"0.9 0.3 0.1 rg 2 2 m 18 2 l 10 16 l f 0.1 0.5 0.3 rg 14 14 5 5 re f"),
        stream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
               "/SMask 7 0 R", pixels),
        stream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceGray /BitsPerComponent 8",
               coverage),
        b"<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /FontBBox [0 0 1000 1000] "
        b"/FirstChar 65 /LastChar 67 /Widths [1100 1100 1100] /Encoding << /Differences [65 /square /triangle /ring] >> "
        b"/CharProcs << /square 9 0 R /triangle 10 0 R /ring 11 0 R >> /Resources << >> >>",
        stream("", glyphs["square"]),
        stream("", glyphs["triangle"]),
        stream("", glyphs["ring"]),
    ]
    out = b"%PDF-1.5\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1])
