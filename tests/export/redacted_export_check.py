#!/usr/bin/env python3
"""Outputs of one redaction, read by tools independent of the code that wrote them.

usage: redacted_export_check.py BIN_DIR WORK_DIR

A package is made in the test: a page named "Planet plan" whose words "Planetary explanation"
and "airplane meta" stand beside a line turned 45 degrees, "Slanted 418-22-7391 note", with two
page links (to .../plan/list and .../planets), a second page that holds the words "Planet plan"
(so that the first page's link loses a word burned on a later page), and bookmarks whose names,
metadata, links and authors hold "plan" as a word and inside longer words. oxu-redact redacts
the word "plan" (whole word) and the number, and writes its blockouts as a markup file; then
oxu-export writes a PDF under those blockouts with bookmarks and links.

Both sides are checked: no covered word is in any output (the package index and page files
through xmllint and dldump, the PDF's text through pdftotext -raw, its outline, information and
annotations through qpdf --json), and every uncovered word is (the letters of "Planet",
"explanation", "airplane", "planets" and "Plante", and the words beside the slanted blockout).
The TIFF under the blockouts is read by tesseract. A changemark note that names a covered word
travels with the PDF and the TIFF export without it, its other words kept. --links writes the
links of an unredacted export too.
"""
import json
import os
import re
import shutil
import subprocess
import sys

FAILURES = []

SOURCE = r'''oxt 1
page "Planet plan"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 21 text "Planetary explanation" f32 60 730 0 u8 0 255 255 255 0 null
0x1027 i32 13 text "airplane meta" f32 60 680 0 u8 0 255 255 255 0 null
0x2016 f32 0.785398
0x1027 i32 24 text "Slanted 418-22-7391 note" f32 300 150 0 u8 0 255 255 255 0 null
0x2016 f32 0
0x100F i32 5 [f32 700 100 900 100 900 130 700 130 700 100] text "plan list" text "http://example.org/plan/list" i32 1
0x100F i32 5 [f32 700 50 900 50 900 80 700 80 700 50] text "planets" text "http://example.org/planets" i32 1
0x8002 text ""
page "Second"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 11 text "Planet plan" f32 60 780 0 u8 0 255 255 255 0 null
0x8002 text ""
bookmarks
0x800F text "Planet plan" text "airplane meta" text "http://example.org/planets" text "Plante" i32 0 0 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0
0x800F text "Planetary explanation" text "plan meta" text "http://example.org/plan/list" text "Plante" i32 0 0 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0
'''

COVERED_WORD = re.compile(r"(?<![0-9A-Za-z_])plan(?![0-9A-Za-z_])", re.IGNORECASE)
NUMBER = re.compile(r"418|7391|22-7")
KEPT = ["Planet", "Planetary", "explanation", "airplane", "meta"]
# pdftotext -raw gives text turned 45 degrees a character a line, in reading order.
KEPT_SLANTED = ["Slanted", "note"]


def fail(message):
    FAILURES.append(message)


def run(args, expect=0, **kw):
    done = subprocess.run(args, capture_output=True, text=True, errors="replace", **kw)
    if done.returncode != expect:
        fail("%s exited %d, not %d: %s" % (" ".join(args), done.returncode, expect, done.stderr.strip()))
    return done


def strings_of(node):
    """Every string of a qpdf --json document's objects (names and values)."""
    if isinstance(node, dict):
        for key, value in node.items():
            yield key
            yield from strings_of(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings_of(value)
    elif isinstance(node, str):
        yield node


def pdf_strings(pdf):
    """The texts qpdf decodes of the file's objects: outline titles, information, annotations."""
    done = run(["qpdf", "--json", "--decode-level=all", pdf])
    try:
        objects = json.loads(done.stdout)
    except ValueError:
        fail("qpdf --json of %s is not JSON" % pdf)
        return []
    texts = []
    for text in strings_of(objects):
        # qpdf writes text strings as "u:..." and names as "/...": both are read as written.
        texts.append(text[2:] if text.startswith("u:") else text)
    return texts


def check_outputs_lose_only_the_covered(pdf, work, bins):
    texts = pdf_strings(pdf)
    outline = [t for t in texts if "Planet" in t or "plan" in t.lower()]
    for text in texts:
        if COVERED_WORD.search(text) or NUMBER.search(text):
            fail("the PDF's objects keep a covered word: %r" % text)
    for title in ("Planet", "Planetary explanation"):
        if title not in texts:
            fail("the outline lost the title %r: %r" % (title, outline))
    for uri in ("http://example.org//list", "http://example.org/planets"):
        if uri not in texts:
            fail("the link %r is not an annotation: %r" % (uri, [t for t in texts if "example" in t]))
    raw = run(["pdftotext", "-raw", pdf, "-"]).stdout
    joined = "".join(raw.split())
    if COVERED_WORD.search(raw) or NUMBER.search(joined):
        fail("pdftotext -raw keeps a covered word: %r" % raw)
    words = set(raw.split())
    for word in KEPT:
        if word not in words:
            fail("pdftotext -raw lost the uncovered word %s: %r" % (word, raw))
    for word in KEPT_SLANTED:
        if word not in joined:
            fail("pdftotext -raw lost the uncovered word %s beside the slanted blockout: %r" % (word, joined))


def check_package(package, bins):
    index = os.path.join(package, "Index.xdl")

    def xpath(expression):
        return run(["xmllint", "--xpath", expression, index]).stdout.strip()

    expected = {
        "string(//Page[1]/Name)": "Planet",
        "string(//Bookmark[1]/@name)": "Planet",
        "string(//Bookmark[1]/@metadata)": "airplane meta",
        "string(//Bookmark[1]/@link)": "http://example.org/planets",
        "string(//Bookmark[1]/@author)": "Plante",
        "string(//Bookmark[2]/@name)": "Planetary explanation",
        "string(//Bookmark[2]/@metadata)": "meta",
        "string(//Bookmark[2]/@link)": "http://example.org//list",
    }
    for expression, want in expected.items():
        got = xpath(expression)
        if got != want:
            fail("the package's %s is %r, not %r" % (expression, got, want))
    dump = run([os.path.join(bins, "dldump"), index, "0"]).stdout
    links = [line.strip() for line in dump.splitlines() if line.strip().startswith(("Link =", "Label ="))]
    for line in links:
        if COVERED_WORD.search(line):
            fail("a page link keeps the covered word: %s" % line)
    for want in ("Link = http://example.org//list", "Link = http://example.org/planets", "Label = planets"):
        if want not in links:
            fail("the page links lost %r: %r" % (want, links))


def with_changemark(markup, note, out):
    """The markup file with a changemark whose note is `note`, by its first author."""
    text = open(markup, encoding="utf-8").read()
    changemark = ('<Changemark id="90" creationtime="1797701583" time="1797701600" color="255|0|0" hyperlink="" '
                  'comment="%s"><PointList pointcount="6"><Point><x>900</x><y>300</y></Point>'
                  '<Point><x>960</x><y>300</y></Point><Point><x>960</x><y>360</y></Point>'
                  '<Point><x>900</x><y>360</y></Point><Point><x>900</x><y>300</y></Point>'
                  '<Point><x>930</x><y>330</y></Point></PointList><Title>Terrace</Title>'
                  '<Comment>%s</Comment></Changemark>' % (note, note))
    at = text.index("</Author>")
    open(out, "w", encoding="utf-8").write(text[:at] + changemark + text[at:])


def main():
    bins, work = sys.argv[1], sys.argv[2]
    for tool in ("qpdf", "pdftotext", "xmllint"):
        if shutil.which(tool) is None:
            print("%s missing" % tool)
            return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ)
    tool = lambda name: os.path.join(bins, name)
    source = os.path.join(work, "planets.oxt")
    open(source, "w").write(SOURCE)
    run([tool("oxu-generate"), source, os.path.join(work, "pkg")], env=env)
    index = os.path.join(work, "pkg", "Index.xdl")
    markup = os.path.join(work, "red.xml")
    run([tool("oxu-redact"), "--pattern", r"\<plan\>", "--pattern", "418-22-7391", index, "-o",
         os.path.join(work, "burned"), "--markup", markup], env=env)
    check_package(os.path.join(work, "burned"), bins)

    # Unredacted, --links writes the page's links.
    plain = os.path.join(work, "plain.pdf")
    run([tool("oxu-export"), index, "--pdf", plain, "--links"], env=env)
    uris = [t for t in pdf_strings(plain) if t.startswith("http://example.org/")]
    if sorted(uris) != ["http://example.org/plan/list", "http://example.org/planets"]:
        fail("--links wrote the links %r" % uris)

    pdf = os.path.join(work, "red.pdf")
    run([tool("oxu-export"), index, "--pdf", pdf, "--markup", markup, "--bookmarks", "--links"], env=env)
    check_outputs_lose_only_the_covered(pdf, work, bins)

    # The TIFF under the same blockouts, read back by tesseract: the covered words are gone from
    # its pictures and the others are there.
    if shutil.which("tesseract") is None:
        print("tesseract missing: the TIFF's pictures are not read")
    else:
        tiff = os.path.join(work, "red.tif")
        run([tool("oxu-export"), index, "--tiff", tiff, "--markup", markup, "--dpi", "200"], env=env)
        seen = run(["tesseract", tiff, "-", "-l", "eng"], env=env).stdout
        if COVERED_WORD.search(seen) or NUMBER.search("".join(seen.split())):
            fail("tesseract reads a covered word in the TIFF: %r" % seen)
        for word in KEPT:
            if word not in seen.split():
                fail("tesseract does not read the uncovered word %s in the TIFF: %r" % (word, seen))

    # A changemark note naming the covered number travels with the export without it: its other
    # words stay, in the notes pages of the PDF and of the TIFF.
    noted = os.path.join(work, "noted.xml")
    with_changemark(markup, "Ask NAME about 418-22-7391 plan", noted)
    notes = os.path.join(work, "noted.pdf")
    run([tool("oxu-export"), index, "--pdf", notes, "--markup", noted, "--notes"], env=env)
    raw = run(["pdftotext", "-raw", notes, "-"]).stdout
    if NUMBER.search("".join(raw.split())) or COVERED_WORD.search(raw):
        fail("the PDF's notes keep a covered word: %r" % raw)
    if "Ask NAME about" not in raw or "Terrace" not in raw:
        fail("the changemark note lost its uncovered words: %r" % raw)
    if shutil.which("tesseract") is not None:
        tiff = os.path.join(work, "noted.tif")
        run([tool("oxu-export"), index, "--tiff", tiff, "--markup", noted, "--notes", "--dpi", "200"], env=env)
        seen = run(["tesseract", tiff, "-", "-l", "eng"], env=env).stdout
        if NUMBER.search("".join(seen.split())) or COVERED_WORD.search(seen):
            fail("tesseract reads a covered word in the TIFF's notes: %r" % seen)
        if "NAME" not in seen:
            fail("tesseract does not read the note's uncovered words in the TIFF: %r" % seen)

    for failure in FAILURES:
        print("FAILED:", failure)
    if FAILURES:
        return 1
    print("redacted outputs checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
