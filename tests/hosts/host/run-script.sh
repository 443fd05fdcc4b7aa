#!/bin/sh
# Runs an oxu-host script against the test server registered in a scratch registry and
# compares what it prints with the expected output and exit status.
# The script runs in a copy of its folder; a NAME.check beside it, when there is one, then checks
# what the script wrote there.
#   run-script.sh OXU_HOST SERVER_LIBRARY SCRIPT EXPECTED_OUTPUT EXPECTED_STATUS SCRATCH [OPTION...]
set -u
host=$1 server=$2 script=$3 expected=$4 status=$5 scratch=$6
shift 6
rm -rf "$scratch" && mkdir -p "$scratch/run"
"$host" --registry "$scratch/registry" --register "$server" > /dev/null || { echo "FAIL: registering"; exit 1; }
cp -r "$(dirname "$script")"/. "$scratch/run"
cd "$scratch/run"
"$host" --registry "$scratch/registry" "$@" "$(basename "$script")" > "$scratch/output.txt" 2> "$scratch/errors.txt"
got=$?
if ! diff -u "$expected" "$scratch/output.txt"; then echo "FAIL: output differs"; exit 1; fi
if [ "$got" != "$status" ]; then echo "FAIL: exit status $got, not $status"; cat "$scratch/errors.txt"; exit 1; fi
check=${script%.txt}.check
if [ -f "$check" ] && ! sh "$check"; then echo "FAIL: $(basename "$check")"; exit 1; fi
echo "script checked"
