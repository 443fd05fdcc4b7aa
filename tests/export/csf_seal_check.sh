#!/bin/sh
# Seals the fixture package with oxu-csf and checks the container with tools of its own:
# grep finds no password text in it (narrow or UTF-16), oxu-csf info tells the rights (with the
# passwords read from standard input; a password file it cannot read is named and refused), and
# Python's cryptography decrypts a page from the documented layout to the very bytes sealed.
# usage: csf_seal_check.sh OXU-CSF PACKAGE-FOLDER DECRYPT-SCRIPT
set -eu
csf=$1 package=$2 decrypt=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
password=Fixture-Pa55word network=Corp-Net-Fixture

printf '%s\n' "$network" | "$csf" seal "$package/Index.xdl" "$package/security.xml" "$work/out.csf"
test -f "$package/Page0.zdl"  # the host leaves the package where it was

for secret in "$password" "$network"; do
  wide=$(printf '%s' "$secret" | sed 's/./&\\x00/g')
  if grep -a -q -e "$secret" "$work/out.csf" || grep -a -q -P "$wide" "$work/out.csf"; then
    echo "password text found in the container"; exit 1
  fi
done

status=0
"$csf" info "$work/out.csf" </dev/null >/dev/null || status=$?
test "$status" -eq 1  # the open password is needed
# Both passwords as lines of standard input: the open password's first, then the network one.
printf '%s\n%s\n' "$password" "$network" | "$csf" info "$work/out.csf" --password-file - >"$work/info.txt"
grep -q '^Rights: 0x5FBF ' "$work/info.txt"
grep -q '^Entry: kind 1, 107 bytes, Page0.zdl$' "$work/info.txt"
grep -q '^Entry: kind 0, [0-9]* bytes, isobanners.xml$' "$work/info.txt"
status=0
"$csf" info "$work/out.csf" --password-file "$work/none.pw" </dev/null 2>"$work/err" || status=$?
test "$status" -eq 66
grep -q "cannot read the password: $work/none.pw: No such file or directory" "$work/err"

# A container followed by 2.5 GB of zeros (a sparse file) is refused as damaged, naming the file,
# in 1 GB of address space: it is read a range at a time, never whole. A sanitized host reserves
# terabytes of address space for its shadow memory, so there the bound is left to the normal run.
cp "$work/out.csf" "$work/long.csf"
truncate -s 2500M "$work/long.csf"
status=0
space=1000000
if [ -n "${ASAN_OPTIONS:-}" ]; then space=unlimited; fi
(ulimit -v "$space"; exec "$csf" info "$work/long.csf") </dev/null >/dev/null 2>"$work/err" || status=$?
test "$status" -eq 3
grep -q "^oxu-csf: $work/long.csf: " "$work/err"

if ! python3 -c 'import cryptography' 2>/dev/null; then
  echo "python3-cryptography is not installed"; exit 77
fi
python3 "$decrypt" "$work/out.csf" Page0.zdl "$password" "$network" >"$work/Page0.zdl"
cmp "$work/Page0.zdl" "$package/Page0.zdl"
