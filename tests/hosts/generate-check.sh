#!/bin/sh
# oxu-generate turns a three-page test-loader source into a package that independent tools
# accept, with each page's text beside it, and oxu-render draws its pages.
# Usage: generate-check.sh OXU-GENERATE OXU-RENDER SOURCE SCRATCH
set -eu
generate=$1 render=$2 source=$3 out=$4
for tool in xmllint gzip iconv pngcheck; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
rm -rf "$out"
"$generate" "$source" "$out"
xmllint --noout "$out/Index.xdl"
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
# Usage errors and sources that cannot be read fail with a reason and no package.
if "$generate" 2>/dev/null; then exit 1; fi
if "$generate" "$out/missing.oxt" "$out/none" 2>/dev/null; then exit 1; fi
printf 'oxt 1\n0x1001 nonsense\n' > "$out/broken.oxt"
if "$generate" "$out/broken.oxt" "$out/none" 2>"$out/broken.log"; then exit 1; fi
grep -q "line 2: 'nonsense' is no field" "$out/broken.log"
test ! -e "$out/none/Index.xdl"
echo "generated package checked"
