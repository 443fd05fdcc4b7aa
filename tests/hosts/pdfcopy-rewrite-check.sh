#!/bin/sh
# oxu-pdfcopy --rewrite on pages ps2pdf writes (paths, dashes, clips, escaped text, a JPEG, a
# Flate and a CCITT image, two pages): every page's content is written anew, and qpdf, pdfinfo, pdftotext,
# pdfimages and pdftoppm find the same file as before: same pages, text, images and pixels; the
# engine's own renderer draws both alike; inline images are written back.
# usage: pdfcopy-rewrite-check.sh OXU-PDFCOPY FOLDER
copy=$1
out=$2
for tool in qpdf ps2pdf gs pdfinfo pdftotext pdfimages pdftoppm; do
  command -v $tool >/dev/null 2>&1 || { echo "$tool is missing"; exit 77; }
done
mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() { echo "pdfcopy rewrite: $1"; exit 1; }

cat > page.ps <<'PS'
%!PS
<< /PageSize [612 792] >> setpagedevice
0.2 0.6 0.3 setrgbcolor 20 20 moveto 80 420 lineto 350 30 lineto closepath fill
0 0 0.8 setrgbcolor 6 setlinewidth 1 setlinecap 1 setlinejoin 30 600 moveto 160 740 300 560 470 730 curveto stroke
3 setlinewidth [6 3] 0 setdash 10 530 moveto 590 530 lineto stroke [] 0 setdash
gsave 300 400 60 0 360 arc clip 1 0 0 0 setcmykcolor 0 0 612 792 rectfill grestore
/Times-Roman findfont 20 scalefont setfont 0 setgray 50 700 moveto (Rewritten \(text\) \\ here) show
/img 48 32 mul 3 mul string def 0 1 31 { /y exch def 0 1 47 { /x exch def img y 48 mul x add 3 mul
2 copy x 5 mul put 2 copy 1 add y 8 mul put 2 add x y add 3 mul 255 and put } for } for
gsave 400 100 translate 150 100 scale 48 32 8 [48 0 0 -32 0 32] { img } false 3 colorimage grestore
showpage
/bits 256 192 mul 8 idiv string def 0 1 bits length 1 sub { /i exch def bits i i 128 idiv i add 2 mod 0 eq { 240 } { 15 } ifelse put } for
gsave 100 300 translate 256 192 scale 256 192 1 [256 0 0 -192 0 192] { bits } image grestore
/ramp 64 string def 0 1 63 { ramp exch dup 4 mul put } for
gsave 400 500 translate 128 128 scale 64 64 8 [64 0 0 -64 0 64] { ramp } image grestore
/Helvetica findfont 30 scalefont setfont 100 100 moveto (Second page) show
showpage
PS
ps2pdf -dAutoFilterColorImages=false -dColorImageFilter=/DCTEncode -dAutoFilterGrayImages=false \
  -dGrayImageFilter=/FlateEncode -dMonoImageFilter=/CCITTFaxEncode page.ps page.pdf ||
  fail "ps2pdf cannot write the fixture"
"$copy" page.pdf rewritten.pdf --rewrite || fail "the rewrite failed"
qpdf --check rewritten.pdf > /dev/null || fail "qpdf --check refuses the rewritten file"
pdfinfo rewritten.pdf | grep -q "^Pages: *2$" || fail "the page count changed"
pdfinfo rewritten.pdf | grep -q "^Page size: *612 x 792 pts" || fail "the page size changed"
pdftotext page.pdf before.txt && pdftotext rewritten.pdf after.txt || fail "pdftotext failed"
cmp -s before.txt after.txt || fail "the text differs: $(cat after.txt)"
pdfimages -list rewritten.pdf | awk 'NR > 2 { print $9 }' | sort > encodings
[ "$(cat encodings | tr '\n' ' ')" = "ccitt image jpeg " ] || fail "images are not kept: $(cat encodings)"
for page in 1 2; do
  pdftoppm -r 72 -f $page -l $page -gray -singlefile page.pdf before && pdftoppm -r 72 -f $page -l $page -gray -singlefile rewritten.pdf after ||
    fail "pdftoppm failed"
  cmp -s before.pgm after.pgm || fail "page $page looks different"
done
# The engine's own pictures of the two files agree as closely (the content writer rounds
# coordinates to three decimals).
render="$(dirname "$copy")/oxu-pdfrender"
if command -v compare >/dev/null 2>&1; then
  for page in 1 2; do
    "$render" page.pdf --page $page --dpi 72 -o before.png 2>/dev/null && "$render" rewritten.pdf --page $page --dpi 72 -o after.png 2>/dev/null ||
      fail "oxu-pdfrender cannot draw page $page"
    psnr=$(compare -metric PSNR before.png after.png null: 2>&1)
    [ "$psnr" = inf ] || awk -v p="$psnr" 'BEGIN { exit !(p >= 40) }' || fail "oxu-pdfrender's page $page differs (PSNR $psnr)"
  done
fi
# A page taller than a letter page and without a crop box keeps its top (its media box clips it).
printf '%%!PS\n<< /PageSize [595 842] >> setpagedevice\n0 0 1 setrgbcolor 100 800 300 30 rectfill showpage\n' > a4.ps
ps2pdf a4.ps a4.pdf || fail "ps2pdf cannot write the A4 page"
"$copy" a4.pdf a4-out.pdf --rewrite || fail "the A4 rewrite failed"
pdftoppm -r 36 -gray -singlefile a4.pdf before && pdftoppm -r 36 -gray -singlefile a4-out.pdf after || fail "pdftoppm failed"
cmp -s before.pgm after.pgm || fail "the A4 page lost its top"
# Inline images, as ps2pdf and gs's pdfwrite write small ones (a stencil, a 2 x 2 colour image),
# are written back: qpdf finds the file sound and pdftoppm draws the same pixels.
printf '%%!PS\ngsave 10 10 translate 64 48 scale 8 6 1 [8 0 0 -6 0 6] {<f00ff00ff00f>} image grestore showpage\n' > inline.ps
ps2pdf inline.ps inline.pdf || fail "ps2pdf cannot write the inline image"
printf '%%!PS\n<< /PageSize [100 100] >> setpagedevice\ngsave 10 10 translate 80 80 scale 2 2 8 [2 0 0 -2 0 2] {<ff000000ff000000ffffff00>} false 3 colorimage grestore showpage\n' > colour.ps
gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sOutputFile=colour.pdf colour.ps || fail "gs cannot write the colour image"
for file in inline colour; do
  qpdf --qdf --object-streams=disable $file.pdf - | grep -a -q '^BI' || fail "$file.pdf holds no inline image"
  "$copy" $file.pdf $file-out.pdf --rewrite || fail "the rewrite of $file.pdf failed"
  qpdf --check $file-out.pdf > /dev/null || fail "qpdf --check refuses $file-out.pdf"
  pdftoppm -r 72 -singlefile $file.pdf before && pdftoppm -r 72 -singlefile $file-out.pdf after || fail "pdftoppm failed"
  cmp -s before.ppm after.ppm || fail "$file.pdf looks different once rewritten"
done
# Content the interpreter cannot read ends the rewrite with status 1 and leaves no file.
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >>\nendobj\n4 0 obj\n<< /Length 12 >>\nstream\n0 0 m <<<<< f\nendstream\nendobj\ntrailer\n<< /Size 5 /Root 1 0 R >>\n%%%%EOF\n' > bad.pdf
"$copy" bad.pdf bad-out.pdf --rewrite > /dev/null 2>&1
status=$?
[ $status -eq 1 ] && [ ! -e bad-out.pdf ] || fail "bad.pdf gives status $status"
echo "pdfcopy rewrite checked"
