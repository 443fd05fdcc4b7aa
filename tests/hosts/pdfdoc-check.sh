#!/bin/sh
# The PDF document hosts on a file qpdf rewrites: oxu-pdfinfo reports what qpdf reports (page
# count, encryption) and takes its password from a file or standard input; oxu-pdfdecode
# prints an object and a stream's data as qpdf does; oxu-pdfcopy's copies, plain and
# encrypted, pass qpdf --check and decrypt with the password given, and keep their numbers as
# read, linearized too; wrong passwords and wrong
# arguments end with their statuses, and no password ever appears on a command line.
# usage: pdfdoc-check.sh BIN-FOLDER FOLDER
bin=$1
out=$2
command -v qpdf >/dev/null 2>&1 || { echo "qpdf is missing"; exit 77; }
mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() { echo "pdfdoc: $1"; exit 1; }

printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 200 100] >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Rotate 90 >>\nendobj\n4 0 obj\n<< /Length 11 >>\nstream\n0 0 m 9 9 l\nendstream\nendobj\n5 0 obj\n<< /Type /Page /Parent 2 0 R /CropBox [10 10 90 90] /Contents 4 0 R >>\nendobj\ntrailer\n<< /Size 6 /Root 1 0 R /Info << /Title (Sample) >> >>\n%%%%EOF\n' > plain.pdf
qpdf --object-streams=generate --compress-streams=y plain.pdf sample.pdf 2>/dev/null || [ $? -eq 3 ] || fail "qpdf cannot rewrite the sample"
qpdf --encrypt user owner 128 --use-aes=y -- sample.pdf locked.pdf || fail "qpdf cannot encrypt the sample"
printf 'user\n' > user.txt
printf 'owner\n' > owner.txt

"$bin/oxu-pdfinfo" sample.pdf > info || fail "pdfinfo failed"
grep -q "^pages: $(qpdf --show-npages sample.pdf)$" info || fail "the page count differs from qpdf's"
grep -q "^page 1: rotation 90" info && grep -q "CropBox: \[10 10 90 90\]" info || fail "boxes or rotation are wrong"
"$bin/oxu-pdfinfo" plain.pdf | grep -q "^repaired: yes" || fail "a file without cross-reference data is not repaired"
"$bin/oxu-pdfinfo" locked.pdf > /dev/null 2>&1
[ $? -eq 2 ] || fail "an encrypted file without its password does not end with status 2"
printf 'nothing\n' | "$bin/oxu-pdfinfo" locked.pdf --password-file - > /dev/null 2>&1
[ $? -eq 2 ] || fail "a wrong password does not end with status 2"
printf 'user\n' | "$bin/oxu-pdfinfo" locked.pdf --password-file - > locked-info || fail "the user password from standard input is refused"
grep -q "encryption: V 4, R 4, 128-bit key" locked-info || fail "the encryption is not reported"
# AES-256 at security handler revision 6, as qpdf writes it by default: the revision is named.
qpdf --encrypt user owner 256 -- sample.pdf revision6.pdf || fail "qpdf cannot encrypt at revision 6"
printf 'user\n' | "$bin/oxu-pdfinfo" revision6.pdf --password-file - > /dev/null 2> revision6-error
[ $? -eq 1 ] && grep -q "^oxu-pdfinfo: revision6.pdf: VersionError: security handler revision 6 is not supported$" revision6-error ||
  fail "revision 6 is not named: $(cat revision6-error)"
"$bin/oxu-pdfinfo" locked.pdf --password-file owner.txt | grep -q "permissions -4" || fail "the owner password does not grant -4"
"$bin/oxu-pdfinfo" --password secret locked.pdf > /dev/null 2>&1
[ $? -eq 2 ] || fail "a password on the command line is not refused"

# qpdf renumbers what it writes: a file's content stream is the object its page list names.
content_of() { qpdf --show-pages "$1" | sed -n 's/^ *\([0-9]*\) 0 R$/\1/p' | head -1; }
content=$(content_of sample.pdf)
"$bin/oxu-pdfdecode" sample.pdf "$content" > data || fail "pdfdecode failed"
qpdf --show-object="$content" --filtered-stream-data sample.pdf | cmp -s - data || fail "decoded data differs from qpdf's"
"$bin/oxu-pdfdecode" sample.pdf "$content" --raw -o raw || fail "pdfdecode --raw failed"
qpdf --show-object="$content" --raw-stream-data sample.pdf | cmp -s - raw || fail "raw data differs from qpdf's"
"$bin/oxu-pdfdecode" sample.pdf 1 | grep -q "/Type /Catalog" || fail "an object is not printed in PDF syntax"
"$bin/oxu-pdfdecode" sample.pdf 99 > /dev/null 2>&1
[ $? -eq 1 ] || fail "a missing object does not end with status 1"

"$bin/oxu-pdfcopy" sample.pdf copy.pdf || fail "pdfcopy failed"
qpdf --check copy.pdf > /dev/null || fail "the plain copy fails qpdf --check"
# Copied numbers keep every digit they were read with, in a plain copy as in a linearized one.
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Numbers [0.00581 100.00128 -0.5 612.000001 7] >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200.125 100.0625] >>\nendobj\ntrailer\n<< /Size 4 /Root 1 0 R >>\n%%%%EOF\n' > numbers.pdf
for mode in plain --linearize; do
  [ $mode = plain ] && set -- || set -- $mode
  "$bin/oxu-pdfcopy" numbers.pdf numbers-copy.pdf "$@" || fail "pdfcopy $mode of the numbers failed"
  qpdf --check numbers-copy.pdf > /dev/null || fail "the $mode copy of the numbers fails qpdf --check"
  qpdf --qdf --object-streams=disable numbers-copy.pdf - | tr -s ' \n' ' ' > numbers-text
  grep -q '0.00581 100.00128 -0.5 612.000001 7' numbers-text && grep -q '200.125 100.0625' numbers-text ||
    fail "the $mode copy changed its numbers: $(grep -o 'Numbers[^]]*' numbers-text)"
done
for method in 40 128 aes; do
  printf 'user\nowner\n' | "$bin/oxu-pdfcopy" locked.pdf "copy-$method.pdf" --password-file user.txt --encrypt "$method" \
    --user-file - --owner-file - || fail "pdfcopy --encrypt $method failed"
  qpdf --check --password=user "copy-$method.pdf" > /dev/null || fail "the $method copy fails qpdf --check"
  qpdf --decrypt --password=user "copy-$method.pdf" "clear-$method.pdf" || fail "the $method copy does not decrypt"
  qpdf --show-object="$(content_of "clear-$method.pdf")" --filtered-stream-data "clear-$method.pdf" | cmp -s - data ||
    fail "the $method copy lost stream data"
done
"$bin/oxu-pdfcopy" locked.pdf nothing.pdf > /dev/null 2>&1
[ $? -eq 2 ] || fail "copying an encrypted file without its password does not end with status 2"
[ ! -e nothing.pdf ] || fail "a failed copy left a file"
"$bin/oxu-pdfcopy" sample.pdf x.pdf --encrypt 99 --user-file user.txt --owner-file owner.txt > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown encryption does not end with status 2"
echo "pdfdoc checked"
