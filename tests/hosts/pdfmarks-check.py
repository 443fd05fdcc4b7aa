#!/usr/bin/python3
"""Checks oxu-pdfinfo --annots, --outline and --attachments against independent readers.

usage: pdfmarks-check.py OXU_PDFINFO WORK_DIR

Files made by Ghostscript pdfmark (outlines, links, named destinations, notes), by qpdf
--add-attachment and by pikepdf (a form with /NeedAppearances, a portfolio) are read by
oxu-pdfinfo and by qpdf --json, pdfdetach -list and mutool show: the outline tree, every page's
/Annots objects and subtypes, the form fields with their full names and types, and the embedded
files (names, file names and data) must agree. --extract writes the file it is told to and
nothing else. Exit 77 when a maker or reader is missing.
"""
import json
import os
import re
import shutil
import subprocess
import sys

FAILURES = []


def fail(message):
    FAILURES.append(message)


def run(args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def pdfinfo(binary, path, *flags):
    return run([binary, path, *flags]).stdout.decode()


def make_marks(work):
    ps = os.path.join(work, "marks.ps")
    with open(ps, "w") as f:
        f.write(
            "[ /Title (Chapter A) /Page 1 /View [/XYZ null 700 null] /Count -2 /OUT pdfmark\n"
            "[ /Title (A.1) /Page 1 /OUT pdfmark\n"
            "[ /Title (A.2) /Page 2 /View [/FitH 300] /OUT pdfmark\n"
            "[ /Title (Chapter B) /Page 3 /Count 1 /OUT pdfmark\n"
            "[ /Title (B.1) /Dest /far /OUT pdfmark\n"
            "[ /Dest /far /Page 3 /View [/FitR 10 20 300 400] /DEST pdfmark\n"
            "[ /Rect [50 50 200 100] /Border [0 0 1] /Action << /Subtype /URI /URI (https://example.com/x) >> "
            "/Subtype /Link /ANN pdfmark\n"
            "[ /Rect [50 150 200 200] /Page 2 /View [/Fit] /Subtype /Link /ANN pdfmark\n"
            "[ /Rect [50 250 200 300] /Dest /far /Subtype /Link /ANN pdfmark\n"
            "[ /Rect [300 300 400 400] /Contents (A note) /Title (Me) /Subtype /Text /ANN pdfmark\n"
            "[ /Rect [300 100 400 150] /Action << /Subtype /Launch /F (calc.exe) >> /Subtype /Link /ANN pdfmark\n"
            "/Helvetica findfont 20 scalefont setfont\n"
            "72 720 moveto (Page one) show showpage\n"
            "[ /Rect [60 60 90 90] /Contents (Second page) /Subtype /Text /ANN pdfmark\n"
            "72 720 moveto (Page two) show showpage\n"
            "72 720 moveto (Page three) show showpage\n")
    out = os.path.join(work, "marks.pdf")
    run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite", "-sOutputFile=" + out, ps])
    return out


def add_attachments(work, source):
    with open(os.path.join(work, "notes.txt"), "wb") as f:
        f.write(b"meeting notes\n")
    with open(os.path.join(work, "data.bin"), "wb") as f:
        f.write(bytes(range(256)))
    out = os.path.join(work, "attached.pdf")
    run(["qpdf", source, "--add-attachment", "notes.txt", "--key=Notes", "--description=The notes", "--",
         "--add-attachment", "data.bin", "--key=../../escape.bin", "--", out], cwd=work)
    return out


def make_form_and_portfolio(work):
    import pikepdf
    from pikepdf import Array, Dictionary, Name, String
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 200))
    page = pdf.pages[0]
    name = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String("name"),
                                        V=String("Ada"), Rect=Array([10, 10, 150, 40]), DA=String("/Helv 0 Tf 0 g")))
    parent = pdf.make_indirect(Dictionary(FT=Name.Btn, T=String("choice"), V=Name("/b"), Ff=0x8000))
    kids = []
    for i, state in enumerate(["a", "b"]):
        kid = pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, Parent=parent, AS=Name("/" + state),
                                           Rect=Array([10 + 40 * i, 60, 40 + 40 * i, 90]),
                                           MK=Dictionary(CA=String("l"))))
        kids.append(kid)
    parent.Kids = Array(kids)
    page.Annots = Array([name] + kids)
    pdf.Root.AcroForm = Dictionary(Fields=Array([name, parent]), NeedAppearances=True,
                                   DA=String("/Helv 0 Tf 0 g"))
    # A portfolio: folder 3 "Docs" under the top folder, one file in it and one at the top.
    top = pdf.make_indirect(Dictionary(Type=Name.Folder, ID=1, Name=String("top")))
    docs = pdf.make_indirect(Dictionary(Type=Name.Folder, ID=3, Name=String("Docs"), Parent=top))
    top.Child = docs
    pdf.Root.Collection = Dictionary(Type=Name.Collection, Folders=top)

    def spec(file_name, data):
        stream = pdf.make_stream(data)
        stream.Type = Name.EmbeddedFile
        return pdf.make_indirect(Dictionary(Type=Name.Filespec, F=String(file_name), UF=String(file_name),
                                            EF=Dictionary(F=stream, UF=stream)))
    pdf.Root.Names = Dictionary(EmbeddedFiles=Dictionary(Names=Array([
        String("<3>report.txt"), spec("report.txt", b"report"), String("readme.txt"), spec("readme.txt", b"top")])))
    out = os.path.join(work, "form.pdf")
    pdf.save(out)
    return out


def qpdf_json(path):
    return json.loads(run(["qpdf", "--json", path]).stdout)


def check_outline(binary, path):
    ours = []
    for line in pdfinfo(binary, path, "--outline").splitlines()[1:]:
        m = re.match(r'^( +)[-+|] "(.*)" \(object (\d+), count (-?\d+)\): (?:page (\d+)|unresolved)', line)
        if not m:
            fail("outline line not understood: " + line)
            continue
        ours.append((len(m.group(1)) // 2 - 1, m.group(2), int(m.group(3)), int(m.group(4)), int(m.group(5) or 0)))
    theirs = []

    def walk(items, depth):
        for item in items:
            theirs.append((depth, item["title"], int(item["object"].split()[0]), item.get("destpageposfrom1")))
            walk(item["kids"], depth + 1)
    walk(qpdf_json(path)["outlines"], 0)
    # qpdf leaves a destination given by a /Dests name without a page: mutool checks those below.
    pages = [p if q is not None else None for (d, t, o, c, p), (_, _, _, q) in zip(ours, theirs)]
    if [(d, t, o, p) for (d, t, o, c, _), p in zip(ours, pages)] != theirs:
        fail("the outline differs from qpdf's:\n  ours   %s\n  theirs %s" % (ours, theirs))
    mutool = subprocess.run(["mutool", "show", path, "outline"], capture_output=True, text=True).stdout
    titles = re.findall(r'"(.*)"\t#page=(\d+)', mutool)
    if [(t, int(p)) for t, p in titles] != [(t, p) for d, t, o, c, p in ours]:
        fail("the outline differs from mutool's: %s" % titles)
    return ours


def check_annotations(binary, path):
    data = qpdf_json(path)
    objects = data["qpdf"][1]
    ours = {}
    page = None
    fields = {}
    current = None
    for line in pdfinfo(binary, path, "--annots").splitlines():
        if m := re.match(r"^page (\d+): (\d+) annotations?$", line):
            page = int(m.group(1))
            ours[page] = []
        elif m := re.match(r"^  annotation \d+: object (\d+) (\S+)", line):
            current = int(m.group(1))
            ours[page].append((current, m.group(2)))
        elif m := re.match(r'^    field "(.*)" type (\S+)$', line):
            fields[current] = (m.group(1), m.group(2))
    theirs = {}
    for i, p in enumerate(data["pages"], 1):
        theirs[i] = []
        annots = objects["obj:" + p["object"]]["value"].get("/Annots", [])
        if isinstance(annots, str):
            annots = objects["obj:" + annots]["value"]
        for ref in annots:
            number = int(ref.split()[0])
            subtype = objects["obj:" + ref]["value"].get("/Subtype", "/?")
            theirs[i].append((number, subtype[1:]))
    if ours != theirs:
        fail("the annotations differ from qpdf's:\n  ours   %s\n  theirs %s" % (ours, theirs))
    qpdf_fields = {}
    for field in data.get("acroform", {}).get("fields", []):
        number = int(field["annotation"]["object"].split()[0])
        qpdf_fields[number] = (field["fullname"], field["fieldtype"][1:])
    if fields != qpdf_fields:
        fail("the form fields differ from qpdf's:\n  ours   %s\n  theirs %s" % (fields, qpdf_fields))
    return ours


def check_attachments(binary, path, work):
    listing = pdfinfo(binary, path, "--attachments")
    ours = re.findall(r'^  "(.*)" file "(.*?)"', listing, re.M)
    # A portfolio's keys start with their folder number, "<3>name": the name is what follows.
    attachments = {re.sub(r"^<\d*>", "", key): key for key in qpdf_json(path).get("attachments", {})}
    if sorted(name for name, _ in ours) != sorted(attachments):
        fail("the attachment names differ from qpdf's: %s / %s" % (ours, list(attachments)))
    detach = subprocess.run(["pdfdetach", "-list", path], capture_output=True, text=True).stdout
    files = re.findall(r"^\d+: (.*)$", detach, re.M)
    if [f for _, f in ours] != files:
        fail("the file names differ from pdfdetach's: %s / %s" % (ours, files))
    # Each file extracted to a place the test names equals qpdf's copy, and nothing else is written.
    out_dir = os.path.join(work, "extract-" + os.path.basename(path))
    os.makedirs(out_dir)
    before = set(os.listdir(work))
    for i, (name, _) in enumerate(ours):
        target = os.path.join(out_dir, "file%d" % i)
        run([binary, path, "--attachments", "--extract", name.upper(), "-o", target], cwd=work)
        expected = run(["qpdf", "--show-attachment=" + attachments[name], path]).stdout
        with open(target, "rb") as f:
            if f.read() != expected:
                fail("extracted %s differs from qpdf's" % name)
    if set(os.listdir(work)) != before or len(os.listdir(out_dir)) != len(ours):
        fail("--extract wrote somewhere it was not told to")
    missing = subprocess.run([binary, path, "--attachments", "--extract", "none", "-o", os.path.join(out_dir, "x")],
                             capture_output=True)
    if missing.returncode != 1 or os.path.exists(os.path.join(out_dir, "x")):
        fail("extracting a missing file does not fail cleanly")
    return listing


def main():
    binary, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("gs", "qpdf", "pdfdetach", "mutool"):
        if not shutil.which(tool):
            print(tool + " is missing")
            return 77
    try:
        import pikepdf  # noqa: F401
    except ImportError:
        print("pikepdf is missing")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    marks = make_marks(work)
    outline = check_outline(binary, marks)
    if [(t, c) for d, t, o, c, p in outline if t.startswith("Chapter")] != [("Chapter A", -2), ("Chapter B", 1)]:
        fail("outline counts are not the file's: %s" % outline)
    annotations = check_annotations(binary, marks)
    if len(annotations.get(1, [])) != 5 or len(annotations.get(2, [])) != 1:
        fail("the annotations of the pdfmark file are not all listed: %s" % annotations)
    listing = pdfinfo(binary, marks, "--annots")
    for expected in ('uri "https://example.com/x"', 'file "calc.exe"', "destination page 2 Fit",
                     "destination page 3 FitR [10 20 300 400]", 'contents "A note"'):
        if expected not in listing:
            fail("--annots does not show " + expected)
    attached = add_attachments(work, marks)
    check_attachments(binary, attached, work)
    form = make_form_and_portfolio(work)
    check_annotations(binary, form)
    listing = check_attachments(binary, form, work)
    if 'folder "/Docs" (ID 3)\n    "report.txt"' not in listing:
        fail("the portfolio folder does not hold its file:\n" + listing)
    for message in FAILURES:
        print("FAIL: " + message)
    if FAILURES:
        return 1
    print("pdfmarks checked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
