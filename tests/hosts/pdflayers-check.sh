#!/bin/sh
# oxu-pdfinfo --layers and --multi on files pikepdf writes. The layer list is checked against the
# display order and the default configuration as pikepdf reads them from the same file (labels,
# nested groups, a UTF-16 name, a view state that hides a group listed as on); --multi against
# qpdf's page counts and pikepdf's media boxes of each file of a concatenation.
# usage: pdflayers-check.sh BIN-FOLDER FOLDER
bin=$1
out=$2
py=/usr/bin/python3
command -v qpdf >/dev/null 2>&1 || { echo "skipped: qpdf is missing"; exit 77; }
$py -c 'import pikepdf' 2>/dev/null || { echo "skipped: pikepdf is missing"; exit 77; }
mkdir -p "$out" && cd "$out" || exit 1
fail() { echo "pdflayers: $1"; exit 1; }

$py - <<'PY' || fail "pikepdf cannot write the samples"
import pikepdf
from pikepdf import Array, Dictionary, Name, String

def pages(pdf, widths):
    for w in widths:
        pdf.add_blank_page(page_size=(w, 300))

pdf = pikepdf.new()
pages(pdf, [200])
def group(name, view=None):
    d = Dictionary(Type=Name.OCG, Name=String(name))
    if view:
        d.Usage = Dictionary(View=Dictionary(ViewState=Name(view)))
    return pdf.make_indirect(d)
a, b, c, d, e = group("Alpha"), group("Beta", "/OFF"), group("Gamma"), group("Δelta"), group("Unlisted")
ocmd = pdf.make_indirect(Dictionary(Type=Name.OCMD, OCGs=Array([a, b]), P=Name.AllOn))
pdf.Root.OCProperties = Dictionary(
    OCGs=Array([a, b, c, d, e]),
    D=Dictionary(BaseState=Name.OFF, ON=Array([a, b, d]), OFF=Array([d]),
                 Order=Array([a, Array([String("Inner"), b, c]), String("Label"), Array([d])])))
pdf.pages[0].Resources = Dictionary(Properties=Dictionary(MC0=ocmd))
pdf.save("layers.pdf")

# What the layer list must say, from pikepdf's reading: the leaves of /Order depth first; a
# group is on when the base state, then /ON, then /OFF, then its view state say so.
config = pdf.Root.OCProperties.D
def on(g):
    state = config.get("/BaseState", Name.ON) != Name.OFF
    if any(g.objgen == x.objgen for x in config.get("/ON", [])): state = True
    if any(g.objgen == x.objgen for x in config.get("/OFF", [])): state = False
    view = g.get("/Usage", {}).get("/View", {}).get("/ViewState")
    return state if view is None else view == Name.ON
lines = []
def walk(array):
    for item in array:
        if isinstance(item, Array):
            walk(item)
        elif isinstance(item, String):
            lines.append("label %d: %s" % (len(lines) + 1, str(item)))
        else:
            lines.append("layer %d: %s (%s)" % (len(lines) + 1, str(item.Name), "on" if on(item) else "off"))
walk(config.Order)
open("layers.expected", "w", encoding="utf-8").write("layers: %d\n" % len(lines) + "".join(l + "\n" for l in lines))

first, second = pikepdf.new(), pikepdf.new()
pages(first, [200, 210])
pages(second, [400, 410, 420])
first.save("first.pdf")
second.save("second.pdf")
PY

"$bin/oxu-pdfinfo" layers.pdf --layers > layers.txt || fail "--layers failed"
cmp -s layers.expected layers.txt || { diff layers.expected layers.txt; fail "the layer list differs from pikepdf's reading"; }
"$bin/oxu-pdfinfo" first.pdf --layers | grep -qx "layers: 0" || fail "a file without layers lists some"

cat first.pdf second.pdf > both.pdf
"$bin/oxu-pdfinfo" both.pdf --multi > multi.txt || fail "--multi failed"
grep -qx "parts: 2" multi.txt || fail "the concatenation is not read as two files"
total=$(( $(qpdf --show-npages first.pdf) + $(qpdf --show-npages second.pdf) ))
grep -qx "pages: $total" multi.txt || fail "the page count is not the sum of qpdf's"
grep -q "^part 2: bytes $(wc -c < first.pdf)-" multi.txt || fail "the second file does not start where the first ends"
$py -c '
import pikepdf
for name in ["first.pdf", "second.pdf"]:
    pdf = pikepdf.open(name)
    for page in pdf.pages:
        print("MediaBox [%s]" % " ".join("%g" % float(v) for v in page.MediaBox))
' > boxes.expected
sed -n 's/^page [0-9]*: rotation 0, //p' multi.txt > boxes.txt
cmp -s boxes.expected boxes.txt || fail "the pages' boxes differ from pikepdf's"
"$bin/oxu-pdfinfo" first.pdf --multi | grep -qx "parts: 1" || fail "one file is read as several"
"$bin/oxu-pdfinfo" both.pdf | grep -qx "repaired: yes" || fail "without --multi the concatenation is not repaired as one"
"$bin/oxu-pdfinfo" both.pdf --multi --layers > /dev/null 2>&1
[ $? -eq 2 ] || fail "--multi with --layers is not refused"
echo "pdflayers checked"
