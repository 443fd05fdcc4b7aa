#!/bin/sh
# oxu-open opens a package as the viewer control does, and for a sealed one it cannot open
# prints the error dialog the user would see and writes its picture, which pngcheck accepts.
# Usage: open-check.sh OXU-OPEN OXU-GENERATE OXU-CSF SOURCE SCRATCH
set -eu
open=$1 generate=$2 csf=$3 source=$4 out=$5
command -v pngcheck >/dev/null 2>&1 || { echo "skipped: pngcheck is missing"; exit 77; }
rm -rf "$out"
mkdir -p "$out"
"$generate" "$source" "$out/package" >/dev/null
"$open" "$out/package/Index.xdl" >"$out/opened.txt"
grep -q '^opened: .*Index.xdl, 3 pages (xdl)$' "$out/opened.txt"

printf '<CSFSecurity><Password enable="true" string="Check-Pa55word"/></CSFSecurity>\n' >"$out/security.xml"
XDG_STATE_HOME="$out/state" "$csf" seal "$out/package/Index.xdl" "$out/security.xml" "$out/sealed.csf" </dev/null
status=0
"$open" "$out/sealed.csf" --dialogs "$out" >"$out/sealed.txt" || status=$?
test "$status" -eq 1
grep -q '^not opened: .*sealed.csf (control error 101)$' "$out/sealed.txt"
grep -q '^dialog 1: Secured by Kestrolin$' "$out/sealed.txt"
grep -q '^  | Invalid password$' "$out/sealed.txt"
pngcheck -q "$out/error-1.png"

status=0
"$open" "$out/missing.xdl" >"$out/missing.txt" || status=$?
test "$status" -eq 1
grep -q '^  | Invalid file.$' "$out/missing.txt"
status=0
"$open" 2>/dev/null || status=$?
test "$status" -eq 2
echo "oxu-open checked"
