#!/bin/sh
# oxu-host registers libOrlixClientX.so in a scratch registry; an independent reader of the hive
# file checks how the viewer control stands there, and unregistering removes it.
#   control-registration.sh OXU_HOST LIBRARY READ_HIVE SCRATCH
set -eu
host=$1 library=$2 reader=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"
hive=$scratch/registry/HKEY_CLASSES_ROOT.reg
fail() { echo "FAIL: $*"; exit 1; }
python3=$(command -v /usr/bin/python3 || command -v python3)
root='HKEY_CLASSES_ROOT'
clsid="$root\\CLSID\\{1C6F1E64-3B7A-4D2E-9E41-6A0C2F7B5D18}"

"$host" --registry "$scratch/registry" --register "$library" >/dev/null
got=$("$python3" "$reader" "$hive" "$root\\OrlixClientX.OrlixClientXView_1.1" \
  "$root\\OrlixClientX.OrlixClientXView_1\\CurVer" "$clsid" "$clsid\\ProgID" "$clsid\\VersionIndependentProgID" \
  "$clsid\\InprocServer32" "$clsid\\InprocServer32|ThreadingModel" "$clsid\\MiscStatus" "$clsid\\MiscStatus\\1" \
  "$clsid\\ToolboxBitmap32" "$clsid\\TypeLib" "$clsid\\Version" "$root\\OrlixClientX.OxBoolAnswer\\CLSID")
expected=$(printf '%s\n' 'OrlixClientXView_1 7.5 Class' OrlixClientX.OrlixClientXView_1.1 \
  'OrlixClientXView_1 7.5 Class' OrlixClientX.OrlixClientXView_1.1 OrlixClientX.OrlixClientXView_1 \
  "$(realpath "$library")" Apartment 0 131473 "$(realpath "$library"), 97" '{68EB4B7F-1F57-4A5E-B78D-40B049CD0AAF}' \
  2.0 '{8DD2CCD6-9024-49C9-9DF9-C6A768A4623C}')
[ "$got" = "$expected" ] || fail "the registration holds: $got"
keys=$("$python3" "$reader" "$hive" --keys "$clsid")
for key in Programmable Control Insertable; do
  printf '%s\n' "$keys" | grep -qixF "$clsid\\$key" || fail "the class has no $key key"
done

"$host" --registry "$scratch/registry" --unregister "$library" >/dev/null
left=$("$python3" "$reader" "$hive" --keys "$root" | grep -ic 'OrlixClientXView\|1C6F1E64' || true)
[ "$left" = 0 ] || fail "unregistering left $left keys of the control"
echo "registration checked"
