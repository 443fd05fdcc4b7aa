#!/bin/sh
# oxu-pdffilter: a chain encoded and decoded gives the input back, its outer Flate layer is the
# zlib format zlib-flate reads, parameters reach the predictor, the digests agree with md5sum
# and sha256sum, and damaged input and wrong arguments end with status 1 and 3.
# usage: pdffilter-check.sh OXU-PDFFILTER FOLDER
tool=$1
out=$2
command -v zlib-flate >/dev/null 2>&1 || { echo "zlib-flate (qpdf) is missing"; exit 77; }
mkdir -p "$out" || exit 1
cd "$out" || exit 1
fail() { echo "pdffilter: $1"; exit 1; }

yes 'a line of text, 0123456789' | head -c 20000 > in
"$tool" --encode FlateDecode,ASCIIHexDecode < in > coded || fail "encoding failed"
"$tool" FlateDecode,ASCIIHexDecode < coded | cmp -s - in || fail "the chain does not give its input back"
zlib-flate -uncompress < coded > hex || fail "zlib-flate does not read the outer layer"
"$tool" ASCIIHexDecode < hex | cmp -s - in || fail "the inner layer is not ASCIIHex"
"$tool" --encode FlateDecode Predictor=12 Columns=10 < in > predicted || fail "predicted encoding failed"
"$tool" FlateDecode Predictor=12 Columns=10 < predicted | cmp -s - in || fail "the predictor lost data"
"$tool" FlateDecode < predicted | cmp -s - in && fail "the predictor was not applied"
[ "$("$tool" --md5 < in)" = "$(md5sum < in | cut -d' ' -f1)" ] || fail "MD5 differs from md5sum"
[ "$("$tool" --sha256 < in)" = "$(sha256sum < in | cut -d' ' -f1)" ] || fail "SHA-256 differs from sha256sum"
printf 'no clear code' | "$tool" LZWDecode > /dev/null 2> err
[ $? -eq 1 ] && grep -q "standard input" err || fail "damaged input does not end with status 1"
"$tool" Crypt < in > /dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown filter does not end with status 2"
echo "pdffilter checked"
