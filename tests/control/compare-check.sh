#!/bin/sh
# Runs scripts/compare.txt through oxu-host against the viewer control of libOrlixClientX.so, in
# a folder holding the demo package and the packages of the two line drawings compared, checks
# what the host printed, and has compare_pictures.py check the pictures the script wrote.
#   compare-check.sh OXU_HOST LIBRARY OXU_GENERATE DEMO_SOURCE FIXTURES SCRIPTS SCRATCH
set -u
host=$1 library=$2 generate=$3 demo=$4 fixtures=$5 scripts=$6 scratch=$7
fail() { echo "FAIL: $*"; exit 1; }
run=$scratch/run
rm -rf "$scratch" && mkdir -p "$run"
"$generate" "$demo" "$run/demo" >/dev/null || fail "generating the demo package"
for name in compare-lines compare-lines-revised; do
  "$generate" "$fixtures/$name.oxt" "$run/${name#compare-}" >/dev/null || fail "generating $name"
done
"$host" --registry "$scratch/registry" --register "$library" >/dev/null || fail "registering $library"
cd "$run"
XDG_STATE_HOME="$scratch/state" "$host" --registry "$scratch/registry" "$scripts/compare.txt" >"$scratch/printed.txt" \
  2>"$scratch/errors.txt"
status=$?
sed -E 's/^(event ControlInitialized eventID=)(3[2-9]|[4-9][0-9]|1[01][0-9]|12[0-6])$/\1<32..126>/' \
  "$scratch/printed.txt" >"$scratch/output.txt"
diff -u "$scripts/compare.expected" "$scratch/output.txt" || fail "output differs"
[ "$status" = 0 ] || { cat "$scratch/errors.txt"; fail "exit status $status"; }
python3 "$(dirname "$0")/compare_pictures.py" "$run"
