#!/bin/sh
# oxu-reasons: reasons written in the order given (an empty one kept), read back alike by the
# host and by python3's configparser (the file is UTF-16 with its mark); a missing folder and a
# binary file end with status 1 and a line naming the file; no folder is a usage error (2).
# usage: reasons-check.sh OXU-REASONS FOLDER
tool=$1
out=$2
command -v python3 >/dev/null 2>&1 || { echo "python3 is missing"; exit 77; }
rm -rf "$out" && mkdir -p "$out" || exit 1
fail() { echo "reasons: $1"; exit 1; }

"$tool" "$out" "Privacy" "" "Legal = advice" "Caf$(printf '\303\251')" > "$out/printed.txt" || fail "the reasons were not written"
printf 'Privacy\n\nLegal = advice\nCaf\303\251\n' | cmp -s - "$out/printed.txt" || fail "the host read back $(cat "$out/printed.txt")"
python3 - "$out/Reasons.ini" > "$out/python.txt" <<'PY' || fail "configparser cannot read the file"
import configparser, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding='utf-16')
r = c['Redactions']
i = 0
while r.get('Reason%d' % i):
    v = r['Reason%d' % i]
    sys.stdout.buffer.write(('' if v == '<blank>' else v).encode('utf-8') + b'\n')
    i += 1
PY
cmp -s "$out/printed.txt" "$out/python.txt" || fail "configparser read $(cat "$out/python.txt")"

"$tool" "$out/missing" 2> "$out/missing.txt"; [ $? = 1 ] || fail "a missing folder does not end with 1"
grep -q "$out/missing: no such folder" "$out/missing.txt" || fail "the missing folder is not named"
printf 'x\000y' > "$out/Reasons.ini"
"$tool" "$out" 2> "$out/binary.txt"; [ $? = 1 ] || fail "a binary file does not end with 1"
grep -q "Reasons.ini.*binary data" "$out/binary.txt" || fail "the binary file is not named: $(cat "$out/binary.txt")"
[ -f "$out/Reasons.ini.unreadable" ] || fail "the binary file was not kept aside"
"$tool" 2>/dev/null; [ $? = 2 ] || fail "no folder is not a usage error"
echo "reasons checked"
