#!/usr/bin/env bash
# oxu-controls writes the gallery as a PNG that pngcheck accepts, and lists its windows.
set -euo pipefail
controls=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! command -v pngcheck >/dev/null; then
  echo "pngcheck (Debian package pngcheck) is missing" >&2
  exit 77
fi
"$controls" --png "$out/controls.png" > "$out/tree.txt"
pngcheck -q "$out/controls.png"
grep -q '^#32770 id=0 "Controls"' "$out/tree.txt"
grep -q 'COMBOBOX id=131' "$out/tree.txt"
# Bad arguments give the usage line and status 2; an unwritable picture status 1.
set +e
"$controls" --bogus 2> "$out/usage.txt"; [ $? -eq 2 ] && grep -q '^usage: oxu-controls' "$out/usage.txt" || exit 1
"$controls" --png /nonexistent/dir/x.png > /dev/null 2> "$out/error.txt"; [ $? -eq 1 ] && grep -q '/nonexistent/dir/x.png' "$out/error.txt" || exit 1
exit 0
