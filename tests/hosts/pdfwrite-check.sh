#!/bin/sh
# oxu-pdfwrite's two-page sample, its text sample, their archive-marked and linearized forms and
# oxu-pdfcopy --update and --linearize against qpdf,
# pdfinfo, pdfimages, pdftoppm, pdftotext, pdffonts and pikepdf: the sample, its cross-reference-stream form and its RC4 40 and 128
# forms are sound files of two letter pages with a JPEG, a Flate and a CCITT image and a tagged
# figure; an update keeps the old bytes as its prefix and ends in the old file's form.
# usage: pdfwrite-check.sh BIN-FOLDER FOLDER
bin=$1
out=$2
for tool in qpdf pdfinfo pdfimages pdftoppm pdftotext pdffonts; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is missing"; exit 77; }
done
/usr/bin/python3 -c 'import pikepdf' 2>/dev/null || { echo "python3-pikepdf is missing"; exit 77; }
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
fail() { echo "pdfwrite: $1"; exit 1; }
write="$bin/oxu-pdfwrite"
copy="$bin/oxu-pdfcopy"
pixels() { pdftoppm -r 36 -png "$1" "$2" || fail "pdftoppm cannot draw $1"; }

"$write" sample.pdf || fail "the sample was not written"
qpdf --check sample.pdf > /dev/null || fail "qpdf --check refuses the sample: $(qpdf --check sample.pdf 2>&1)"
pdfinfo sample.pdf | grep -q "^Pages: *2$" || fail "the sample has not two pages"
[ "$(pdfinfo -f 1 -l 2 sample.pdf | grep -c 'size: *612 x 792 pts')" = 2 ] || fail "the pages are not 612 x 792"
encodings=$(pdfimages -list sample.pdf | awk 'NR > 2 { print $9 }' | sort | tr '\n' ' ')
[ "$encodings" = "ccitt image jpeg " ] || fail "the images are $encodings"
pixels sample.pdf plain

# The figure is tagged: the structure tree leads to it, and its MCID is in its page's content.
tags=$(/usr/bin/python3 - sample.pdf <<'PY'
import pikepdf, re, sys
pdf = pikepdf.open(sys.argv[1])
root = pdf.Root.StructTreeRoot
figure = root.K[0] if isinstance(root.K, pikepdf.Array) else root.K
nums = root.ParentTree.Nums
page = pdf.pages[0].obj
content = pdf.pages[0].Contents.read_bytes().decode('latin-1')
found = all(re.search(r'/%s\s*<<\s*/MCID %d\s*>>\s*BDC' % (str(e.S)[1:], i), content) for i, e in enumerate(nums[1]))
print(bool(pdf.Root.MarkInfo.Marked), int(root.ParentTreeNextKey), '/RoleMap' in root, str(figure.S), str(figure.Alt),
      list(figure.K), int(page.StructParents), nums[1][0].objgen == figure.objgen, found)
PY
)
[ "$tags" = "True 1 False /Figure A colour ramp [0] 0 True True" ] || fail "the structure tree reads $tags"

"$write" streamed.pdf --xref-stream || fail "the cross-reference stream form was not written"
qpdf --check streamed.pdf > /dev/null || fail "qpdf --check refuses the stream form: $(qpdf --check streamed.pdf 2>&1)"
tail -c 2000 streamed.pdf | grep -aq "/Type /XRef /W \[1 4 2\]" || fail "no cross-reference stream ends the stream form"
tail -c 2000 streamed.pdf | grep -aq "^trailer" && fail "the stream form has a table's trailer"
pixels streamed.pdf streamed
for page in 1 2; do cmp -s plain-$page.png streamed-$page.png || fail "page $page of the stream form looks different"; done

printf 'reader\n' > user.txt
printf 'keeper\n' > owner.txt
for bits in 40 128; do
  "$write" rc4-$bits.pdf --encrypt $bits --user-file user.txt --owner-file owner.txt || fail "RC4 $bits was not written"
  pdfinfo rc4-$bits.pdf > /dev/null 2>&1 && fail "RC4 $bits opens without its password"
  pdfinfo -upw reader rc4-$bits.pdf | grep -q "^Pages: *2$" || fail "RC4 $bits does not open with the user password"
  qpdf --password=keeper --decrypt rc4-$bits.pdf clear-$bits.pdf || fail "qpdf cannot decrypt RC4 $bits"
  qpdf --check clear-$bits.pdf > /dev/null || fail "the decrypted RC4 $bits file is refused"
  pixels clear-$bits.pdf clear-$bits
  for page in 1 2; do cmp -s plain-$page.png clear-$bits-$page.png || fail "page $page of RC4 $bits looks different"; done
done
revision=$(qpdf --show-encryption --password=reader rc4-40.pdf | grep '^R = ')
[ "$revision" = "R = 2" ] || fail "RC4 40 has $revision"
revision=$(qpdf --show-encryption --password=reader rc4-128.pdf | grep '^R = ')
[ "$revision" = "R = 3" ] || fail "RC4 128 has $revision"

# An update keeps the old bytes as its prefix, ends in the form of the old file's latest
# section and renews only the second half of the identifier.
ids() { qpdf --show-object=trailer "$1" | sed 's/.*\/ID \[ *<\([0-9a-f]*\)> *<\([0-9a-f]*\)>.*/\1 \2/'; }
for form in sample streamed; do
  "$copy" $form.pdf $form-updated.pdf --update --rewrite || fail "the update of $form failed"
  size=$(wc -c < $form.pdf)
  cmp -s -n "$size" $form.pdf $form-updated.pdf || fail "the update of $form does not keep its bytes"
  [ "$(wc -c < $form-updated.pdf)" -gt "$size" ] || fail "the update of $form appended nothing"
  qpdf --check $form-updated.pdf > /dev/null || fail "qpdf --check refuses the update of $form: $(qpdf --check $form-updated.pdf 2>&1)"
  set -- $(ids $form.pdf) $(ids $form-updated.pdf)
  [ "$1" = "$3" ] && [ "$2" != "$4" ] || fail "the identifier of the update of $form is $3 $4 (was $1 $2)"
done
tail -c 300 sample-updated.pdf | grep -aq "^trailer" || fail "the update of a file with a table has none"
tail -c 300 streamed-updated.pdf | grep -aq "/Type /XRef /W \[0 4 0\]" || fail "the update of the stream form has no stream"
pixels streamed-updated.pdf updated
for page in 1 2; do cmp -s plain-$page.png updated-$page.png || fail "rewritten page $page looks different"; done

# The text sample: pdftotext reads its lines back, Greek of the Type 3 font included, and
# pdffonts lists its standard fonts, the Type 3 and the generated Type 1 font with their
# ToUnicode maps and the embedded TrueType and Type 1 files.
"$write" text.pdf --text || fail "the text sample was not written"
qpdf --check text.pdf > /dev/null || fail "qpdf --check refuses the text sample: $(qpdf --check text.pdf 2>&1)"
words=$(pdftotext text.pdf - | tr -s ' \n\f' ' ')
[ "$words" = "Text in written PDF A line in Times, placed by a text move. A slanted line in the same font. Kerned text array Courier-Bold 12: 0123456789 ΑΒΓΔΛΠΣΩ Embedded TrueType: DejaVu Sans Embedded Type 1: Nimbus Sans ΩΣΠΛΔΓΒΑ " ] || fail "the text sample reads $words"
pdffonts text.pdf | grep -q "^Helvetica  *Type 1  *WinAnsi  *no  *no  *no" || fail "pdffonts lists $(pdffonts text.pdf)"
pdffonts text.pdf | grep -q "Type 3  *Custom  *yes  *no  *yes" || fail "no Type 3 font with ToUnicode in $(pdffonts text.pdf)"
pdffonts text.pdf | grep -q "^EMBEDDED_Greek  *Type 1  *Custom  *yes  *no  *yes" || fail "no generated Type 1 font in $(pdffonts text.pdf)"
pdffonts text.pdf | grep -q "^DejaVu-Sans-Book  *TrueType  *WinAnsi  *yes" || fail "DejaVu Sans is not embedded"
pdffonts text.pdf | grep -q "^Nimbus-Sans-Regular  *Type 1  *WinAnsi  *yes" || fail "Nimbus Sans is not embedded"
pdftoppm -r 36 -png text.pdf text || fail "pdftoppm cannot draw the text sample"

# The text sample marked for archiving: every font embedded (the standard-font lines in faces
# of the same metrics), the same text, and the identification pikepdf reads from the metadata.
for marking in pdfa1b:1B pdfa1a:1A pdfa2b:2B; do
  option=${marking%%:*}
  "$write" $option.pdf --text --$option || fail "the text sample was not written with --$option"
  qpdf --check $option.pdf > /dev/null || fail "qpdf --check refuses --$option: $(qpdf --check $option.pdf 2>&1)"
  pdffonts $option.pdf | awk 'NR > 2 && $(NF-4) != "yes" { bad = 1 } END { exit bad }' || fail "--$option has fonts not embedded: $(pdffonts $option.pdf)"
  [ "$(pdftotext $option.pdf - | tr -s ' \n\f' ' ')" = "$words" ] || fail "--$option reads $(pdftotext $option.pdf -)"
  status=$(/usr/bin/python3 -c 'import pikepdf,sys; print(pikepdf.open(sys.argv[1]).open_metadata().pdfa_status)' $option.pdf)
  [ "$status" = "${marking#*:}" ] || fail "--$option is marked $status"
done
"$write" x.pdf --pdfa1b > /dev/null 2>&1; [ $? -eq 2 ] || fail "the translucent sample was marked"
"$write" x.pdf --text --pdfa1b --pdfe1 > /dev/null 2>&1; [ $? -eq 2 ] || fail "two markings are taken"

# Fast web view: both samples written linearized, and a copy linearized, pass qpdf's check of
# the linearization and look as before.
"$write" sample-fast.pdf --linearize || fail "the sample was not written linearized"
"$write" pdfa1b-fast.pdf --text --pdfa1b --linearize || fail "the marked text sample was not written linearized"
"$copy" text.pdf text-fast.pdf --linearize || fail "the text sample was not linearized"
for fast in sample-fast pdfa1b-fast text-fast; do
  qpdf --check-linearization $fast.pdf > /dev/null || fail "$fast: $(qpdf --check-linearization $fast.pdf 2>&1)"
  pdfinfo $fast.pdf | grep -q "^Optimized: *yes$" || fail "pdfinfo does not see $fast.pdf as optimized"
done
pixels sample-fast.pdf fast
for page in 1 2; do cmp -s plain-$page.png fast-$page.png || fail "page $page of the linearized sample looks different"; done
"$copy" text.pdf missing/x.pdf --linearize > /dev/null 2>&1; [ $? -eq 4 ] || fail "an unwritable linearized target gives another status"
# An encrypted file stays encrypted under the same passwords, every string and stream again
# under its new number (AES with new vectors).
"$copy" rc4-128.pdf rc4-128-fast.pdf --linearize --password-file user.txt || fail "RC4 128 was not linearized"
"$write" aes-fast.pdf --linearize --encrypt aes --user-file user.txt --owner-file owner.txt || fail "AES was not written linearized"
for encrypted in rc4-128 aes; do
  qpdf --password=reader --check-linearization $encrypted-fast.pdf > /dev/null ||
    fail "$encrypted-fast: $(qpdf --password=reader --check-linearization $encrypted-fast.pdf 2>&1)"
  pdfinfo $encrypted-fast.pdf > /dev/null 2>&1 && fail "$encrypted-fast opens without its password"
  pdftoppm -upw reader -r 36 -png $encrypted-fast.pdf $encrypted-fast || fail "pdftoppm cannot draw $encrypted-fast"
  for page in 1 2; do cmp -s plain-$page.png $encrypted-fast-$page.png || fail "page $page of $encrypted-fast looks different"; done
done
"$copy" rc4-40.pdf x.pdf --linearize > /dev/null 2>&1; [ $? -eq 2 ] || fail "an encrypted file was linearized without its password"
[ -e x.pdf ] && fail "a refused linearization left a file"

# Bad arguments and targets: status 2 and 4, and nothing is left behind.
"$write" > /dev/null 2>&1; [ $? -eq 2 ] || fail "no arguments give another status"
"$write" x.pdf --encrypt 56 --user-file user.txt --owner-file owner.txt > /dev/null 2>&1; [ $? -eq 2 ] || fail "an unknown encryption is taken"
"$write" missing/x.pdf > /dev/null 2>&1; [ $? -eq 4 ] || fail "an unwritable target gives another status"
[ -e x.pdf ] && fail "a refused run left a file"
"$copy" rc4-40.pdf upd.pdf --update --password-file user.txt > /dev/null 2>&1; [ $? -eq 1 ] || fail "an encrypted file was updated"
[ -e upd.pdf ] && fail "a refused update left a file"
echo "pdfwrite checked"
