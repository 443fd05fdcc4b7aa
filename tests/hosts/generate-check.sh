#!/bin/sh
# oxu-generate turns a three-page test-loader source into a package that independent tools
# accept, with each page's text, its page sizes and thumbnails beside it; one page publishes
# alone; further sources append; oxu-render draws the package's pages and the source's own.
# Usage: generate-check.sh OXU-GENERATE OXU-RENDER SOURCE SCRATCH
set -eu
generate=$1 render=$2 source=$3 out=$4
for tool in xmllint gzip iconv pngcheck djpeg; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"
umask 022
"$generate" "$source" "$out" --thumbnails 2 --thumbnail-size 80 --page-sizes --title "Three pages"
test -z "$(find "$out" -type d ! -perm 755)"
test -z "$(find "$out" -type f ! -perm 644)"
if [ "$(id -u)" = 0 ] && command -v runuser >/dev/null 2>&1 && runuser -u nobody -- test -x "$(dirname "$out")"; then
  runuser -u nobody -- cat "$out/Index.xdl" "$out/Page0.zdl" >/dev/null
fi
xmllint --noout "$out/Index.xdl"
grep -q '<Title>Three pages</Title>' "$out/Index.xdl"
test "$(cat "$out/PageSizes.txt")" = "$(printf '1 8.50 11.00\n2 8.50 11.00\n3 8.50 11.00')"
# Thumbnails are JPEG files of the thumbnail size (the longer side).
for n in 1 2 3; do test "$(djpeg -pnm "$out/ThumbNail_$n.jpg" | sed -n 2p)" = "61 80"; done
grep -q 'Bookmark.*Second page\|Second page' "$out/Index.xdl"
for n in 0 1 2; do gzip -t "$out/Page$n.zdl"; done
test -s "$out/Text.idx"
test "$(iconv -f UTF-16LE -t UTF-8 "$out/page0.txt")" = "First one "
test "$(iconv -f UTF-16LE -t UTF-8 "$out/page2.txt")" = "Third three "
for page in 1 2 3; do
  "$render" "$out/Index.xdl" --page "$page" -o "$out/page-$page.png" --dpi 24
  pngcheck -q "$out/page-$page.png"
done
# A view fits what the page shows from its first drawing on, text included (text is laid out
# by its first drawing): a view drawn once and one drawn again with the magnifier open agree.
first=$("$render" "$out/Index.xdl" --page 1 --view 400x300 -o "$out/view.png" | sed 's/.*page from/page from/')
again=$("$render" "$out/Index.xdl" --page 1 --view 400x300 --magnifier -o "$out/view.jpg" | sed 's/.*page from/page from/')
test "$first" = "$again"
# The source drawn directly, through its loader.
"$render" "$source" --page 2 -o "$out/source-2.png" --dpi 24
pngcheck -q "$out/source-2.png"
# One page published alone: its page file and an index that delivers it.
"$generate" "$source" "$out/single" --single-page 2 --plain >/dev/null
test -f "$out/single/Page1.dl" && test ! -e "$out/single/Page0.dl"
grep -q '<SinglePageXDL>1</SinglePageXDL>' "$out/single/Index.xdl"
xmllint --noout "$out/single/Index.xdl"
# Appended sources: three pages, a blank one, three more.
"$generate" "$source" "$out/joined" --append "$source" --even | grep -q "7 pages"
if "$generate" "$source" "$out/none" --single-page 4 2>"$out/page.log"; then exit 1; fi
grep -q "has 3 pages, not 4" "$out/page.log"
if "$generate" "$source" "$out/none" --append "$out/missing.oxt" 2>"$out/append.log"; then exit 1; fi
grep -q "missing.oxt: no such file" "$out/append.log"
if "$generate" "$source" "$out/none" --thumbnails 3 2>/dev/null; then exit 1; fi
# Usage errors and sources that cannot be read fail with a reason and no package.
if "$generate" 2>/dev/null; then exit 1; fi
if "$generate" "$out/missing.oxt" "$out/none" 2>/dev/null; then exit 1; fi
printf 'oxt 1\n0x1001 nonsense\n' > "$out/broken.oxt"
if "$generate" "$out/broken.oxt" "$out/none" 2>"$out/broken.log"; then exit 1; fi
grep -q "line 2: 'nonsense' is no field" "$out/broken.log"
test ! -e "$out/none/Index.xdl"
echo "generated package checked"
