#!/usr/bin/env bash
# The demonstration: builds a sample document of three pages through the page insert path,
# writes it as a package (Index.xdl, page files, text index) and draws each page of the package
# with the screen renderer to PNG (oxu-render).
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
"$BUILD_DIR/bin/oxu-demo" "$OUT"
if command -v xmllint >/dev/null 2>&1; then xmllint --noout "$OUT/Index.xdl" && echo "  xmllint: $OUT/Index.xdl is well-formed XML"; fi
for page in 1 2 3; do
  png="$OUT/page-$page.png"
  "$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page "$page" -o "$png" --dpi 96
  if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$png" && echo "  pngcheck: $png is a valid PNG"; fi
done
echo "The package and the rendered pages are in $(cd "$OUT" && pwd)."
