#!/bin/sh
# oxu-host registers libOrlixClientX.so in a scratch registry; an independent reader checks how
# the answer classes stand in the hive file, and unregistering removes them.
#   answer-registration.sh OXU_HOST SERVER_LIBRARY READ_HIVE SCRATCH
set -eu
host=$1 server=$2 reader=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch"
hive=$scratch/registry/HKEY_CLASSES_ROOT.reg
fail() { echo "FAIL: $*"; exit 1; }
python3=$(command -v /usr/bin/python3 || command -v python3)
root='HKEY_CLASSES_ROOT'
clsid="$root\\CLSID\\{25C16CBB-BF2C-4741-96EB-2B0FF73BB6ED}"

"$host" --registry "$scratch/registry" --register "$server" > /dev/null
got=$("$python3" "$reader" "$hive" "$root\\OrlixClientX.OxStringAnswer.1" "$root\\OrlixClientX.OxStringAnswer\\CurVer" \
  "$root\\OrlixClientX.OxBoolAnswer\\CLSID" "$root\\OrlixClientX.OxRealAnswer.1\\CLSID" "$clsid" "$clsid\\ProgID" \
  "$clsid\\VersionIndependentProgID" "$clsid\\InprocServer32" "$clsid\\InprocServer32|ThreadingModel" "$clsid|AppID" \
  "$clsid\\TypeLib")
expected=$(printf '%s\n' 'OxStringAnswer Class' OrlixClientX.OxStringAnswer.1 '{8DD2CCD6-9024-49C9-9DF9-C6A768A4623C}' \
  '{51EEAFD9-234D-4378-87E7-8C2471ED6402}' 'OxStringAnswer Class' OrlixClientX.OxStringAnswer.1 \
  OrlixClientX.OxStringAnswer "$(realpath "$server")" Both '{3A595FD9-BEDC-4025-AD23-55CA840859C8}' \
  '{68EB4B7F-1F57-4A5E-B78D-40B049CD0AAF}')
[ "$got" = "$expected" ] || fail "the registration holds: $got"
"$python3" "$reader" "$hive" --keys "$clsid" | grep -qixF "$clsid\\programmable" || fail "the class is not programmable"

"$host" --registry "$scratch/registry" --unregister "$server" > /dev/null
left=$("$python3" "$reader" "$hive" --keys "$root" | grep -ic answer || true)
[ "$left" = 0 ] || fail "unregistering left $left answer keys"
echo "registration checked"
