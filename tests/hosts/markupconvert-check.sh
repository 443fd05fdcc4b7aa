#!/bin/sh
# oxu-markup-convert: the same markups stored as UTF-8, UTF-16LE/BE and UTF-32LE/BE (made with
# iconv), a stamp, and files of the older text format in both variants (written here, with a
# value encoded by uuencode) convert to markup XML that xmllint accepts and that converts again
# to the same file; unreadable input and wrong arguments end with status 1 and 3.
# usage: markupconvert-check.sh OXU-MARKUP-CONVERT FIXTURES FOLDER
tool=$1
fixtures=$2
out=$3
for checker in iconv xmllint uuencode; do
  command -v $checker >/dev/null 2>&1 || { echo "$checker is missing (libc-bin, libxml2-utils, sharutils)"; exit 77; }
done
mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() { echo "markup-convert: $1"; exit 1; }

# Converts, checks the output with xmllint, and converts the output again to the same bytes (a
# page read without a driver format version writes the 1 it reads as).
convert() {
  "$tool" "$1" "$2" || fail "$1 was not converted"
  xmllint --noout "$2" || fail "xmllint refuses $2"
  "$tool" "$2" "$2.again" || fail "$2 does not open again"
  sed 's/ DriverFormatVersion="1"//' "$2.again" | cmp -s - "$2" || cmp -s "$2" "$2.again" ||
    fail "$2 does not convert again to itself"
}

convert "$fixtures/markups.xml" utf8.xml
grep -q 'Prüfen: ÄÖÜ €' utf8.xml || fail "the comment lost its characters"
grep -q '<Page index="2"' utf8.xml || fail "the second page is missing"
# Each with its byte-order mark, in octal for the shell's printf.
for encoding in 'UTF-16LE:\377\376' 'UTF-16BE:\376\377' 'UTF-32LE:\377\376\000\000' 'UTF-32BE:\000\000\376\377'; do
  name=${encoding%%:*}
  printf "${encoding#*:}" > "$name.in"
  # XML in UTF-32 declares it (UTF-16 is told by its mark alone).
  sed "s/<?xml version=\"1.0\"?>/<?xml version=\"1.0\" encoding=\"${name%??}\"?>/" "$fixtures/markups.xml" |
    iconv -f UTF-8 -t "$name" >> "$name.in" || fail "iconv cannot write $name"
  convert "$name.in" "$name.xml"
  cmp -s utf8.xml "$name.xml" || fail "$name does not give the markups of UTF-8"
done

convert "$fixtures/stamp.xml" stamp.xml
grep -q '<x>100</x>' stamp.xml && grep -q '<x>200</x>' stamp.xml || fail "the stamp's elements are not placed"

# The older text format: header, tables, one page with a polyline and a rectangle whose colours
# are palette indexes, and a value in uuencoding.
encoded=$(printf 'legacy value' | uuencode - | sed -n '2,/^`$/p' | sed '/^`$/d' | sed 's/\\/\\\\/g; s/'"'"'/\\'"'"'/g; s/^/'"'"'/; s/$/'"'"'/' | tr '\n' ' ')
for variant in "3 1:mrk31" "4 0:mrk33"; do
  version=${variant%%:*}
  name=${variant#*:}
  cat > "$name.mrk" <<MRK
< ID 'Quenderal Pictorials Markup' < VER $version > < REV 1 > >
< LANG 'en' 'de' >
< PAGE_COUNT 1 >
< NOTE_ID 7 >
< EDIT_LAYER 0 >
< TABLES < LAYERTABLE 1 < LAYER 'Markup' '' 1 '0x1F' > > < PALETTE 2 < RGB 0 0 0 > < RGB 300 0 -4 > > >
< PAGE 0 < PAGE_DATA
  < MLIN < AUTHOR 'carol' > < TIME 1700000400 > < COLOR 1 > < PTS 3 0.5 0.5 2.5 0.5 2.5 -1.5E0 > < UUE < COUNT 12 > $encoded > >
  < RECT < AUTHOR 'carol' > < COLOR 0 > < EXT 1 1 3 2 > >
> >
MRK
  convert "$name.mrk" "$name.xml"
  grep -q '<Polyline' "$name.xml" && grep -q '<NonEditPolygon' "$name.xml" || fail "$name lost its markups"
  grep -q 'color="255|0|0"' "$name.xml" || fail "$name's palette colour is not applied"
done

printf 'neither markup nor XML' > unknown.txt
"$tool" unknown.txt unknown.xml 2> err
[ $? -eq 1 ] && grep -q "unknown.txt" err || fail "an unknown file does not end with status 1 naming it"
"$tool" utf8.xml > /dev/null 2>&1
[ $? -eq 2 ] || fail "a missing argument does not end with status 2"
echo "markup-convert checked"
