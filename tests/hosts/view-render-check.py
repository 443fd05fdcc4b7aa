#!/usr/bin/env python3
"""oxu-render --view on a page: a valid PNG (pngcheck) of the size asked for, the page's ink
inside the page rectangle that oxu-render reports and nothing but the background outside it.
The picture is read through netpbm's plain PPM. Exit 77 (skipped) without the checkers.

usage: view-render-check.py OXU_RENDER PAGE WIDTHxHEIGHT OUT.png
"""
import re
import shutil
import subprocess
import sys


def main():
    render, page, size, out = sys.argv[1:5]
    for tool in ("pngcheck", "pngtopnm"):
        if shutil.which(tool) is None:
            print(tool + " is not installed")
            return 77
    line = subprocess.run([render, page, "--view", size, "-o", out], check=True, capture_output=True,
                          text=True).stdout
    print(line.strip())
    found = re.search(r"(\d+) x (\d+) pixels, page from \((-?\d+), (-?\d+)\) to \((-?\d+), (-?\d+)\)", line)
    if found is None:
        print("no page rectangle reported")
        return 1
    width, height, left, top, right, bottom = map(int, found.groups())
    if "%dx%d" % (width, height) != size:
        print("the picture is not the size asked for")
        return 1
    subprocess.run(["pngcheck", "-q", out], check=True)
    pnm = subprocess.run(["pngtopnm", out], check=True, capture_output=True).stdout
    # ppmtoppm gives a grey picture its three channels.
    values = subprocess.run(["ppmtoppm", "-plain"], input=pnm, check=True, capture_output=True).stdout.split()
    values = [v.decode() for v in values]
    assert values[0] == "P3" and int(values[1]) == width and int(values[2]) == height
    samples = list(map(int, values[4:]))
    pixels = [tuple(samples[i:i + 3]) for i in range(0, len(samples), 3)]
    background = pixels[0]
    inside_ink = outside_other = 0
    for y in range(height):
        for x in range(width):
            pixel = pixels[y * width + x]
            # The page's edge pixels may blend with the background.
            inside = left + 1 <= x < right - 1 and top + 1 <= y < bottom - 1
            outside = x < left - 1 or x >= right + 1 or y < top - 1 or y >= bottom + 1
            if inside and pixel != background:
                inside_ink += 1
            elif outside and pixel != background:
                outside_other += 1
    print("ink inside the page: %d pixels, other than the background outside: %d" % (inside_ink, outside_other))
    return 0 if inside_ink > 0 and outside_other == 0 and left > 0 else 1


sys.exit(main())
