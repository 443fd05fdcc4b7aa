#!/bin/sh
# Seals a redacted package with its original as the unredacted view and checks the container with
# tools of its own: no password text in it; without the redaction password oxu-render draws the
# redacted page exactly as the redacted package draws, a wrong one is refused with result 6, the
# right one draws the original; Python's cryptography finds none of the redacted words in any
# entry under the main key, and opens the unredacted entries only with the key derived from the
# redaction password.
# usage: csf_redaction_check.sh OXU-CSF OXU-RENDER FIXTURE-FOLDER DECRYPT-FOLDER SCAN-SCRIPT
set -eu
csf=$1 render=$2 fixture=$3 decrypt=$4 scan=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
password=Open-Fixture-1 redaction=Redact-Fixture-2
printf '%s\n' "$password" >"$work/open.pw"
printf '%s\n' "$redaction" >"$work/redaction.pw"

# A redaction password is never dropped, nor the original sealed without one.
if "$csf" seal "$fixture/redacted/Index.xdl" "$fixture/security.xml" "$work/none.csf" 2>"$work/err"; then
  echo "sealed without the unredacted package"; exit 1
fi
grep -q -- "--unredacted" "$work/err"
test ! -e "$work/none.csf"

"$csf" seal "$fixture/redacted/Index.xdl" "$fixture/security.xml" "$work/out.csf" \
  --unredacted "$fixture/original/Index.xdl" </dev/null
for secret in "$password" "$redaction"; do
  wide=$(printf '%s' "$secret" | sed 's/./&\\x00/g')
  if grep -a -q -e "$secret" "$work/out.csf" || grep -a -q -P "$wide" "$work/out.csf"; then
    echo "password text found in the container"; exit 1
  fi
done
"$csf" info "$work/out.csf" --password-file "$work/open.pw" </dev/null | grep -q '^Unredacted view: locked'

"$render" "$fixture/redacted/Index.xdl" -o "$work/redacted.png" >/dev/null
"$render" "$fixture/original/Index.xdl" -o "$work/original.png" >/dev/null
if cmp -s "$work/redacted.png" "$work/original.png"; then
  echo "the redaction changed nothing that shows"; exit 1
fi
"$render" "$work/out.csf" --password-file "$work/open.pw" -o "$work/view.png" >/dev/null
cmp "$work/view.png" "$work/redacted.png"
status=0
echo Wrong | "$render" "$work/out.csf" --password-file "$work/open.pw" --redaction-password-file - \
  -o "$work/wrong.png" 2>"$work/err" >/dev/null || status=$?
test "$status" -eq 1
grep -q "out.csf: wrong redaction password$" "$work/err"
"$render" "$work/out.csf" --password-file "$work/open.pw" --redaction-password-file "$work/redaction.pw" -o "$work/unredacted.png" >/dev/null
cmp "$work/unredacted.png" "$work/original.png"
status=0
"$render" "$work/out.csf" --password-file "$work/missing.pw" -o "$work/none.png" 2>"$work/err" >/dev/null || status=$?
test "$status" -eq 1
grep -q "cannot read the password: $work/missing.pw: No such file or directory" "$work/err"

if ! python3 -c 'import cryptography' 2>/dev/null; then
  echo "python3-cryptography is not installed"; exit 77
fi
python3 "$scan" "$decrypt" "$work/out.csf" "$password" "Jane Roe" "4417"
python3 "$decrypt/decrypt_entry.py" "$work/out.csf" unredacted_Page0.zdl "$password" "" "$redaction" >"$work/page.zdl"
cmp "$work/page.zdl" "$fixture/original/Page0.zdl"
for key in "" Wrong; do
  if python3 "$decrypt/decrypt_entry.py" "$work/out.csf" unredacted_Page0.zdl "$password" "" "$key" \
       >/dev/null 2>&1; then
    echo "the unredacted page opened without the redaction password"; exit 1
  fi
done
