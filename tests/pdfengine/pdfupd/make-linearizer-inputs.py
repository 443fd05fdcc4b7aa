#!/usr/bin/python3
"""Writes the PDF files the linearizer tests read, each object by hand with a classic
cross-reference table: one page; fifty pages sharing a font; three pages opening with their
outlines; four pages of which only the third has a thumbnail; two pages and an object nothing
reaches; three pages sharing optional-content groups and a link action with the document; and a
one-page file too small for the linearizer's placeholders.
usage: make-linearizer-inputs.py FOLDER"""
import os
import sys
import zlib


def write(path, objects, root=1, info=None):
    """objects: {number: bytes of the value}; streams are (dictionary text, data)."""
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        value = objects[number]
        out += b"%d 0 obj\n" % number
        if isinstance(value, tuple):
            dictionary, data = value
            out += b"<< %s /Length %d >>\nstream\n" % (dictionary, len(data)) + data + b"\nendstream"
        else:
            out += value
        out += b"\nendobj\n"
    size = max(objects) + 1
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        out += (b"%010d 00000 n \n" % offsets[number]) if number in offsets else b"0000000000 65535 f \n"
    trailer = b"<< /Size %d /Root %d 0 R" % (size, root)
    if info:
        trailer += b" /Info %d 0 R" % info
    out += b"trailer\n" + trailer + b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
    with open(path, "wb") as f:
        f.write(out)


def pages(count, first, font=None, extra=lambda index: b""):
    """Page objects from number `first` on, two per page: the page and its content."""
    objects = {}
    kids = []
    for i in range(count):
        page, content = first + 2 * i, first + 2 * i + 1
        kids.append(b"%d 0 R" % page)
        resources = b"/Resources << /Font << /F1 %d 0 R >> >>" % font if font else b""
        objects[page] = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R %s %s >>" % (
            content, resources, extra(i))
        text = b"BT /F1 24 Tf 72 720 Td (Page %d) Tj ET" % (i + 1) if font else b"0 0 m 100 100 l S"
        objects[content] = (b"", text)
    objects[2] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), count)
    return objects


def main(folder):
    os.makedirs(folder, exist_ok=True)
    helvetica = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"

    one = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: helvetica}
    one.update(pages(1, 10, font=3))
    one[4] = b"<< /Title (One page) /Producer (make-linearizer-inputs) >>"
    write(os.path.join(folder, "one.pdf"), one, info=4)

    fifty = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: helvetica}
    fifty.update(pages(50, 10, font=3))
    write(os.path.join(folder, "fifty.pdf"), fifty)

    outlines = {1: b"<< /Type /Catalog /Pages 2 0 R /Outlines 4 0 R /PageMode /UseOutlines >>", 3: helvetica,
                4: b"<< /Type /Outlines /First 5 0 R /Last 6 0 R /Count 2 >>",
                5: b"<< /Title (First) /Parent 4 0 R /Next 6 0 R /Dest [10 0 R /Fit] >>",
                6: b"<< /Title (Second) /Parent 4 0 R /Prev 5 0 R /Dest [12 0 R /Fit] >>"}
    outlines.update(pages(3, 10, font=3))
    write(os.path.join(folder, "outlines.pdf"), outlines)

    pixels = bytes(range(0, 256, 4)) * 3
    thumb = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: helvetica,
             4: (b"/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
                 b"/Filter /FlateDecode", zlib.compress(pixels))}
    thumb.update(pages(4, 10, font=3, extra=lambda i: b"/Thumb 4 0 R" if i == 2 else b""))
    write(os.path.join(folder, "thumb.pdf"), thumb)

    orphan = {1: b"<< /Type /Catalog /Pages 2 0 R >>", 3: helvetica, 5: b"(ORPHAN-NOTE no page reaches)"}
    orphan.update(pages(2, 10, font=3))
    write(os.path.join(folder, "orphan.pdf"), orphan)

    # Optional-content groups and a link action that the document reaches as well as the pages:
    # one group on every page, one on the second and third only, one on the second alone, and
    # the action of the second page's link that an outline item shares.
    layers = {1: b"<< /Type /Catalog /Pages 2 0 R /Outlines 8 0 R /OCProperties << /OCGs [4 0 R 5 0 R 30 0 R] "
                 b"/D << /ON [4 0 R 5 0 R 30 0 R] >> >> >>", 3: helvetica,
              30: b"<< /Type /OCG /Name (Second page) >>",
              4: b"<< /Type /OCG /Name (Everywhere) >>", 5: b"<< /Type /OCG /Name (Later pages) >>",
              6: b"<< /Type /Annot /Subtype /Link /Rect [72 72 144 144] /Border [0 0 0] /A 7 0 R >>",
              7: b"<< /S /URI /URI (https://example.org/) >>",
              8: b"<< /Type /Outlines /First 9 0 R /Last 9 0 R /Count 1 >>",
              9: b"<< /Title (Link) /Parent 8 0 R /A 7 0 R >>"}
    layers.update(pages(3, 10, font=3, extra=lambda i: b"/Annots [6 0 R]" if i == 1 else b""))
    for i in range(3):
        page = 10 + 2 * i
        groups = b"/L 4 0 R" + (b" /M 5 0 R" if i > 0 else b"") + (b" /N 30 0 R" if i == 1 else b"")
        layers[page] = layers[page].replace(b"/Resources << /Font << /F1 3 0 R >> >>",
                                            b"/Resources << /Font << /F1 3 0 R >> /Properties << %s >> >>" % groups)
    write(os.path.join(folder, "layers.pdf"), layers)

    tiny = {1: b"<<>>"}
    for i in range(8):
        tiny[20 + i] = b"0"
    tiny[1] = b"<< /Type /Catalog /Pages 2 0 R /X [%s] >>" % b" ".join(b"%d 0 R" % (20 + i) for i in range(8))
    tiny[2] = b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"
    tiny[3] = b"<< /Type /Page /Parent 2 0 R >>"
    write(os.path.join(folder, "tiny.pdf"), tiny)


if __name__ == "__main__":
    main(sys.argv[1])
