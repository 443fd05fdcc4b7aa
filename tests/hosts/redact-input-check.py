#!/usr/bin/env python3
"""What oxu-redact reads and where it writes, checked with outside tools on fixtures made here.

usage: redact-input-check.py BIN_DIR WORK_DIR

- Terms in Latin with a diacritic, in Japanese and in Hebrew redact alike through a text script
  in UTF-8 with and without a byte-order mark and in UTF-16 (either byte order) with one,
  through an XML script and through --pattern: pdftotext of the package exported to PDF, dldump
  of every page file and iconv of the page texts find none of them, and every other character
  of every line is still there (pdftotext -raw before and after, line by line).
- An XML script that is not well formed (cut short, an end tag missing or wrong) is refused with
  the parser's message and line: exit 1, no output.
- A package index that is not well-formed XML (a six-page index cut after its first page, or
  left unclosed) is refused naming the file and the line, by oxu-redact and the other readers.
- An output folder that holds anything (an older package, other files, the package's own) is
  refused naming it (exit 1) and its files keep their checksums; an empty one is written into;
  with --replace the folder holds the new package and nothing else, the package's own folder
  too (in place).
- Bad scripts (100,000 terms, a term of 1 MB, NUL bytes, text that is no UTF-8, a lone UTF-16
  surrogate): a message naming the file and the line, exit 1, no output, in bounded memory.
"""
import hashlib
import os
import shutil
import subprocess
import sys
import unicodedata

from check_failures import fail, finish

TERMS = ["Müller", "渋谷区", "חבר"]
LINES = [
    "Herr Müller wohnt hier",
    "Tokyo 渋谷区 office",
    "שלום חבר נאמן",
    "Plain line after the run",
    "Müllerei keeps its ending",
]
# A child may take this much memory at most (maximum resident set), however bad its input.
MEMORY_BOUND_KB = 1 << 20
# Only a hang ends a run; no run is timed.
HANG_SECONDS = 600


def run(command, **kwargs):
    """Runs the command; (exit status, stdout, stderr, maximum resident kilobytes)."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kwargs)
    try:
        out, err = process.communicate(timeout=HANG_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        out, err = process.communicate()
        return -1, out.decode("utf-8", "replace"), "hung: " + err.decode("utf-8", "replace"), 0
    # The child is reaped already; its resources are the children's maximum so far, which the
    # bad-input cases read one run at a time.
    import resource
    rss = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return process.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace"), rss


def oxt_page(name, lines):
    out = [f'page "{name}"',
           '0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0',
           '0x2013 chars "Arial"', '0x200E f32 24', '0x200D u8 0 0 0']
    y = 760
    for line in lines:
        out.append(f'0x1027 i32 {len(line)} text "{line}" f32 60 {y} 0 u8 0 255 255 255 0 null')
        y -= 80
    out.append('0x8002 text ""')
    return out


def make_package(bin_dir, work, name, pages):
    source = os.path.join(work, name + ".oxt")
    with open(source, "w", encoding="utf-8") as f:
        f.write("\n".join(["oxt 1"] + [row for i, lines in enumerate(pages) for row in oxt_page(f"P{i}", lines)]) + "\n")
    folder = os.path.join(work, name)
    status, _, err, _ = run([os.path.join(bin_dir, "oxu-generate"), source, folder])
    if status != 0:
        fail(f"oxu-generate {name}: exit {status}: {err}")
    return os.path.join(folder, "Index.xdl")


def squash(text):
    """The characters of a text without white space and direction marks."""
    return "".join(c for c in text if not c.isspace() and unicodedata.category(c) != "Cf")


def without_terms(text):
    # pdftotext gives right-to-left words in the order they are drawn.
    for term in TERMS:
        text = text.replace(term, "").replace(term[::-1], "")
    return text


def holds_a_term(text):
    text = squash(text)
    return [t for t in TERMS if t in text or t[::-1] in text]


def pdf_text(bin_dir, index, pdf, raw):
    status, _, err, _ = run([os.path.join(bin_dir, "oxu-export"), index, "--pdf", pdf])
    if status != 0:
        fail(f"oxu-export {index}: exit {status}: {err}")
        return ""
    return subprocess.run(["pdftotext"] + (["-raw"] if raw else []) + [pdf, "-"], capture_output=True,
                          text=True).stdout


def page_files(folder):
    return sorted(f for f in os.listdir(folder) if f.lower().endswith((".zdl", ".dl")))


def page_texts(folder):
    texts = []
    for name in sorted(f for f in os.listdir(folder) if f.lower().startswith("page") and f.endswith(".txt")):
        result = subprocess.run(["iconv", "-f", "UTF-16LE", "-t", "UTF-8", os.path.join(folder, name)],
                                capture_output=True)
        if result.returncode != 0:
            fail(f"iconv {name}: {result.stderr.decode()}")
        texts.append((name, result.stdout.decode("utf-8")))
    return texts


def lines_keep_all_but_terms(label, before, after):
    """Line by line, the text after is the text before without the terms, nothing else gone."""
    lines_before = [l for l in before.splitlines() if l.strip()]
    lines_after = [l for l in after.splitlines() if l.strip()]
    if len(lines_before) != len(lines_after):
        fail(f"{label}: {len(lines_before)} lines before, {len(lines_after)} after:\n{before}\n---\n{after}")
        return
    for b, a in zip(lines_before, lines_after):
        if squash(a) != without_terms(squash(b)):
            fail(f"{label}: line {b!r} became {a!r}")


def check_encodings(bin_dir, work):
    index = make_package(bin_dir, work, "names", [LINES])
    folder = os.path.dirname(index)
    raw_before = pdf_text(bin_dir, index, os.path.join(work, "before.pdf"), True)
    dump_before = run([os.path.join(bin_dir, "dldump"), os.path.join(folder, page_files(folder)[0])])[1]
    texts_before = page_texts(folder)
    # The checks look for something that is there before the redaction.
    for label, text in [("pdftotext", raw_before), ("dldump", dump_before), ("page texts", texts_before[0][1])]:
        if sorted(holds_a_term(text)) != sorted(TERMS):
            fail(f"the unredacted {label} does not hold every term: {text}")

    text_script = "!redact! Names\n" + "\n".join(TERMS) + "\n"
    xml_script = ('<?xml version="1.0" encoding="UTF-8"?>\n<!-- names -->\n<RedactionScript version="3">\n'
                  '  <RedactionCommand comment="Names">\n' +
                  "".join(f'    <SearchString string="{t}"/>\n' for t in TERMS) +
                  "  </RedactionCommand>\n</RedactionScript>\n")
    forms = {
        "text, UTF-8": text_script.encode("utf-8"),
        "text, UTF-8 with its mark": b"\xef\xbb\xbf" + text_script.encode("utf-8"),
        "text, UTF-16LE with its mark": b"\xff\xfe" + text_script.encode("utf-16-le"),
        "text, UTF-16BE with its mark": b"\xfe\xff" + text_script.encode("utf-16-be"),
        "text, UTF-8, CR LF lines": text_script.replace("\n", "\r\n").encode("utf-8"),
        "XML, UTF-8": xml_script.encode("utf-8"),
        "XML, UTF-8 with its mark": b"\xef\xbb\xbf" + xml_script.encode("utf-8"),
        "patterns": None,
    }
    for n, (label, content) in enumerate(forms.items()):
        out = os.path.join(work, f"redacted-{n}")
        if content is None:
            arguments = [a for t in TERMS for a in ("--pattern", t)]
        else:
            script = os.path.join(work, f"names-{n}.script")
            with open(script, "wb") as f:
                f.write(content)
            arguments = ["--script", script]
        status, stdout, err, _ = run([os.path.join(bin_dir, "oxu-redact")] + arguments + [index, "-o", out])
        if status != 0 or not stdout.startswith("created 4 "):
            fail(f"{label}: exit {status}, {stdout!r} {err!r}")
            continue
        raw_after = pdf_text(bin_dir, os.path.join(out, "Index.xdl"), os.path.join(work, f"after-{n}.pdf"), True)
        plain_after = subprocess.run(["pdftotext", os.path.join(work, f"after-{n}.pdf"), "-"], capture_output=True,
                                     text=True).stdout
        for tool, text in [("pdftotext -raw", raw_after), ("pdftotext", plain_after)]:
            if holds_a_term(text):
                fail(f"{label}: {tool} of the redacted package's PDF holds {holds_a_term(text)}")
        lines_keep_all_but_terms(f"{label}: pdftotext -raw", raw_before, raw_after)
        for page in page_files(out):
            dump = run([os.path.join(bin_dir, "dldump"), os.path.join(out, page)])[1]
            if holds_a_term(dump):
                fail(f"{label}: dldump {page} holds {holds_a_term(dump)}")
        texts_after = page_texts(out)
        if len(texts_after) != len(texts_before):
            fail(f"{label}: {len(texts_after)} page texts, {len(texts_before)} before")
        for (name, before), (_, after) in zip(texts_before, texts_after):
            if holds_a_term(after):
                fail(f"{label}: {name} holds {holds_a_term(after)}")
            # Burnt characters leave placeholders in the page text; every other one stays.
            if squash(after).replace("\uffff", "") != without_terms(squash(before)):
                fail(f"{label}: {name} was {before!r}, is {after!r}")


def checksums(folder):
    sums = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                sums[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return sums


def check_output_folders(bin_dir, work):
    index = make_package(bin_dir, work, "folders", [LINES])
    redact = os.path.join(bin_dir, "oxu-redact")
    # An earlier output with an older package, and a folder of other files.
    earlier = os.path.join(work, "earlier")
    shutil.copytree(os.path.dirname(index), earlier)
    with open(os.path.join(earlier, "notes.txt"), "w") as f:
        f.write("the user's own file\n")
    others = os.path.join(work, "others")
    os.makedirs(os.path.join(others, "inner"))
    with open(os.path.join(others, "inner", "Page0.zdl"), "w") as f:
        f.write("not a page\n")
    source = os.path.dirname(index)
    for folder in [earlier, others, earlier + "/", source, source + "/", os.path.join(source, ".")]:
        before = checksums(folder)
        status, stdout, err, _ = run([redact, "--pattern", "Müller", index, "-o", folder])
        if status != 1 or "holds files already" not in err or not err.startswith(f"oxu-redact: {folder}: "):
            fail(f"folder {folder} that holds files: exit {status}, {stdout!r} {err!r}")
        if checksums(folder) != before:
            fail(f"folder {folder} that holds files: its files changed")
    leftovers = sorted(f for f in os.listdir(work) if f.startswith("."))
    if leftovers:
        fail(f"refused folders left private folders behind: {leftovers}")
    # An empty folder takes the package.
    empty = os.path.join(work, "empty")
    os.makedirs(empty)
    status, stdout, err, _ = run([redact, "--pattern", "Müller", index, "-o", empty])
    if status != 0 or not os.path.exists(os.path.join(empty, "Index.xdl")):
        fail(f"empty folder: exit {status}, {stdout!r} {err!r}")
    # With --replace the folder holds the new package and nothing else: the earlier output's
    # other files and the user's own are gone, whatever the two packages' names.
    fresh = os.path.join(work, "fresh")
    run([redact, "--pattern", "Müller", index, "-o", fresh])
    for folder in [earlier, others]:
        status, stdout, err, _ = run([redact, "--pattern", "Müller", index, "-o", folder, "--replace"])
        if status != 0 or sorted(os.listdir(folder)) != sorted(os.listdir(fresh)):
            fail(f"replacing {folder}: exit {status}, {sorted(os.listdir(folder))} {err!r}")
    # The package's own folder is redacted in place so, however it is named.
    for name in [source, source + "/", os.path.join(source, ".")]:
        status, stdout, err, _ = run([redact, "--pattern", "Plain", index, "-o", name, "--replace"])
        if status != 0:
            fail(f"in place as {name}: exit {status}, {stdout!r} {err!r}")
    if "Plain" in squash(page_texts(source)[0][1]):
        fail("in place: the word is still in the page text")
    leftovers = sorted(f for f in os.listdir(work) if f.startswith("."))
    if leftovers:
        fail(f"replaced folders left folders behind: {leftovers}")


MALFORMED_SCRIPTS = [
    # (what, content, the line the parser names)
    ("missing its closing tag", '<RedactionScript version="3">\n<RedactionCommand>\n'
     '<SearchString string="Müller"/>\n</RedactionCommand>\n', 5),
    ("cut inside an element", '<RedactionScript version="3">\n<RedactionCommand>\n'
     '<SearchString string="Müller"/>\n<SearchStr', 4),
    ("cut inside a value", '<RedactionScript>\n<RedactionCommand>\n<SearchString string="Mül', 3),
    ("an end tag that is not its element's", '<RedactionScript>\n<RedactionCommand>\n'
     '<SearchString string="Müller"/>\n</RedactionZone>\n</RedactionScript>\n', 4),
    ("a second root", '<RedactionScript><RedactionCommand><SearchString string="Müller"/>'
     '</RedactionCommand></RedactionScript>\n<RedactionScript/>\n', 2),
    ("a value without quotes", '<RedactionScript>\n<RedactionCommand>\n<SearchString string=Müller/>\n'
     '</RedactionCommand>\n</RedactionScript>\n', 3),
]


def check_malformed_scripts(bin_dir, work):
    index = make_package(bin_dir, work, "malformed", [LINES])
    for n, (what, content, line) in enumerate(MALFORMED_SCRIPTS):
        script = os.path.join(work, f"malformed-{n}.xml")
        with open(script, "w", encoding="utf-8") as f:
            f.write(content)
        out = os.path.join(work, f"malformed-out-{n}")
        status, stdout, err, _ = run([os.path.join(bin_dir, "oxu-redact"), "--script", script, index, "-o", out])
        expected = f"oxu-redact: warning 31: XML parsing error around line #: {line} in file: {script}\n"
        if status != 1 or expected not in err or "flags 0x8" not in stdout or os.path.exists(out):
            fail(f"XML script {what}: exit {status}, {stdout!r} {err!r}; expected {expected!r}")


def check_damaged_indexes(bin_dir, work):
    index = make_package(bin_dir, work, "six", [[f"Page {p} line {i}" for i in range(3)] for p in range(6)])
    with open(index, encoding="utf-8-sig") as f:
        whole = f.read()
    end = whole.index("</Page>") + len("</Page>")
    left_open = whole.replace("</Page>", "", 1)
    # (the index, the line the parser names: its last, or that of the end tag that is not the page's)
    cuts = {
        "cut after its first page": (whole[:end], whole[:end].count("\n") + 1),
        "cut after its first page, a line feed after": (whole[:end] + "\n", whole[:end].count("\n") + 2),
        "unclosed": (whole[:whole.rindex("</OXUDLPackage>")], whole[:whole.rindex("</OXUDLPackage>")].count("\n") + 1),
        "a page left open": (left_open, left_open[:left_open.index("</PageList>")].count("\n") + 1),
    }
    for n, (what, (text, line)) in enumerate(cuts.items()):
        folder = os.path.join(work, f"damaged-{n}")
        shutil.copytree(os.path.dirname(index), folder)
        damaged = os.path.join(folder, "Index.xdl")
        with open(damaged, "w", encoding="utf-8") as f:
            f.write(text)
        expected = f"warning 31: XML parsing error around line #: {line} in file: {damaged}\n"
        out = os.path.join(work, f"damaged-out-{n}")
        status, stdout, err, _ = run([os.path.join(bin_dir, "oxu-redact"), "--pattern", "line", damaged, "-o", out])
        if status != 1 or f"oxu-redact: {damaged}: " not in err or expected not in err or os.path.exists(out):
            fail(f"index {what}: oxu-redact exit {status}, {stdout!r} {err!r}; expected {expected!r}")
        # The other readers of a package refuse it too.
        for program, arguments in [("oxu-find", ["line", damaged]), ("oxu-render", [damaged, "-o", out + ".png"]),
                                   ("oxu-export", [damaged, "--pdf", out + ".pdf"]),
                                   ("dldump", [damaged, "1"])]:
            status, stdout, err, _ = run([os.path.join(bin_dir, program)] + arguments)
            if status == 0 or f"{damaged}" not in err:
                fail(f"index {what}: {program} exit {status}, {stdout!r} {err!r}")


def bad_scripts():
    many = "!redact! Many\n" + "".join(f"term{i}\n" for i in range(100000))
    return [
        # (what, bytes, the words of the message)
        ("100,000 terms", many.encode(), "beyond its bounds (more than 20000 steps, line 20001)"),
        ("a term of 1 MB", b"!redact! Long\nKitchen\n" + b"x" * (1 << 20) + b"\n",
         "beyond its bounds (a line of more than 8192 characters, line 3)"),
        ("NUL bytes", b"!redact! Names\nKitchen\nM\xc3\xbcl\x00ler\n", "cannot be read (a NUL character, line 3)"),
        ("NUL bytes in UTF-16", b"\xff\xfe" + "!redact! N\nKi\0tchen\n".encode("utf-16-le"),
         "cannot be read (a NUL character, line 2)"),
        ("text that is no UTF-8", b"!redact! Names\nKitchen\n\nM\xfcller\n",
         "cannot be read (a byte sequence that is no UTF-8, line 4)"),
        ("a lone surrogate", b"\xff\xfe" + "!redact! N\r\nKitchen\r\n".encode("utf-16-le") + b"\x00\xd8A\x00",
         "cannot be read (a lone UTF-16 surrogate, line 3)"),
        ("an XML term of 1 MB", b'<RedactionScript>\n<RedactionCommand>\n<SearchString string="' + b"x" * (1 << 20) +
         b'"/>\n</RedactionCommand>\n</RedactionScript>\n',
         "beyond its bounds (a search term of more than 8192 characters, line 3)"),
        ("XML with 100,000 terms", ("<RedactionScript>\n<RedactionCommand>\n" +
                                    '<SearchString string="t"/>\n' * 100000 +
                                    "</RedactionCommand>\n</RedactionScript>\n").encode(),
         "beyond its bounds (more than 20000 steps, line 20002)"),
        ("XML with a NUL byte", b'<RedactionScript>\n<RedactionCommand>\n<SearchString string="M\x00"/>\n'
         b"</RedactionCommand>\n</RedactionScript>\n", "cannot be read (a NUL character, line 3)"),
        ("XML that is no UTF-8", b'<RedactionScript>\n<RedactionCommand>\n<SearchString string="M\xfcller"/>\n'
         b"</RedactionCommand>\n</RedactionScript>\n", "cannot be read (a byte sequence that is no UTF-8, line 3)"),
    ]


def check_bad_scripts(bin_dir, work):
    index = make_package(bin_dir, work, "bad", [["Kitchen and Müller"]])
    for n, (what, content, words) in enumerate(bad_scripts()):
        script = os.path.join(work, f"bad-{n}.script")
        with open(script, "wb") as f:
            f.write(content)
        out = os.path.join(work, f"bad-out-{n}")
        status, stdout, err, rss = run([os.path.join(bin_dir, "oxu-redact"), "--script", script, index, "-o", out])
        expected = f"oxu-redact: warning 0: Redaction script {words}: {script}\n"
        if status != 1 or expected not in err or os.path.exists(out):
            fail(f"{what}: exit {status}, {stdout!r} {err!r}; expected {expected!r}")
        if rss > MEMORY_BOUND_KB:
            fail(f"{what}: took {rss} KB")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    bin_dir, work = sys.argv[1], sys.argv[2]
    if not shutil.which("pdftotext") or not shutil.which("iconv"):
        print("pdftotext (poppler-utils) or iconv is missing")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for check in [check_encodings, check_output_folders, check_malformed_scripts, check_damaged_indexes,
                  check_bad_scripts]:
        sub = os.path.join(work, check.__name__)
        os.makedirs(sub)
        check(bin_dir, sub)
    return finish("redaction input checked")


if __name__ == "__main__":
    sys.exit(main())
