#!/bin/sh
# The viewer control keeps the user's settings between two runs of a host that hands it no
# parameter block: closing the control in the first run writes ViewerConfig.xml (which xmllint
# accepts) and Reasons.ini into $XDG_CONFIG_HOME/OXU/Orlix! Client 1/, nothing lands in the home
# folder itself, and the second run reads the reasons the first saved. A host whose parameters
# say persistusersettings=false leaves the files as they were. Then a settings folder that is a
# file: the host goes on with the defaults.
#   settings-check.sh OXU_HOST LIBRARY OXU_GENERATE DEMO_SOURCE SCRATCH
set -u
host=$1 library=$2 generate=$3 demo=$4 scratch=$5
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$scratch" && mkdir -p "$scratch/home"
cd "$scratch" || fail "no scratch folder"
"$generate" "$demo" demo >/dev/null || fail "generating the demo package"
"$host" --registry registry --register "$library" >/dev/null || fail "registering $library"
# run NAME: the host runs NAME.txt with a fresh home and settings folder of the check's own.
run() { HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" "$host" --registry registry "$1.txt" >"$1.out" 2>&1; }
open='create OrlixClientX.OrlixClientXView_1 640 480\nput Filename "demo/Index.xdl"\n'
settings="$scratch/config/OXU/Orlix! Client 1"

printf "$open"'put RedactionOption 2 "Privacy<|>Legal advice"\n' >first.txt
run first || { cat first.out; fail "the first run"; }
[ -f "$settings/ViewerConfig.xml" ] || fail "closing the control saved no $settings/ViewerConfig.xml"
if command -v xmllint >/dev/null 2>&1; then
  xmllint --noout "$settings/ViewerConfig.xml" || fail "xmllint refuses $settings/ViewerConfig.xml"
fi
iconv -f UTF-16 -t UTF-8 "$settings/Reasons.ini" | tr -d '\r' | grep -qx 'Reason0=Legal advice' ||
  fail "$settings/Reasons.ini does not hold the reasons"
[ -z "$(ls -A "$scratch/home")" ] || fail "the run wrote into the home folder: $(ls -A "$scratch/home")"

printf "$open"'call RedactionOption 2\n' >second.txt
run second || { cat second.out; fail "the second run"; }
grep -qx 'result "Legal advice<|>Privacy"' second.out || { cat second.out; fail "the second run read no saved reasons"; }

cp "$settings/ViewerConfig.xml" saved.xml
printf 'create OrlixClientX.OrlixClientXView_1 640 480\nput OrlixXParams "persistusersettings=false\\n"\nput RedactionOption 2 "Other"\n' >third.txt
run third || { cat third.out; fail "the run without persisted settings"; }
cmp -s saved.xml "$settings/ViewerConfig.xml" || fail "persistusersettings=false, yet the settings were saved"
iconv -f UTF-16 -t UTF-8 "$settings/Reasons.ini" | grep -q 'Other' && fail "persistusersettings=false, yet the reasons were saved"

rm -rf "$scratch/config" && mkdir -p "$scratch/config/OXU" && echo "a file" >"$settings"
printf "$open"'get TotalPages\n' >blocked.txt
run blocked || { cat blocked.out; fail "a settings folder that is a file stopped the host"; }
grep -q '^TotalPages = 3$' blocked.out || { cat blocked.out; fail "the document did not open"; }
[ "$(cat "$settings")" = "a file" ] || fail "the file in the settings folder's place was changed"
echo "settings checked"
