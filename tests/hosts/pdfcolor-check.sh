#!/bin/sh
# oxu-pdfcolor: plain conversions give the engine's numbers, a conversion from a profile agrees
# with transicc, a function object of a file evaluates (or names why it fails), a DeviceN tint procedure runs in
# Ghostscript to the mixed CMYK (of the 8-bit Separation palettes), and bad input and wrong arguments end with status 1 and 3.
# usage: pdfcolor-check.sh OXU-PDFCOLOR FOLDER
tool=$1
out=$2
command -v transicc >/dev/null 2>&1 || { echo "transicc (liblcms2-utils) is missing"; exit 77; }
command -v gs >/dev/null 2>&1 || { echo "gs (ghostscript) is missing"; exit 77; }
mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() { echo "pdfcolor: $1"; exit 1; }
near() { awk -v a="$1" -v b="$2" -v t="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= t) }'; }

[ "$("$tool" --from cmyk 0 0 0 0 --to rgb)" = "0.996109 0.996109 0.996109" ] || fail "CMYK white is not 65280/65535"
[ "$("$tool" --from rgb 1 0 0 --to gray)" = "0.3" ] || fail "red is not gray 0.3"
icc=/usr/share/color/icc/ghostscript/ps_cmyk.icc
mine=$("$tool" --from cmyk 0.2 0.5 0.1 0.3 --to rgb --profile "$icc") || fail "the profile conversion failed"
srgb=$(printf '20 50 10 30\n' | transicc -n -t 0 -i "$icc" -o '*sRGB' 2>/dev/null)
set -- $mine
m1=$1 m2=$2 m3=$3
set -- $srgb
near "$(awk -v v="$m1" 'BEGIN { print v * 255 }')" "$1" 2.5 || fail "red $m1 differs from transicc $1"
near "$(awk -v v="$m2" 'BEGIN { print v * 255 }')" "$2" 2.5 || fail "green $m2 differs from transicc $2"
near "$(awk -v v="$m3" 'BEGIN { print v * 255 }')" "$3" 2.5 || fail "blue $m3 differs from transicc $3"

cat > make.py <<'PY'
import sys
objects = {
  1: b"<< /Type /Catalog /Pages 2 0 R >>",
  2: b"<< /Type /Pages /Kids [] /Count 0 >>",
  3: b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>",
  4: b"<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 1 0.2] /N 1 >>",
  5: b"[/DeviceN [/Orange /Green] /DeviceCMYK 6 0 R << /Colorants << /Orange [/Separation /Orange /DeviceCMYK 3 0 R] /Green [/Separation /Green /DeviceCMYK 4 0 R] >> >>]",
  6: b"<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] /Length 14 >>\nstream\n{pop pop 0 0 0 0}\nendstream",
  7: b"<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [3 0 R 4 0 R] >>",
  8: b"<< /FunctionType 4 /Domain [0 1] /Range [0 1] /Length 11 >>\nstream\n{ 3 0 div }\nendstream",
}
out = b"%PDF-1.4\n"
offsets = {}
for n in sorted(objects):
    offsets[n] = len(out)
    out += b"%d 0 obj\n" % n + objects[n] + b"\nendobj\n"
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
for n in sorted(objects):
    out += b"%010d 00000 n \n" % offsets[n]
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
open(sys.argv[1], "wb").write(out)
PY
python3 make.py colours.pdf || fail "cannot write the test file"
[ "$("$tool" --function colours.pdf 7 0.75)" = "0.5 0 0.5 0.1" ] || fail "the stitching function is wrong"
"$tool" --tint colours.pdf 5 > tint.ps || fail "no tint procedure"
mixed=$(gs -q -dNODISPLAY -dBATCH -dNOPAUSE -c "0.5 0.5 $(tr '\n' ' ' < tint.ps) exec 4 array astore { = } forall" 2>&1 | tr '\n' ' ')
set -- $mixed
near "$1" 0.5 0.003 && near "$2" 0.25 0.003 && near "$3" 1 0.003 && near "$4" 0.1 0.003 ||
  fail "the tint procedure gives $mixed in Ghostscript"

"$tool" --function colours.pdf 5 0.5 > /dev/null 2> err
[ $? -eq 1 ] && grep -q "colours.pdf" err || fail "a colour space taken as a function does not end with status 1"
# A program that divides by zero: the evaluation's error is named, and (under the sanitizers)
# nothing of the function or the document is left behind.
"$tool" --function colours.pdf 8 0.5 > /dev/null 2> err
[ $? -eq 1 ] && grep -q "colours.pdf: object 8: the function fails (RangeCheck" err ||
  fail "a failing calculator program does not end with status 1 and its error: $(cat err)"
"$tool" --function missing.pdf 3 0.5 > /dev/null 2>&1
[ $? -eq 1 ] || fail "a missing file does not end with status 1"
"$tool" --from cmyk 0 0 --to rgb > /dev/null 2>&1
[ $? -eq 2 ] || fail "a short colour does not end with status 2"
"$tool" --from cmyk 0 0 0 0 --to rgb --profile no-such-profile > /dev/null 2>&1
[ $? -eq 1 ] || fail "an unknown profile does not end with status 1"
echo "pdfcolor checked"
