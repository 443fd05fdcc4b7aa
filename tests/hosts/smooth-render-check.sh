#!/bin/sh
# oxu-render --smooth on a page: a valid PNG (pngcheck) whose edges blend. The blending is seen
# through netpbm: the anti-aliased drawing holds several times the distinct colours of the same
# page drawn by the screen renderer. Exit 77 (skipped) without the checkers.
# usage: smooth-render-check.sh OXU_RENDER PAGE OUT_DIR
set -e
render=$1
page=$2
out=$3
for tool in pngcheck pngtopnm ppmhist; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
mkdir -p "$out"
"$render" "$page" -o "$out/screen.png"
"$render" "$page" --smooth -o "$out/smooth.png"
pngcheck -q "$out/smooth.png"
screen=$(pngtopnm "$out/screen.png" | ppmhist -noheader | wc -l)
smooth=$(pngtopnm "$out/smooth.png" | ppmhist -noheader | wc -l)
echo "distinct colours: screen $screen, smooth $smooth"
[ "$smooth" -ge $((screen * 4)) ]
