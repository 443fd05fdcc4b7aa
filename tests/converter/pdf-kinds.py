"""Writes one-page PDFs of the kinds the print road must draw as the PDF engine draws them, into
the folder given: shading.pdf (axial and radial shadings under text), photo.pdf (a JPEG photo with
a caption), scan.pdf (a CCITT group 4 scan, by ImageMagick and img2pdf), cid.pdf (TrueType text,
in CID fonts where it is Greek), transparency.pdf (see-through fills over text), softmask.pdf (a
picture faded out through a gradient soft mask, under a caption) and holes.pdf (two rings,
filled even-odd and by winding with the inner circle turned back), all by cairo but the scan."""
import math
import os
import subprocess
import sys

import cairo

out = sys.argv[1]
W, H = 612, 792


def page(name, draw):
    surface = cairo.PDFSurface(os.path.join(out, name), W, H)
    context = cairo.Context(surface)
    draw(context)
    surface.finish()


def caption(c, y, text, size=14, face="DejaVu Serif"):
    c.select_font_face(face)
    c.set_font_size(size)
    c.set_source_rgb(0, 0, 0)
    c.move_to(72, y)
    c.show_text(text)


def shading(c):
    axial = cairo.LinearGradient(72, 0, 540, 0)
    axial.add_color_stop_rgb(0, 0.9, 0.2, 0.1)
    axial.add_color_stop_rgb(1, 0.1, 0.3, 0.9)
    c.rectangle(72, 100, 468, 200)
    c.set_source(axial)
    c.fill()
    radial = cairo.RadialGradient(306, 500, 10, 306, 500, 150)
    radial.add_color_stop_rgb(0, 1, 1, 0.6)
    radial.add_color_stop_rgb(1, 0.2, 0.6, 0.2)
    c.arc(306, 500, 150, 0, 2 * math.pi)
    c.set_source(radial)
    c.fill()
    caption(c, 80, "Shadings of the quarterly figures")
    caption(c, 700, "Radial and axial gradients")


def photo(c):
    jpeg = os.path.join(out, "photo.jpg")
    png = os.path.join(out, "photo.png")
    subprocess.run(["/usr/bin/convert", "-size", "320x240", "-seed", "7", "plasma:fractal", "-blur", "0x2",
                    "-quality", "90", jpeg], check=True)
    subprocess.run(["/usr/bin/convert", jpeg, png], check=True)
    image = cairo.ImageSurface.create_from_png(png)
    with open(jpeg, "rb") as f:
        image.set_mime_data(cairo.MIME_TYPE_JPEG, f.read())
    c.save()
    c.translate(96, 120)
    c.scale(420 / 320, 315 / 240)
    c.set_source_surface(image, 0, 0)
    c.paint()
    c.restore()
    caption(c, 480, "Photograph of the harbour at dawn")




def cid(c):
    # Letters beyond the simple fonts' encoding go into CID TrueType fonts (Identity-H).
    caption(c, 100, "Invoice number 4711 for office supplies (Ωμέγα)", 16, "DejaVu Sans")
    caption(c, 140, "Delivered to the warehouse on Monday (Δέλτα)", 16, "Liberation Serif")
    caption(c, 180, "Fifty staplers and twelve boxes (Σίγμα)", 16, "Liberation Sans")


def transparency(c):
    caption(c, 200, "Confidential draft of the budget", 18)
    c.set_source_rgba(0.9, 0.1, 0.1, 0.4)
    c.rectangle(60, 170, 400, 50)
    c.fill()
    c.set_source_rgba(0.1, 0.2, 0.9, 0.5)
    c.arc(300, 420, 120, 0, 2 * math.pi)
    c.fill()
    caption(c, 620, "Reviewed by the finance committee", 14)


def softmask(c):
    caption(c, 90, "Fading of the survey map", 16)
    c.set_source_rgb(0.1, 0.4, 0.8)
    fade = cairo.LinearGradient(72, 0, 540, 0)
    fade.add_color_stop_rgba(0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    c.save()
    c.rectangle(72, 120, 468, 240)
    c.clip()
    c.mask(fade)
    c.restore()
    caption(c, 420, "The eastern fields are shown faint", 14)


def holes(c):
    c.set_source_rgb(0.8, 0.1, 0.1)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    c.arc(180, 300, 100, 0, 2 * math.pi)
    c.close_path()
    c.arc(180, 300, 50, 0, 2 * math.pi)
    c.fill()
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    c.arc(430, 300, 100, 0, 2 * math.pi)
    c.close_path()
    c.arc_negative(430, 300, 50, 0, -2 * math.pi)
    c.fill()


for name, draw in [("shading.pdf", shading), ("photo.pdf", photo), ("cid.pdf", cid),
                   ("transparency.pdf", transparency), ("softmask.pdf", softmask), ("holes.pdf", holes)]:
    page(name, draw)

# A scanned page: black text on white at 200 dpi, one bit deep, compressed as CCITT group 4.
scan_png = os.path.join(out, "scan.png")
subprocess.run(["/usr/bin/convert", "-size", "1700x2200", "xc:white", "-font", "DejaVu-Serif", "-pointsize", "48",
                "-fill", "black", "-annotate", "+200+400", "Scanned letter of the tenant",
                "-annotate", "+200+600", "Repairs to the roof are due", "-monochrome", scan_png], check=True)
scan_tif = os.path.join(out, "scan.tif")
subprocess.run(["/usr/bin/convert", scan_png, "-density", "200", "-units", "PixelsPerInch", "-compress", "Group4",
                scan_tif], check=True)
subprocess.run(["img2pdf", scan_tif, "-o", os.path.join(out, "scan.pdf")], check=True)
