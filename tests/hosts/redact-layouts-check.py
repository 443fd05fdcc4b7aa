#!/usr/bin/env python3
"""Redacts a table of page layouts for social security numbers and e-mail addresses, and reads
every output back with tools independent of the code that wrote it.

usage: redact-layouts-check.py SOURCE.oxt BIN_DIR WORK_DIR

SOURCE.oxt is a source for the test loader: one layout a page, its text runs in element order
(which is not the reading order). oxu-generate publishes it, oxu-redact burns it with the
patterns [:ssn:] and [:email:]. Then:
- every run without a secret (secrets are found in the published page's text, so that one split
  over two runs counts) reads exactly as before in dldump of the burned page, and in the page's
  text ("Text.idx" decoded here, and the page text file);
- every run with a secret keeps its other words in dldump;
- no secret is in any file of the burned package (gunzipped, read as UTF-8, UTF-16LE and
  UTF-16BE), nor in what tesseract reads off the drawn page, which still reads plain words.
Prints what failed; exit status 1 when anything did.
"""
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # the checkers leave nothing beside them
from package_text_index import text_index, unpacked  # noqa: E402

SECRET = re.compile(r"\b\d{3}-\d{2}-\d{4}\b|\b[\w.%+-]+@[\w-]+(?:\.[\w-]+)*\.[A-Za-z]{2,}\b")
# What OCR may make of a secret: a run of digits shaped like the number, or any address.
OCR_SECRET = re.compile(r"\d{3}\W?\d{2}\W?\d{4}|@")
FAILURES = []


def fail(message):
    FAILURES.append(message)


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        fail("%s exits %d: %s%s" % (os.path.basename(command[0]), result.returncode, result.stdout, result.stderr))
    return result.stdout


def source_pages(path):
    """The texts of the runs of each page, in element order (texts without escapes)."""
    pages = []
    for line in open(path, encoding="utf-8"):
        if line.startswith("page"):
            pages.append([])
        match = re.match(r'0x1027 i32 \d+ text "([^"\\]*)"', line)
        if match:
            pages[-1].append(match.group(1))
    return pages


def record_texts(bin_dir, index, page):
    dump = run(os.path.join(bin_dir, "dldump"), index, str(page))
    return [line.split("Text = ", 1)[1] for line in dump.splitlines() if line.strip().startswith("Text = ")]


def occurrences(text, part):
    at = text.find(part)
    while at >= 0:
        yield at
        at = text.find(part, at + 1)


def split_runs(runs, page_text):
    """Each run as (text, its characters outside the page's secrets, the pieces of secrets it
    holds). Secrets are found in the page's text, so that a secret split over two runs counts."""
    spans = [match.span() for match in SECRET.finditer(page_text)]
    split = []
    for text in runs:
        best = None
        for at in occurrences(page_text, text):
            kept = "".join(" " if any(a <= at + i < b for a, b in spans) else c for i, c in enumerate(text))
            pieces = [page_text[max(a, at):min(b, at + len(text))] for a, b in spans if a < at + len(text) and at < b]
            if best is None or len(pieces) < len(best[2]):
                best = (text, kept, pieces)
        split.append(best or (text, text, []))
    return split


def needles_of(split_pages, page_texts):
    """What no file may hold: each secret, its digits alone or an address's name, and each piece
    of a secret that one run holds."""
    needles = set()
    for text in page_texts:
        for secret in SECRET.findall(text):
            needles.add(secret)
            needles.add(secret.split("@")[0] if "@" in secret else secret.replace("-", ""))
    for split in split_pages:
        needles |= {piece for _, _, pieces in split for piece in pieces if len(piece.strip("-.")) >= 4}
    return needles


def check_pages(bin_dir, split_pages, before, after):
    index = text_index(after) or {}
    for page, split in enumerate(split_pages):
        original = record_texts(bin_dir, os.path.join(before, "Index.xdl"), page)
        burned = record_texts(bin_dir, os.path.join(after, "Index.xdl"), page)
        page_path = os.path.join(after, "page%d.txt" % page)
        if not os.path.exists(page_path):
            fail("page%d.txt is missing" % page)
        page_file = open(page_path, "rb").read().decode("utf-16-le") if os.path.exists(page_path) else ""
        for text, kept, pieces in split:
            if pieces:
                for word in kept.split():
                    if not any(word in record for record in burned):
                        fail("page %d: the word %r of %r left the page" % (page, word, text))
                continue
            if text not in original:
                fail("page %d: %r is not a record of the published page" % (page, text))
            if text not in burned:
                fail("page %d: %r no longer reads as before: %r" % (page, text, burned))
            for name, page_text in (("Text.idx", index.get(page, "")), ("page%d.txt" % page, page_file)):
                if text not in page_text:
                    fail("page %d: %s lost %r: %r" % (page, name, text, page_text))


def check_files(after, secrets):
    for root, _, files in os.walk(after):
        for name in files:
            data = unpacked(open(os.path.join(root, name), "rb").read())
            texts = [data.decode("utf-8", "ignore")]
            for start in (0, 1):
                texts += [data[start:].decode("utf-16-le", "ignore"), data[start:].decode("utf-16-be", "ignore")]
            for secret in secrets:
                if any(secret in text for text in texts):
                    fail("%s holds %s" % (name, secret))


def check_ocr(bin_dir, after, work, split_pages):
    if not shutil.which("tesseract"):
        print("tesseract (tesseract-ocr) is missing: the drawn pages are not read back")
        return
    for page, split in enumerate(split_pages):
        png = os.path.join(work, "burned-%d.png" % page)
        run(os.path.join(bin_dir, "oxu-render"), os.path.join(after, "Index.xdl"), "--page", str(page + 1),
            "--dpi", "150", "-o", png)
        ocr = subprocess.run(["tesseract", png, "stdout"], capture_output=True, text=True, errors="replace",
                             env=dict(os.environ, OMP_THREAD_LIMIT="1")).stdout
        if OCR_SECRET.search(ocr):
            fail("page %d: tesseract reads a secret: %r" % (page, ocr))
        plain = {word for text, _, pieces in split if not pieces for word in text.split() if word.isascii()}
        if not plain & set(re.findall(r"\w+", ocr)):
            fail("page %d: tesseract reads none of the plain words: %r" % (page, ocr))


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    source, bin_dir, work = sys.argv[1:]
    before, after = os.path.join(work, "in"), os.path.join(work, "out")
    run(os.path.join(bin_dir, "oxu-generate"), source, before)
    run(os.path.join(bin_dir, "oxu-redact"), "--pattern", "[:ssn:]", "--pattern", "[:email:]", "--reason", "Privacy",
        os.path.join(before, "Index.xdl"), "-o", after)
    if not FAILURES:
        page_texts = text_index(before) or {}
        split_pages = [split_runs(runs, page_texts.get(page, "")) for page, runs in enumerate(source_pages(source))]
        check_pages(bin_dir, split_pages, before, after)
        check_files(after, needles_of(split_pages, page_texts.values()))
        check_ocr(bin_dir, after, work, split_pages)
    for message in FAILURES:
        print(message)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
