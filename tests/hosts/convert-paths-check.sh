#!/bin/sh
# oxu-convert's paths: sources appended by relative names are found (the converter works in a
# folder of its own once the document is started), a missing output folder is made when only its
# last level is missing and refused with error 2 naming it otherwise, and a missing appended
# source is named with error 5.
# usage: convert-paths-check.sh OXU-CONVERT SOURCE.oxt WORKDIR
convert=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAILED: $*" >&2; exit 1; }
cp "$source" a.oxt && cp "$source" b.oxt || fail "the sources cannot be copied"
"$convert" a.oxt single > single.log 2>&1 || fail "a.oxt alone: $(cat single.log)"
one=$(sed -n 's/^pages: //p' single.log)
[ "$one" -gt 0 ] 2>/dev/null || fail "no page count: $(cat single.log)"
"$convert" a.oxt out --multi b.oxt > multi.log 2>&1 || fail "a.oxt and b.oxt: $(cat multi.log)"
grep -q "^pages: $((one * 2))$" multi.log || fail "both sources' pages expected: $(cat multi.log)"
[ -f out/Index.xdl ] || fail "the new output folder was not made"
"$convert" a.oxt deep/er/pkg > deep.log 2>&1
[ $? -eq 2 ] && grep -q "deep/er/pkg: error 2" deep.log || fail "a missing output path: $(cat deep.log)"
[ -e deep ] && fail "a missing output path grew folders"
"$convert" a.oxt gone --multi missing.oxt > missing.log 2>&1
[ $? -eq 5 ] && grep -q "missing.oxt: error 5" missing.log || fail "a missing appended source: $(cat missing.log)"
echo "oxu-convert paths checked"
