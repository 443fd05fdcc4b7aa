#!/usr/bin/python3
"""oxu-pdfinfo --fonts on a file pikepdf writes: standard fonts named directly and through their
aliases, a simple font with Differences, a Type 0 font over Identity-H with a ToUnicode map, a
ToUnicode map that is malformed, an entry that is not a font, and fonts named only by a form
XObject that draws itself, a Type 3 font's glyph resources and an annotation's appearance. Each line is checked against what
the file holds, and the font list against pdffonts' reading of the same file.
usage: pdffonts-check.py OXU-PDFINFO FOLDER"""
import os
import subprocess
import sys

try:
    import pikepdf
    from pikepdf import Array, Dictionary, Name
except ImportError:
    print("skipped: pikepdf is missing")
    sys.exit(77)

pdfinfo, folder = sys.argv[1], sys.argv[2]
os.makedirs(folder, exist_ok=True)
path = os.path.join(folder, "fonts.pdf")

TOUNICODE = b"""/CIDInit /ProcSet findresource begin 12 dict begin begincmap
1 begincodespacerange <0000> <FFFF> endcodespacerange
2 beginbfchar <0001> <0041> <0002> <00660069> endbfchar
1 beginbfrange <0010> <0012> <0061> endbfrange
endcmap end end"""

SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
pdf = pikepdf.new()
pdf.add_blank_page(page_size=(200, 200))
pdf.add_blank_page(page_size=(200, 200))
helvetica = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
arial = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/Arial,Bold"),
                                     Encoding=Dictionary(BaseEncoding=Name.WinAnsiEncoding,
                                                         Differences=Array([65, Name.bullet]))))
cid = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.CIDFontType2, BaseFont=Name("/ABCDEF+TimesNewRomanPSMT"),
                                   CIDSystemInfo=Dictionary(Registry=pikepdf.String("Adobe"),
                                                            Ordering=pikepdf.String("Identity"), Supplement=0)))
type0 = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type0, BaseFont=Name("/ABCDEF+TimesNewRomanPSMT"),
                                     Encoding=Name("/Identity-H"), DescendantFonts=Array([cid]),
                                     ToUnicode=pdf.make_stream(TOUNICODE)))
broken = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/Custom-Regular"),
                                      ToUnicode=pdf.make_stream(b"1 beginbfchar <20 <0020> endbfchar")))
pdf.pages[0].Resources = Dictionary(Font=Dictionary(F1=helvetica, F2=arial, F3=type0))
embedded = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.TrueType, BaseFont=Name("/ABCDEF+Mine"),
                                        FontDescriptor=Dictionary(Type=Name.FontDescriptor, Flags=32,
                                                                  FontFile2=pdf.make_stream(open(SANS, "rb").read()))))
pdf.pages[1].Resources = Dictionary(Font=Dictionary(F1=helvetica, F4=broken, F5=42, F6=embedded))
# Fonts named only inside other objects: a form XObject (which also draws itself), a Type 3
# font's glyph resources and an annotation's appearance.
pdf.add_blank_page(page_size=(200, 200))
courier = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Courier))
times = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/Times-Roman")))
bold = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name("/Helvetica-Bold")))
form = pdf.make_stream(b"BT /C1 10 Tf (x) Tj ET /Self Do", Type=Name.XObject, Subtype=Name.Form, BBox=[0, 0, 10, 10])
form.Resources = Dictionary(Font=Dictionary(C1=courier), XObject=Dictionary(Self=form))
type3 = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type3, FontMatrix=[0.001, 0, 0, 0.001, 0, 0],
                                     FontBBox=[0, 0, 1000, 1000], FirstChar=97, LastChar=97, Widths=[1000],
                                     Encoding=Dictionary(Differences=Array([97, Name.a])),
                                     CharProcs=Dictionary(a=pdf.make_stream(b"1000 0 d0 BT /T1 10 Tf (a) Tj ET")),
                                     Resources=Dictionary(Font=Dictionary(T1=times))))
appearance = pdf.make_stream(b"BT /A1 10 Tf (n) Tj ET", Type=Name.XObject, Subtype=Name.Form, BBox=[0, 0, 50, 20],
                             Resources=Dictionary(Font=Dictionary(A1=bold)))
pdf.pages[2].Resources = Dictionary(Font=Dictionary(F7=type3), XObject=Dictionary(Fm1=form))
pdf.pages[2].Annots = pdf.make_indirect(Array([Dictionary(Type=Name.Annot, Subtype=Name.FreeText, Rect=[10, 10, 60, 30],
                                                          DA=pikepdf.String("/A1 10 Tf"), Contents=pikepdf.String("n"),
                                                          AP=Dictionary(N=appearance))]))
pdf.save(path)

expected = [
    "page 1:",
    "  /F1: Type1, base Helvetica, standard Helvetica, encoding built-in, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "  /F2: TrueType, base Arial,Bold, standard Helvetica-Bold, encoding WinAnsiEncoding with Differences, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
    "  /F3: Type0 (CIDFontType2), base ABCDEF+TimesNewRomanPSMT, standard Times-Roman, encoding Identity-H, ToUnicode 3 entries, file /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "page 2:",
    "  /F1: Type1, base Helvetica, standard Helvetica, encoding built-in, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "  /F4: Type1, base Custom-Regular, standard none, encoding built-in, ToUnicode refused, file none",
    "  /F5: not a font dictionary",
    "  /F6: TrueType, base ABCDEF+Mine, standard none, encoding built-in, ToUnicode none, file embedded (FontFile2)",
    "page 3:",
    "  /F7: Type3, base none, standard none, encoding built-in with Differences, ToUnicode none, file none",
    "  /F7 /T1: Type1, base Times-Roman, standard Times-Roman, encoding built-in, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf",
    "  /Fm1 /C1: Type1, base Courier, standard Courier, encoding built-in, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
    "  annotation 1 /N /A1: Type1, base Helvetica-Bold, standard Helvetica-Bold, encoding built-in, ToUnicode none, file /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
]
# A registry of its own: the installed-fonts list is made on first use.
env = dict(os.environ, OXU_REGISTRY_DIR=os.path.join(os.path.dirname(path), "registry"))
run = subprocess.run([pdfinfo, path, "--fonts"], capture_output=True, text=True, env=env)
lines = run.stdout.splitlines()
if run.returncode != 0 or lines != expected:
    print("pdffonts: oxu-pdfinfo --fonts said (status %d):\n%s\nexpected:\n%s" % (run.returncode, run.stdout, "\n".join(expected)))
    sys.exit(1)

# Every font pdffonts lists is listed, with a ToUnicode map exactly where pdffonts finds one.
try:
    listing = subprocess.run(["pdffonts", path], capture_output=True, text=True).stdout.splitlines()[2:]
except FileNotFoundError:
    print("skipped: pdffonts is missing")
    sys.exit(77)
ours = {}
for line in lines:
    if ": " in line and "base " in line:
        base = line.split("base ")[1].split(", standard")[0]
        ours[base] = "ToUnicode none" not in line
for row in listing:
    fields = row.split()
    # pdffonts names a font without a base name (a Type 3 font) "[none]".
    name, uni = ("none" if fields[0] == "[none]" else fields[0]), fields[-3]
    if name not in ours or ours[name] != (uni == "yes"):
        print("pdffonts: %s (uni %s) is not listed alike: %s" % (name, uni, ours))
        sys.exit(1)
print("pdffonts checked")
