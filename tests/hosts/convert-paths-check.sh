#!/bin/sh
# oxu-convert's paths: sources appended by relative names are found (the converter works in a
# folder of its own once the document is started), output folders that do not exist yet are
# made, the package's own folder too, and a missing appended source is named with error 5.
# usage: convert-paths-check.sh OXU-CONVERT SOURCE.oxt WORKDIR
convert=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail() { echo "FAILED: $*" >&2; exit 1; }
cp "$source" a.oxt && cp "$source" b.oxt || fail "the sources cannot be copied"
"$convert" a.oxt single > single.log 2>&1 || fail "a.oxt alone: $(cat single.log)"
one=$(sed -n 's/^pages: //p' single.log)
[ "$one" -gt 0 ] 2>/dev/null || fail "no page count: $(cat single.log)"
"$convert" a.oxt out/a/b --multi b.oxt > multi.log 2>&1 || fail "a.oxt and b.oxt: $(cat multi.log)"
grep -q "^pages: $((one * 2))$" multi.log || fail "both sources' pages expected: $(cat multi.log)"
[ -f out/a/b/Index.xdl ] || fail "the missing output folder was not made"
"$convert" a.oxt other --output deep/er/p.csf > csf.log 2>&1 || fail "a package in a missing folder: $(cat csf.log)"
[ -s deep/er/p.csf ] || fail "the package's folder was not made"
"$convert" a.oxt gone --multi missing.oxt > missing.log 2>&1
[ $? -eq 5 ] && grep -q "missing.oxt: error 5" missing.log || fail "a missing appended source: $(cat missing.log)"
echo "oxu-convert paths checked"
