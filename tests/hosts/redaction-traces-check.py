#!/usr/bin/env python3
"""What a burnt word leaves behind, read by tools independent of the code that wrote it.

usage: redaction-traces-check.py BIN_DIR WORK_DIR

Two packages are made here that differ in one name only, "Thornbury" in one and "Zanzibar" in
the other (nine letters against eight), on the same lines. oxu-redact burns the name out of
each. Then:
- no page text holds a placeholder of what was burnt: dldump of every page file, the page text
  files and "Text.idx" hold no U+FFFF, and each reads exactly the same for both packages, so
  neither the length nor the place of the name reads back; the PDF the package exports does not
  tell them apart either (pdftotext);
- every other word is there;
- the markups that travel with the redaction lose the name and keep their other words: a
  changemark's title and note, its reply and a text markup, in oxu-changemark-report's report
  (read with unrtf) and in the notes pages of a PDF export (pdftotext).
Prints what failed; exit status 1 when anything did, 77 when a reader is missing.
"""
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # the checkers leave nothing beside them
from check_failures import fail, finish  # noqa: E402
from package_text_index import text_index  # noqa: E402

NAMES = ["Thornbury", "Zanzibar"]
LINES = ["Report filed by NAME on Tuesday", "Ask NAME about the kitchen plan", "NAME-Holdings signed with NAME"]
KEPT = ["Report", "filed", "Tuesday", "Ask", "about", "kitchen", "plan", "signed", "with"]


def run(command, env, expect=0):
    done = subprocess.run(command, capture_output=True, env=env)
    if done.returncode != expect:
        fail("%s exits %d: %s" % (" ".join(command), done.returncode, done.stderr.decode(errors="replace").strip()))
    return done


def source(name):
    text = 'oxt 1\npage "Notes"\n'
    text += '0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n'
    text += '0x2013 chars "Arial"\n0x200E f32 24\n0x200D u8 0 0 0\n'
    for i, line in enumerate(LINES):
        line = line.replace("NAME", name)
        text += '0x1027 i32 %d text "%s" f32 60 %d 0 u8 0 255 255 255 0 null\n' % (len(line), line, 700 - 60 * i)
    text += '0x8002 text ""\n'
    return text


def page_texts(folder):
    """Every page text file of the folder, by name, as text."""
    texts = {}
    for name in sorted(os.listdir(folder)):
        if re.fullmatch(r"page\d+\.txt", name):
            texts[name] = open(os.path.join(folder, name), "rb").read().decode("utf-16-le")
    return texts


def record_texts(bins, index, env):
    dump = run([os.path.join(bins, "dldump"), index, "0"], env).stdout.decode("utf-8", errors="replace")
    return [line.split("Text = ", 1)[1] for line in dump.splitlines() if line.strip().startswith("Text = ")]


def with_markups(markup, name, out):
    """The redaction's markup file with a changemark (title, note, a reply) and a text markup
    that name the burnt word, by the redaction's author."""
    text = open(markup, encoding="utf-8").read()
    added = ('<Changemark guid="1F1E2D3C4B5A69788796A5B4C3D2E1F1" creationtime="1700000000" time="1700000100" '
             'color="255|0|0" hyperlink="http://example.org/%(n)s/file" comment="Call %(n)s today">'
             '<PointList pointcount="6"><Point><x>900</x><y>300</y></Point><Point><x>960</x><y>300</y></Point>'
             '<Point><x>960</x><y>360</y></Point><Point><x>900</x><y>360</y></Point><Point><x>900</x><y>300</y></Point>'
             '<Point><x>930</x><y>330</y></Point></PointList><Title>Terrace for %(n)s</Title>'
             '<Comment>Call %(n)s today</Comment><ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid>'
             '</Changemark><ChangemarkReply guid="3F1E2D3C4B5A69788796A5B4C3D2E1F3" creationtime="1700000200" '
             'time="1700000200"><Reply>Told %(n)s yesterday</Reply><ReplyAuthor>ann</ReplyAuthor>'
             '<ConversationGuid>2F1E2D3C4B5A69788796A5B4C3D2E1F2</ConversationGuid></ChangemarkReply>'
             '<Text guid="5F1E2D3C4B5A69788796A5B4C3D2E1F5" time="1700000000" creationtime="1700000000" '
             'color="0|0|255" fontsize="0.2" font="Arial"><PointList pointcount="4"><Point><x>600</x><y>200</y></Point>'
             '<Point><x>1000</x><y>200</y></Point><Point><x>1000</x><y>120</y></Point><Point><x>600</x><y>120</y>'
             '</Point></PointList><TextLine>Visit %(n)s soon</TextLine></Text>'
             % {"n": name})
    at = text.index("</Author>")
    open(out, "w", encoding="utf-8").write(text[:at] + added + text[at:])


def check_texts(bins, work, env):
    seen = {}
    for name in NAMES:
        folder = os.path.join(work, name)
        os.makedirs(folder)
        oxt = os.path.join(folder, "source.oxt")
        open(oxt, "w").write(source(name))
        run([os.path.join(bins, "oxu-generate"), oxt, os.path.join(folder, "pkg")], env)
        out = os.path.join(folder, "out")
        run([os.path.join(bins, "oxu-redact"), "--pattern", name, os.path.join(folder, "pkg", "Index.xdl"), "-o", out,
             "--markup", os.path.join(folder, "red.xml")], env)
        texts = {"dldump": record_texts(bins, os.path.join(out, "Index.xdl"), env), "page texts": page_texts(out),
                 "Text.idx": text_index(out)}
        pdf = os.path.join(folder, "out.pdf")
        run([os.path.join(bins, "oxu-export"), os.path.join(out, "Index.xdl"), "--pdf", pdf], env)
        texts["pdftotext"] = run(["pdftotext", "-raw", pdf, "-"], env).stdout.decode("utf-8", errors="replace")
        for what, text in texts.items():
            flat = repr(text)
            if "\uffff" in str(text) or "\\uffff" in flat:
                fail("%s of the %s package holds U+FFFF: %s" % (what, name, flat))
            if name in str(text):
                fail("%s of the %s package holds the burnt name: %s" % (what, name, flat))
        for word in KEPT:
            if word not in str(texts["Text.idx"]) or word not in str(texts["pdftotext"]):
                fail("the %s package lost the word %s: %r" % (name, word, texts))
        seen[name] = texts
    for what in seen[NAMES[0]]:
        if seen[NAMES[0]][what] != seen[NAMES[1]][what]:
            fail("%s tells the burnt names apart: %r against %r" % (what, seen[NAMES[0]][what], seen[NAMES[1]][what]))


def check_markups(bins, work, env):
    name = NAMES[0]
    folder = os.path.join(work, name)
    index = os.path.join(folder, "pkg", "Index.xdl")
    noted = os.path.join(folder, "noted.xml")
    with_markups(os.path.join(folder, "red.xml"), name, noted)
    report = os.path.join(folder, "report.rtf")
    run([os.path.join(bins, "oxu-changemark-report"), index, noted, report, "--list", "--links"], env)
    read = run(["unrtf", "--text", report], env).stdout.decode("utf-8", errors="replace")
    pdf = os.path.join(folder, "noted.pdf")
    run([os.path.join(bins, "oxu-export"), index, "--pdf", pdf, "--markup", noted, "--notes"], env)
    printed = run(["pdftotext", "-raw", pdf, "-"], env).stdout.decode("utf-8", errors="replace")
    for what, text in (("the changemark report", read), ("the PDF's notes", printed)):
        if name in text:
            fail("%s holds the burnt name: %r" % (what, text))
        for word in ("Terrace", "Call", "today", "Told", "yesterday") + (("Visit", "soon") if "PDF" in what else ()):
            if word not in text:
                fail("%s lost the word %s: %r" % (what, word, text))
    if "http://example.org//file" not in read:
        fail("the changemark report's link did not lose the name alone: %r" % read)


def main():
    bins, work = sys.argv[1], sys.argv[2]
    for tool in ("pdftotext", "unrtf"):
        if shutil.which(tool) is None:
            print("%s missing" % tool)
            return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    env = dict(os.environ)
    check_texts(bins, work, env)
    check_markups(bins, work, env)
    return finish("redaction traces checked")


if __name__ == "__main__":
    sys.exit(main())
