#!/bin/sh
# oxu-host registers and unregisters the test server in a scratch registry; an independent
# reader checks the hive file between the steps.
#   registration-check.sh OXU_HOST SERVER_LIBRARY READ_HIVE SCRATCH
set -eu
host=$1 server=$2 reader=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"
hive=$scratch/registry/HKEY_CLASSES_ROOT.reg
clsid='{5C837804-4A47-4AC3-BE12-3932A5C0047A}'
fail() { echo "FAIL: $*"; exit 1; }
# The system's interpreter: a user's version manager in front of it only slows each start.
python3=$(command -v /usr/bin/python3 || command -v python3)

"$host" --registry "$scratch/registry" --register "$server"
[ "$(stat -c %a "$hive")" = 600 ] || fail "the hive file is not mode 0600"
root='HKEY_CLASSES_ROOT'
got=$("$python3" "$reader" "$hive" "$root\\OxuTest.TestControl\\CurVer" "$root\\OxuTest.TestControl.1\\CLSID" \
  "$root\\CLSID\\$clsid\\ProgID" "$root\\CLSID\\$clsid\\InprocServer32" "$root\\CLSID\\$clsid\\InprocServer32|ThreadingModel")
expected=$(printf '%s\n' OxuTest.TestControl.1 "$clsid" OxuTest.TestControl.1 "$(realpath "$server")" Apartment)
[ "$got" = "$expected" ] || fail "the registration holds: $got"

printf 'create OxuTest.TestControl\ncall Add 2 3\n' > "$scratch/create.txt"
"$host" --registry "$scratch/registry" "$scratch/create.txt" > "$scratch/created.out" || fail "creation by the version-independent ProgID"
grep -qx 'result 5' "$scratch/created.out" || fail "the created control does not answer"

"$host" --registry "$scratch/registry" --unregister "$server"
left=$("$python3" "$reader" "$hive" --keys "HKEY_CLASSES_ROOT")
[ "$left" = "$(printf 'hkey_classes_root\nhkey_classes_root\\clsid')" ] || fail "unregistering left: $left"

printf 'create %s\n' "$clsid" > "$scratch/gone.txt"
if "$host" --registry "$scratch/registry" "$scratch/gone.txt" > "$scratch/gone.out"; then fail "creation after unregistering"; fi
grep -q 'REGDB_E_CLASSNOTREG' "$scratch/gone.out" || fail "the failure is not REGDB_E_CLASSNOTREG: $(cat "$scratch/gone.out")"
echo "registration checked"
