#!/usr/bin/env bash
# The demonstration: builds a sample document of three pages through the page insert path,
# writes them as page files and draws each with the screen renderer to PNG (oxu-render).
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/demo"
"$BUILD_DIR/bin/oxu-demo" "$OUT"
for page in "$OUT"/page-*.zdl; do
  png="${page%.zdl}.png"
  "$BUILD_DIR/bin/oxu-render" "$page" -o "$png" --dpi 96
  if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$png" && echo "  pngcheck: $png is a valid PNG"; fi
done
echo "The rendered pages are in $(cd "$OUT" && pwd)."
