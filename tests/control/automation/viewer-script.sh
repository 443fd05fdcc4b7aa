#!/bin/sh
# Makes the files the viewer scripts open (the demo package, and containers sealed from it with
# an open password, a redaction password and a network password), then runs one script through
# run-script.sh against the viewer control's stand-in.
#   viewer-script.sh OXU_HOST SERVER OXU_GENERATE OXU_CSF DEMO_SOURCE SCRIPTS NAME STATUS SCRATCH RUN_SCRIPT
set -u
host=$1 server=$2 generate=$3 csf=$4 demo=$5 scripts=$6 name=$7 status=$8 scratch=$9 run=${10}
in=$scratch/in
rm -rf "$scratch" && mkdir -p "$in"
cp "$scripts/$name.txt" "$in/" && cp "$scripts"/*.bag "$in/" 2>/dev/null
"$generate" "$demo" "$in/demo" > /dev/null || { echo "FAIL: generating the demo package"; exit 1; }
# seal NAME SECURITY_ELEMENT [NETWORK_PASSWORD] [--unredacted]
seal() {
  printf '<CSFSecurity>%s</CSFSecurity>\n' "$2" > "$scratch/$1.xml"
  extra=
  [ "${4:-}" = --unredacted ] && extra="--unredacted $in/demo/Index.xdl"
  printf '%s\n' "${3:-}" | XDG_STATE_HOME="$scratch/state" "$csf" seal "$in/demo/Index.xdl" "$scratch/$1.xml" \
    "$in/$1.csf" $extra > /dev/null || { echo "FAIL: sealing $1"; exit 1; }
}
seal locked '<Password enable="true" string="Pa55-word"/>'
seal redacted '<RedactionPassword enable="true" string="Un-Redact-9"/>' '' --unredacted
seal network '<NetworkPassword enable="true"/>' Corp-Net-7
exec sh "$run" "$host" "$server" "$in/$name.txt" "$scripts/$name.expected" "$status" "$scratch/run"
