#!/usr/bin/env python3
"""Checks a package burned by oxu-redact with tools independent of the code that wrote it.

usage: redact-check.py ORIGINAL_DIR BURNED_DIR MARKUP.xml DLDUMP OXU_RENDER WORK_DIR --numbers N... --words W...

Nothing of a redacted number may remain: not in the text of any page record (dldump), not in
"Text.idx" (decoded here: gzip, struct, UTF-16LE), not in any file of the package (gunzipped,
read as UTF-8 and as UTF-16LE), and no digit glyph in a page's fonts block. Every other word is
still in the text index. Each burned page, rendered, shows only the blockout colour inside the
redactions and the original's pixels elsewhere (2 pixels of margin; text kept on a line the
burn cut may be drawn one pixel aside). Where tesseract exists it
reads the words beside the redactions but no number.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # the checkers leave nothing beside them
from package_text_index import text_index, unpacked  # noqa: E402

MARGIN = 2
FAILURES = []


def fail(message):
    FAILURES.append(message)


def forms(number):
    digits = number.replace("-", "")
    parts = number.split("-")
    return {number, digits, parts[0] + "-" + parts[1], parts[1] + "-" + parts[2]}


def check_texts(args, page_count):
    pages = text_index(args.burned)
    if pages is None:
        fail("Text.idx: no OXTI tag")
        pages = {}
    joined = "\n".join(pages.values())
    if re.search(r"[0-9]", joined):
        fail("Text.idx keeps a digit: %r" % re.findall(r".{0,12}[0-9].{0,12}", joined)[:3])
    for word in args.words:
        if word not in joined:
            fail("Text.idx lost the word %s" % word)
    index = os.path.join(args.burned, "Index.xdl")
    for page in range(page_count):
        dump = subprocess.run([args.dldump, index, str(page)], capture_output=True, text=True, errors="replace")
        if dump.returncode != 0:
            fail("dldump page %d failed: %s" % (page, dump.stderr.strip()))
        for line in dump.stdout.splitlines():
            if line.strip().startswith("Text =") and re.search(r"[0-9]", line):
                fail("page %d record text keeps a digit: %s" % (page, line.strip()))
            if re.search(r"Glyph 0x003[0-9]\b", line):
                fail("page %d fonts block keeps a digit glyph: %s" % (page, line.strip()))


def check_files(args):
    needles = set()
    for number in args.numbers:
        needles |= forms(number)
    for root, _, files in os.walk(args.burned):
        for name in files:
            data = unpacked(open(os.path.join(root, name), "rb").read())
            for text in (data.decode("utf-8", "ignore"), data.decode("utf-16-le", "ignore"),
                         data[1:].decode("utf-16-le", "ignore")):
                for needle in needles:
                    if needle in text:
                        fail("%s holds %s" % (name, needle))


def read_ppm(path):
    data = open(path, "rb").read()
    fields = data.split(maxsplit=4)
    width, height = int(fields[1]), int(fields[2])
    return width, height, fields[4][-width * height * 3:]


def render(oxu_render, index, page, out):
    subprocess.run([oxu_render, index, "--page", str(page), "--width", "600", "-o", out + ".png"], check=True,
                   capture_output=True)
    # ppmtoppm gives a grey picture (a page without colour) its three channels.
    pnm = subprocess.run(["pngtopnm", out + ".png"], check=True, capture_output=True).stdout
    with open(out + ".ppm", "wb") as ppm:
        subprocess.run(["ppmtoppm"], input=pnm, check=True, stdout=ppm, stderr=subprocess.DEVNULL)
    return read_ppm(out + ".ppm")


def quads(points):
    return [(min(p[0] for p in points[q:q + 4]), min(p[1] for p in points[q:q + 4]),
             max(p[0] for p in points[q:q + 4]), max(p[1] for p in points[q:q + 4]))
            for q in range(0, len(points) - len(points) % 4, 4)]


def blockouts(markup):
    """Per page index: (outline boxes, peek-through boxes, colour) of each blockout, page units."""
    areas = {}
    for page in ET.parse(markup).iter():
        if page.tag.split("}")[-1] != "Page":
            continue
        for blockout in page.iter():
            if blockout.tag.split("}")[-1] != "Blockout":
                continue
            points = [(float(p.findtext("{*}x", p.findtext("x"))), float(p.findtext("{*}y", p.findtext("y"))))
                      for p in blockout.iter() if p.tag.split("}")[-1] == "Point"]
            peek = int(blockout.findtext("{*}NumPeekThroughPoints", blockout.findtext("NumPeekThroughPoints", "0")))
            colour = bytes(int(v) for v in blockout.get("blockoutcolor", "0|0|0").split("|"))
            outline = len(points) - peek
            areas.setdefault(int(page.get("index")), []).append((quads(points[:outline]), quads(points[outline:]),
                                                                 colour))
    return areas


def paint(mask, width, height, boxes, grow, value):
    """Sets the mask over each box grown by `grow` pixels (shrunk when negative)."""
    for x0, y0, x1, y1 in boxes:
        left, right = max(0, int(x0 - grow + 0.999)), min(width - 1, int(x1 + grow))
        top, bottom = max(0, int(y0 - grow + 0.999)), min(height - 1, int(y1 + grow))
        for y in range(top, bottom + 1):
            if left <= right:
                mask[y * width + left:y * width + right + 1] = bytes([value]) * (right - left + 1)


def shifted(image, width, x, y, pixel):
    """Text kept beside a redaction may be drawn one pixel aside of where it was."""
    return any(image[3 * (y * width + x + d):3 * (y * width + x + d) + 3] == pixel
               for d in (-1, 1) if 0 <= x + d < width)


def check_pixels(args, page_count):
    areas = blockouts(args.markup)
    for page in range(1, page_count + 1):
        w, h, before = render(args.render, os.path.join(args.original, "Index.xdl"), page,
                              os.path.join(args.work, "before-%d" % page))
        w2, h2, after = render(args.render, os.path.join(args.burned, "Index.xdl"), page,
                               os.path.join(args.work, "after-%d" % page))
        if (w, h) != (w2, h2) or (w, h) != (600, 800):
            fail("page %d renders %dx%d and %dx%d" % (page, w, h, w2, h2))
            continue
        flip = lambda boxes: [(x0, h - y1, x1, h - y0) for x0, y0, x1, y1 in boxes]
        marks = [(flip(outline), flip(peek), colour) for outline, peek, colour in areas.get(page - 1, [])]
        # covered: surely under a blockout; free: surely away from every blockout's edges.
        covered, free = bytearray(w * h), bytearray(b"\x01") * (w * h)
        colour = {}
        for outline, peek, fill in marks:
            paint(covered, w, h, outline, -MARGIN, 1)
            paint(covered, w, h, peek, MARGIN, 0)
            paint(free, w, h, outline, MARGIN, 0)
            paint(free, w, h, peek, -MARGIN, 1)
            colour = fill
        inside = 0
        for i in range(w * h):
            pixel = after[3 * i:3 * i + 3]
            if covered[i]:
                inside += 1
                if pixel != colour:
                    fail("page %d pixel %d,%d inside a redaction is %s" % (page, i % w, i // w, pixel.hex()))
                    return
            elif free[i] and pixel != before[3 * i:3 * i + 3] and not shifted(before, w, i % w, i // w, pixel):
                fail("page %d pixel %d,%d outside the redactions changed" % (page, i % w, i // w))
                return
        if marks and inside == 0:
            fail("page %d: no pixel inside its redactions" % page)
        if shutil.which("tesseract"):
            # One thread: tesseract's own threads only fight each other for a page this small.
            ocr = subprocess.run(["tesseract", os.path.join(args.work, "after-%d.png" % page), "stdout"],
                                 capture_output=True, text=True, errors="replace",
                                 env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
            if re.search(r"[0-9]{3}.?[0-9]{2}.?[0-9]{4}", ocr):
                fail("page %d: tesseract reads a number: %r" % (page, ocr))
            if page == 1 and not ("Employee" in ocr and "Public" in ocr):
                fail("page 1: tesseract does not read the words beside the redactions: %r" % ocr)


def main():
    parser = argparse.ArgumentParser()
    for name in ("original", "burned", "markup", "dldump", "render", "work"):
        parser.add_argument(name)
    parser.add_argument("--pages", type=int, default=3)
    parser.add_argument("--numbers", nargs="*", default=[])
    parser.add_argument("--words", nargs="*", default=[])
    args = parser.parse_args()
    for xml in (os.path.join(args.burned, "Index.xdl"), args.markup):
        if subprocess.run(["xmllint", "--noout", xml]).returncode != 0:
            fail("xmllint refuses %s" % xml)
    check_texts(args, args.pages)
    check_files(args)
    check_pixels(args, args.pages)
    for message in FAILURES:
        print(message)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
