#!/usr/bin/env python3
"""A host that fails part way leaves nothing of its output behind.

usage: partial-output-check.py BIN_DIR WORK_DIR

oxu-pdfimage decodes an image whose compressed data breaks off half way: it fails, the file
already at the output path keeps its bytes, and neither a truncated picture nor its temporary
folder is left. oxu-rasterconv asked for an output format it has no writer for leaves nothing.
A finished output replaces the old file and keeps its permissions.
"""
import os
import shutil
import stat
import subprocess
import sys
import zlib

from check_failures import fail, finish

def pdf_with_image(width, height, data):
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im 4 0 R >> >> >>",
        b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8 "
        b"/Filter /FlateDecode /Length %d >>\nstream\n" % (width, height, len(data)) + data + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def leftovers(folder):
    return [name for name in os.listdir(folder) if name.startswith(".oxu-output-")]


def main():
    bin_dir, work = sys.argv[1], sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    width, height = 256, 256
    rows = b"".join(bytes([(x * 7 + y * 13) % 256 for x in range(width * 3)]) for y in range(height))
    whole = zlib.compress(rows)
    broken = os.path.join(work, "broken.pdf")
    with open(broken, "wb") as out:
        out.write(pdf_with_image(width, height, whole[: len(whole) // 2]))
    complete = os.path.join(work, "complete.pdf")
    with open(complete, "wb") as out:
        out.write(pdf_with_image(width, height, whole))

    picture = os.path.join(work, "image.png")
    with open(picture, "wb") as out:
        out.write(b"the picture before")
    os.chmod(picture, 0o640)
    done = subprocess.run([os.path.join(bin_dir, "oxu-pdfimage"), broken, "4", "-o", picture], capture_output=True)
    if done.returncode == 0:
        fail("oxu-pdfimage: a broken image gave status 0")
    if open(picture, "rb").read() != b"the picture before":
        fail("oxu-pdfimage: the failed run changed the file at the output path")
    if leftovers(work):
        fail("oxu-pdfimage: the failed run left %s" % leftovers(work))

    done = subprocess.run([os.path.join(bin_dir, "oxu-pdfimage"), complete, "4", "-o", picture], capture_output=True)
    if done.returncode != 0:
        fail("oxu-pdfimage: the whole image failed: %s" % done.stderr.decode()[:300])
    elif open(picture, "rb").read(8) != b"\x89PNG\r\n\x1a\n":
        fail("oxu-pdfimage: the finished output is not the PNG")
    elif stat.S_IMODE(os.stat(picture).st_mode) != 0o640:
        fail("oxu-pdfimage: the replaced output lost its permissions: %o" % stat.S_IMODE(os.stat(picture).st_mode))
    elif shutil.which("pngcheck") and subprocess.run(["pngcheck", "-q", picture], capture_output=True).returncode:
        fail("oxu-pdfimage: pngcheck refuses the finished output")

    converted = os.path.join(work, "picture.unknown")
    done = subprocess.run([os.path.join(bin_dir, "oxu-rasterconv"), picture, converted], capture_output=True)
    if done.returncode == 0 or os.path.exists(converted) or leftovers(work):
        fail("oxu-rasterconv: an output format without a writer left %s (status %d)"
             % ([converted] if os.path.exists(converted) else leftovers(work), done.returncode))
    return finish("partial outputs checked")


if __name__ == "__main__":
    sys.exit(main())
