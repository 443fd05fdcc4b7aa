#!/bin/sh
# A package cannot pull a file from outside its folder into a container: with an entry that is
# a symbolic link to another file, oxu-csf refuses to seal; with the entry a regular file, every
# entry of the container, decrypted by Python's cryptography from the documented layout, is
# byte for byte the file of that name in the package folder.
# usage: csf_outside_files_check.sh OXU-CSF PACKAGE-FOLDER DECRYPT-SCRIPT
set -eu
csf=$1 package=$2 decrypt=$3
if ! python3 -c 'import cryptography' 2>/dev/null; then
  echo "python3-cryptography is not installed"; exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_STATE_HOME="$work/state"
mkdir "$work/pkg"
cp "$package/Index.xdl" "$package/Page0.zdl" "$work/pkg/"
printf '<CSFSecurity><Password enable="true" string="pw"/></CSFSecurity>\n' >"$work/security.xml"

# The text index links to a file outside the package: nothing is sealed.
ln -s /etc/passwd "$work/pkg/Text.idx"
if "$csf" seal "$work/pkg/Index.xdl" "$work/security.xml" "$work/linked.csf" 2>"$work/err.txt"; then
  echo "a package with a linked entry was sealed"; exit 1
fi
grep -q "Failed to read reference file: $work/pkg/Text.idx" "$work/err.txt"
test ! -e "$work/linked.csf"

# The same package with a regular text index: each entry is the package's own file.
rm "$work/pkg/Text.idx"
cp "$package/Text.idx" "$work/pkg/"
"$csf" seal "$work/pkg/Index.xdl" "$work/security.xml" "$work/sealed.csf"
echo pw | "$csf" info "$work/sealed.csf" --password-file - >"$work/info.txt"
entries=$(sed -n 's/^Entry: kind [0-9]*, [0-9]* bytes, //p' "$work/info.txt")
test -n "$entries"
for entry in $entries; do
  python3 "$decrypt" "$work/sealed.csf" "$entry" pw >"$work/entry"
  case "$entry" in
    index.xdl) cmp "$work/entry" "$work/pkg/Index.xdl" ;;
    isobanners.xml|thumbnail) ;;
    *) cmp "$work/entry" "$work/pkg/$entry" ;;
  esac
  ! cmp -s "$work/entry" /etc/passwd
done
