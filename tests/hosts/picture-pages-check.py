#!/usr/bin/env python3
"""Pictures open as documents through the system's own raster readers, in every host.

usage: picture-pages-check.py BIN_DIR LIB_DIR WORK_DIR FINDINGS_DIR

The pictures are made by ImageMagick: PNG files of every colour type, a JPEG, a BMP, a GIF, a
three-page TIFF and a one-bit G4 scan. For each, oxu-render writes the picture at its own size
with the file's pixels (ImageMagick's compare counts no differing pixel; RGBA pictures are
compared as they lie on white paper, the JPEG with a small tolerance, since two decoders may
round differently), oxu-convert writes a package of as many pages as the file has, and the
viewer control in oxu-host fires FileLoaded with TotalPages the file's page count. The office
program is a stand-in that leaves a mark when started: no run may start it.

Bad pictures (a header that announces more pixels than the limit, a PNG cut short, a TIFF of
65,535 empty strips, random bytes named .png) are refused by oxu-render within a time and
memory bound, with a message naming the file and the reason, and nothing written. The files the
picture_pages fuzz target found faults with (FINDINGS_DIR) are read or refused in that time,
naming the file when refused, and without memory out of proportion to their few bytes (GNU
time reports the peak).
"""
import os
import resource
import shutil
import struct
import subprocess
import sys
import zlib

from check_failures import fail, finish

BIN, LIB, WORK, FINDINGS = sys.argv[1:5]
MEMORY_BOUND = 2 << 30
TIME_BOUND = 60
FINDING_PEAK_KB = 256 << 10


def run(args, **kwargs):
    def limit():
        resource.setrlimit(resource.RLIMIT_AS, (MEMORY_BOUND, MEMORY_BOUND))

    # A sanitized host reserves terabytes of address space for its shadow memory before it starts:
    # the memory bound is the normal run's to check.
    bounded = "ASAN_OPTIONS" not in os.environ
    return subprocess.run(args, capture_output=True, text=True, timeout=TIME_BOUND,
                          preexec_fn=limit if bounded else None, **kwargs)


def magick(*args):
    subprocess.run(["convert", *args], check=True, capture_output=True)


def differing_pixels(a, b, fuzz=None):
    command = ["compare", "-metric", "AE"] + (["-fuzz", fuzz] if fuzz else []) + [a, b, "null:"]
    answer = subprocess.run(command, capture_output=True, text=True)
    try:
        return int(float(answer.stderr.split()[0]))
    except (IndexError, ValueError):
        return -1


def make_pictures():
    """Each picture: its file, its page count, and how its pages are compared (None: exactly)."""
    gradient = ["-size", "48x36", "gradient:#2060c0-#f0c040", "-fill", "#c02020", "-draw", "rectangle 5,5 20,14",
                "-depth", "8"]
    pictures = {}

    def add(name, pages, fuzz, *args, prefix=""):
        path = os.path.join(WORK, name)
        magick(*args, prefix + path)
        pictures[name] = (path, pages, fuzz)

    add("grey.png", 1, None, *gradient, "-colorspace", "Gray", "-define", "png:color-type=0")
    add("palette.png", 1, None, *gradient, "-colors", "16", prefix="PNG8:")
    add("rgb.png", 1, None, *gradient, "-define", "png:color-type=2")
    add("rgba.png", 1, None, *gradient, "-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel",
        "-define", "png:color-type=6")
    add("photo.jpg", 1, "3%", *gradient, "-quality", "95")
    add("picture.bmp", 1, None, *gradient, prefix="BMP3:")
    add("picture.gif", 1, None, *gradient, "-colors", "64")
    add("three.tif", 3, None, *gradient, "(", "-size", "30x50", "gradient:white-black", ")",
        "(", "-size", "20x20", "xc:#336699", ")", "-compress", "lzw")
    add("scan.tif", 1, None, "-size", "300x200", "xc:white", "-fill", "black", "-draw", "rectangle 20,30 250,60",
        "-draw", "circle 150,140 150,180", "-monochrome", "-density", "200", "-units", "PixelsPerInch",
        "-compress", "group4")
    return pictures


def reference(path, page, work):
    """The picture as it lies on white paper: what the page shows."""
    flat = os.path.join(work, "reference-%s-%d.png" % (os.path.basename(path), page))
    magick("%s[%d]" % (path, page), "-background", "white", "-alpha", "remove", "-alpha", "off", flat)
    return flat


def check_render(name, path, pages, fuzz, office_mark):
    for page in range(pages):
        out = os.path.join(WORK, "%s-page-%d.png" % (name, page + 1))
        answer = run([os.path.join(BIN, "oxu-render"), path, "--page", str(page + 1), "-o", out])
        if answer.returncode != 0:
            fail("oxu-render %s page %d: status %d: %s" % (name, page + 1, answer.returncode, answer.stderr))
            continue
        expected = reference(path, page, WORK)
        size = subprocess.run(["identify", "-format", "%wx%h", out], capture_output=True, text=True).stdout
        own = subprocess.run(["identify", "-format", "%wx%h", expected], capture_output=True, text=True).stdout
        if size != own:
            fail("oxu-render %s page %d: %s pixels, the picture has %s" % (name, page + 1, size, own))
            continue
        differing = differing_pixels(expected, out, fuzz)
        if differing != 0:
            fail("oxu-render %s page %d: %d pixels differ from the picture's" % (name, page + 1, differing))
    if os.path.exists(office_mark):
        fail("%s: the office program was started" % name)


def check_convert(name, path, pages):
    folder = os.path.join(WORK, "package-" + name)
    answer = run([os.path.join(BIN, "oxu-convert"), path, folder])
    made = sorted(f for f in os.listdir(folder) if f.startswith("Page")) if os.path.isdir(folder) else []
    if answer.returncode != 0 or len(made) != pages:
        fail("oxu-convert %s: status %d, %d page files, not %d: %s" %
             (name, answer.returncode, len(made), pages, answer.stdout + answer.stderr))


def check_control(pictures):
    registry = os.path.join(WORK, "registry")
    run([os.path.join(BIN, "oxu-host"), "--registry", registry, "--register",
         os.path.join(LIB, "libOrlixClientX.so")])
    for name, (path, pages, _) in pictures.items():
        script = os.path.join(WORK, "open-%s.txt" % name)
        with open(script, "w") as out:
            out.write('create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\n'
                      "expect FileLoaded 30000\nget TotalPages\n" % path)
        answer = run([os.path.join(BIN, "oxu-host"), "--registry", registry, script])
        if "event FileLoaded" not in answer.stdout or "TotalPages = %d\n" % pages not in answer.stdout:
            fail("oxu-host %s: no FileLoaded with TotalPages = %d:\n%s%s" % (name, pages, answer.stdout, answer.stderr))


def make_bad_pictures():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    bad = {}
    lie = os.path.join(WORK, "lying-header.png")
    with open(lie, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 60000, 60000, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(b"\0" * 100)) + chunk(b"IEND", b""))
    bad[lie] = "more than the limit"
    whole = os.path.join(WORK, "rgb.png")
    cut = os.path.join(WORK, "cut-short.png")
    with open(whole, "rb") as source, open(cut, "wb") as out:
        data = source.read()
        out.write(data[: len(data) // 2])
    bad[cut] = "cut short"
    # One row a strip, 65,535 strips of no bytes.
    count = 65535
    entries = [(256, 3, 1, 8), (257, 4, 1, count), (258, 3, 1, 1), (259, 3, 1, 4), (262, 3, 1, 0),
               (273, 4, count, None), (277, 3, 1, 1), (278, 4, 1, 1), (279, 4, count, None)]
    directory = 8
    offsets = directory + 2 + 12 * len(entries) + 4
    counts = offsets + 4 * count
    ifd = struct.pack("<H", len(entries))
    for tag, kind, number, value in entries:
        if tag == 273:
            value = offsets
        elif tag == 279:
            value = counts
        ifd += struct.pack("<HHIHH", tag, kind, number, value, 0) if kind == 3 else struct.pack("<HHII", tag, kind, number, value)
    strips = os.path.join(WORK, "empty-strips.tif")
    with open(strips, "wb") as out:
        out.write(b"II*\0" + struct.pack("<I", directory) + ifd + struct.pack("<I", 0) +
                  struct.pack("<%dI" % count, *([counts + 4 * count] * count)) + struct.pack("<%dI" % count, *([0] * count)))
    bad[strips] = "strip"
    noise = os.path.join(WORK, "noise.png")
    with open(noise, "wb") as out:
        out.write(os.urandom(4096))
    bad[noise] = "not a picture"
    return bad


def check_bad(bad, office_mark):
    for path, reason in bad.items():
        out = os.path.join(WORK, "refused.png")
        try:
            answer = run([os.path.join(BIN, "oxu-render"), path, "-o", out])
        except subprocess.TimeoutExpired:
            fail("%s: not refused within %d s" % (path, TIME_BOUND))
            continue
        if answer.returncode != 1 or path not in answer.stderr or reason not in answer.stderr or os.path.exists(out):
            fail("%s: status %d, not refused naming the file and \"%s\":\n%s" %
                 (path, answer.returncode, reason, answer.stderr))
    if os.path.exists(office_mark):
        fail("a bad picture started the office program")


def check_findings():
    for leaf in sorted(os.listdir(FINDINGS)):
        path = os.path.join(FINDINGS, leaf)
        out = os.path.join(WORK, "finding.png")
        peak = os.path.join(WORK, "finding-peak.txt")
        try:
            answer = run(["/usr/bin/time", "-f", "%M", "-o", peak, os.path.join(BIN, "oxu-render"), path, "-o", out])
        except subprocess.TimeoutExpired:
            fail("%s: not read or refused within %d s" % (leaf, TIME_BOUND))
            continue
        if answer.returncode not in (0, 1) or (answer.returncode == 1 and path not in answer.stderr):
            fail("%s: status %d, not read or refused naming the file:\n%s" % (leaf, answer.returncode, answer.stderr))
        with open(peak) as kilobytes:
            taken = int(kilobytes.read().split()[-1])
        if taken > FINDING_PEAK_KB:
            fail("%s: %d MB of memory taken for a file of %d bytes" % (leaf, taken >> 10, os.path.getsize(path)))
        if os.path.exists(out):
            os.remove(out)


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    office_mark = os.path.join(WORK, "office-program-started")
    office = os.path.join(WORK, "office-program")
    with open(office, "w") as out:
        out.write("#!/bin/sh\ntouch '%s'\nexit 1\n" % office_mark)
    os.chmod(office, 0o755)
    os.environ["OXU_PRINT_OFFICE_PROGRAM"] = office
    pictures = make_pictures()
    for name, (path, pages, fuzz) in pictures.items():
        check_render(name, path, pages, fuzz, office_mark)
        check_convert(name, path, pages)
    check_control(pictures)
    check_bad(make_bad_pictures(), office_mark)
    check_findings()
    return finish("picture pages checked")


sys.exit(main())
