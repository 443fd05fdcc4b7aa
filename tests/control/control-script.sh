#!/bin/sh
# Runs one oxu-host script against the viewer control of libOrlixClientX.so, registered in a
# scratch registry, in a folder holding the demo package, containers sealed from it under an open
# password, a redaction password and a network password, and a file of a kind no loader reads,
# with what NAME.setup adds there when it exists; then compares what the host printed and runs
# NAME.check there when it exists. The two see the scripts' folder and oxu-generate as SCRIPTS
# and GENERATE. ControlInitialized carries an identifier drawn at random:
# it must lie from 32 to 126 and is compared as <32..126>; a new markup's GUID is compared as
# <guid> (two joined by "<|>" as <guid><|><guid>) and the time a changemark was made as <time>.
#   control-script.sh OXU_HOST LIBRARY OXU_GENERATE OXU_CSF DEMO_SOURCE SCRIPTS NAME SCRATCH
set -u
host=$1 library=$2 generate=$3 csf=$4 demo=$5 scripts=$6 name=$7 scratch=$8
fail() { echo "FAIL: $*"; exit 1; }
run=$scratch/run
rm -rf "$scratch" && mkdir -p "$run"
cp "$scripts/$name.txt" "$run/" && cp "$scripts"/*.bag "$run/" 2>/dev/null
"$generate" "$demo" "$run/demo" >/dev/null || fail "generating the demo package"
# seal NAME SECURITY_ELEMENT [NETWORK_PASSWORD] [--unredacted]
seal() {
  printf '<CSFSecurity>%s</CSFSecurity>\n' "$2" >"$scratch/$1.xml"
  extra=
  [ "${4:-}" = --unredacted ] && extra="--unredacted $run/demo/Index.xdl"
  printf '%s\n' "${3:-}" | XDG_STATE_HOME="$scratch/state" "$csf" seal "$run/demo/Index.xdl" "$scratch/$1.xml" \
    "$run/$1.csf" $extra >/dev/null || fail "sealing $1.csf"
}
seal locked '<Password enable="true" string="Pa55-word"/>'
seal redacted '<RedactionPassword enable="true" string="Un-Redact-9"/>' '' --unredacted
seal network '<NetworkPassword enable="true"/>' Corp-Net-7
printf 'not a document\n' >"$run/notes.qqq"
"$host" --registry "$scratch/registry" --register "$library" >/dev/null || fail "registering $library"
cd "$run"
export SCRIPTS="$scripts" GENERATE="$generate"
if [ -f "$scripts/$name.setup" ]; then sh "$scripts/$name.setup" || fail "$name.setup"; fi
XDG_STATE_HOME="$scratch/state" "$host" --registry "$scratch/registry" "$name.txt" >"$scratch/printed.txt" \
  2>"$scratch/errors.txt"
status=$?
sed -E -e 's/^(event ControlInitialized eventID=)(3[2-9]|[4-9][0-9]|1[01][0-9]|12[0-6])$/\1<32..126>/' \
  -e 's/(ID=")[0-9A-F]{32}<\|>[0-9A-F]{32}"/\1<guid><|><guid>"/' \
  -e 's/((MarkupID|Guid|ID)=")[0-9A-F]{32}"/\1<guid>"/' -e 's/( Time=)[1-9][0-9]*/\1<time>/' \
  "$scratch/printed.txt" >"$scratch/output.txt"
diff -u "$scripts/$name.expected" "$scratch/output.txt" || fail "output differs"
[ "$status" = 0 ] || { cat "$scratch/errors.txt"; fail "exit status $status"; }
if [ -f "$scripts/$name.check" ]; then sh "$scripts/$name.check" || fail "$name.check"; fi
echo "script checked"
