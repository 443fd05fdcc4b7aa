#!/usr/bin/env python3
"""oxu-export publishes sources that loaders read with their ink and text, never blank pages.

usage: export-sources-check.py BIN_DIR SOURCE_DIR WORK_DIR

A PDF made by ghostscript from a PostScript page, the shipped letter (Rich Text, through the
office program) and the demonstration's .oxt source are exported to PDF; poppler's pdftotext
reads each one's words back and pdftoppm finds ink on its first page. A source whose page
cannot be read fails the export, naming the page, with nothing written.
"""
import os
import shutil
import subprocess
import sys

from check_failures import fail, finish

BIN, SOURCE, WORK = sys.argv[1:4]


def ink_on_first_page(pdf):
    picture = os.path.join(WORK, "first")
    subprocess.run(["pdftoppm", "-r", "30", "-f", "1", "-l", "1", "-gray", pdf, picture], check=True)
    made = [f for f in os.listdir(WORK) if f.startswith("first") and f.endswith(".pgm")]
    mean = subprocess.run(["convert", os.path.join(WORK, made[0]), "-format", "%[fx:mean]", "info:"],
                          capture_output=True, text=True).stdout
    for f in made:
        os.remove(os.path.join(WORK, f))
    return float(mean or 1) < 0.999


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    made_pdf = os.path.join(WORK, "made.pdf")
    with open(os.path.join(WORK, "made.ps"), "w") as out:
        out.write("%!PS\n/Helvetica findfont 24 scalefont setfont 72 700 moveto (Quarterly ledger) show\n"
                  "72 600 moveto 400 600 lineto 8 setlinewidth stroke showpage\n")
    subprocess.run(["ps2pdf", os.path.join(WORK, "made.ps"), made_pdf], check=True)
    sources = {made_pdf: "Quarterly ledger", os.path.join(SOURCE, "res/demo/letter.rtf"): "Northwind Supplies",
               os.path.join(SOURCE, "res/demo/sample.oxt"): "Ground floor plan"}
    for source, words in sources.items():
        out = os.path.join(WORK, os.path.basename(source) + ".pdf")
        answer = subprocess.run([os.path.join(BIN, "oxu-export"), source, "--pdf", out], capture_output=True, text=True)
        if answer.returncode != 0:
            fail("%s: status %d: %s" % (source, answer.returncode, answer.stderr))
            continue
        text = subprocess.run(["pdftotext", out, "-"], capture_output=True, text=True).stdout
        if words not in " ".join(text.split()):
            fail("%s: the export's text lacks \"%s\": %r" % (source, words, text[:200]))
        if not ink_on_first_page(out):
            fail("%s: the export's first page is blank" % source)

    # A page its loader cannot read fails the run: the oxt source's second page asks its loader
    # to fail.
    broken = os.path.join(WORK, "broken.oxt")
    with open(broken, "w") as out:
        out.write('oxt 1\npage "one"\n0x8001 [f32 0 0 850 1100] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n'
                  '0x8002 text ""\npage "two"\nfail\n')
    out = os.path.join(WORK, "broken.pdf")
    answer = subprocess.run([os.path.join(BIN, "oxu-export"), broken, "--pdf", out], capture_output=True, text=True)
    if answer.returncode != 1 or "page 2" not in answer.stderr or os.path.exists(out):
        fail("a source whose page 2 cannot be read: status %d, output %s: %s" %
             (answer.returncode, "written" if os.path.exists(out) else "not written", answer.stderr))
    return finish("exported sources checked")


sys.exit(main())
