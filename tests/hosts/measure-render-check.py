#!/usr/bin/env python3
"""Measurement markups of a markup file over the sample's floor plan: xmllint accepts the file,
oxu-markup-convert keeps its measure categories (XPath count of MeasureCategory), and oxu-render
draws the 120-inch measure line of the feet category in the category's colour inside the line's
device rectangle (the PNG passing pngcheck) with a label that tesseract reads as "10.00 ft".

usage: measure-render-check.py OXU-GENERATE OXU-RENDER OXU-MARKUP-CONVERT SAMPLE.oxt MARKUPS.xml FOLDER
"""
import os
import shutil
import subprocess
import sys

DPI = 150
PAGE_HEIGHT = 850  # the floor plan's height in hundredths of an inch
LINE = ((150, 250), (750, 250))  # the measure line in page units
COLOUR = (200, 0, 0)  # the "Walls" category
LAWN = (120, 190, 90)  # the page's ground around the line


def fail(message):
    print("measure-render: " + message)
    sys.exit(1)


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail("%s ended with %d: %s" % (" ".join(command), result.returncode, result.stderr.strip()))
    return result.stdout


def read_ppm(data):
    """Width, height and rows of RGB triples of a binary PPM."""
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    position += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]
    return width, height, rows


def device(point):
    return point[0] * DPI / 100.0, (PAGE_HEIGHT - point[1]) * DPI / 100.0


def main():
    generate, render, convert, sample, markups, folder = sys.argv[1:7]
    for checker in ("xmllint", "pngcheck", "pngtopnm", "pnmcut", "pamscale", "tesseract"):
        if shutil.which(checker) is None:
            print("%s is missing (libxml2-utils, pngcheck, netpbm, tesseract-ocr)" % checker)
            sys.exit(77)
    os.makedirs(folder, exist_ok=True)
    run("xmllint", "--noout", markups)
    converted = os.path.join(folder, "converted.xml")
    run(convert, markups, converted)
    count = '/*[local-name()="OXUMarkupDocument"]/*[local-name()="MeasureCategories"]/*[local-name()="MeasureCategory"]'
    before = run("xmllint", "--xpath", "count(%s)" % count, markups).strip()
    after = run("xmllint", "--xpath", "count(%s)" % count, converted).strip()
    if before != "3" or after != before:
        fail("MeasureCategory count %s before converting, %s after" % (before, after))

    package = os.path.join(folder, "package")
    run(generate, sample, package)
    png = os.path.join(folder, "measures.png")
    run(render, os.path.join(package, "Index.xdl"), "--page", "1", "-o", png, "--dpi", str(DPI), "--markup", markups)
    run("pngcheck", "-q", png)
    pnm = subprocess.run(["pngtopnm", png], capture_output=True, check=True).stdout
    # ppmtoppm gives a grey picture its three channels.
    ppm = subprocess.run(["ppmtoppm"], input=pnm, capture_output=True, check=True).stdout
    width, height, rows = read_ppm(ppm)

    (x0, y0), (x1, y1) = device(LINE[0]), device(LINE[1])
    left, right, top, bottom = int(min(x0, x1)) - 2, int(max(x0, x1)) + 2, int(min(y0, y1)) - 2, int(max(y0, y1)) + 2
    inside = sum(1 for y in range(top, bottom + 1) for x in range(left, right + 1) if rows[y][x] == COLOUR)
    if inside < (right - left) // 2:
        fail("only %d pixels of the category colour inside the line's rectangle" % inside)

    # The label: the white box that the leader reaches from the middle of the line upwards.
    middle = int((x0 + x1) / 2)
    start = next(((middle + dx, y) for y in range(top, max(0, top - 200), -1) for dx in (-1, 0, 1, 2, -2)
                  if rows[y][middle + dx] == (255, 255, 255)), None)
    if start is None:
        fail("no label box above the measure line")
    # Filled from there up to its frame (the category colour) or the lawn around it.
    box_pixels, seen, stack = [], {start}, [start]
    while stack and len(box_pixels) < 20000:
        x, y = stack.pop()
        box_pixels.append((x, y))
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (nx, ny) not in seen and 0 <= nx < width and 0 <= ny < height and rows[ny][nx] not in (COLOUR, LAWN):
                seen.add((nx, ny))
                stack.append((nx, ny))
    box = (min(p[0] for p in box_pixels) - 2, min(p[1] for p in box_pixels) - 2,
           max(p[0] for p in box_pixels) + 2, max(p[1] for p in box_pixels) + 2)
    cut = subprocess.run(["pnmcut", "-left", str(box[0]), "-top", str(box[1]), "-width", str(box[2] - box[0] + 1),
                          "-height", str(box[3] - box[1] + 1)], input=ppm, capture_output=True, check=True).stdout
    large = os.path.join(folder, "label.ppm")
    with open(large, "wb") as out:
        out.write(subprocess.run(["pamscale", "4"], input=cut, capture_output=True, check=True).stdout)
    environment = dict(os.environ, OMP_THREAD_LIMIT="1")
    text = subprocess.run(["tesseract", large, "stdout", "--psm", "7"], capture_output=True, text=True,
                          env=environment).stdout.strip()
    if text != "10.00 ft":
        fail("tesseract reads the label as %r" % text)
    print("measure-render checked: %d pixels of the colour on the line, label %r" % (inside, text))


if __name__ == "__main__":
    main()
