#!/bin/sh
# oxu-export --pdf as a user runs it, its files read by independent tools: each page's picture
# (pdftoppm) agrees with oxu-render's within a PSNR stated per page; qpdf finds the files sound
# and opens encrypted ones with either password; pdftotext finds what blockouts leave and
# nothing they cover; pdffonts finds every font embedded. Passwords come from files only.
# usage: pdf_export_check.sh OXU-EXPORT OXU-GENERATE OXU-RENDER SAMPLE.oxt MARKUPS.xml WORKDIR
set -u
export_tool=$1 generate=$2 render=$3 sample=$4 markups=$5 work=$6
for tool in pdfinfo pdftoppm pdftotext pdffonts qpdf compare; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool missing"; exit 77; }
done
. "$(dirname "$0")/host_check_steps.sh"

"$generate" "$sample" "$work/pkg" >/dev/null || fail "the sample package cannot be made"
doc="$work/pkg/Index.xdl"

# Wrong arguments: PDF options without --pdf, a permission word out of range, a bad layer mode.
expect_exit 2 "$export_tool" "$doc" --tiff "$work/a.tif" --bookmarks
expect_exit 2 "$export_tool" "$doc" --pdf "$work/a.pdf" --permissions 9
expect_exit 2 "$export_tool" "$doc" --pdf "$work/a.pdf" --layers some
expect_exit 1 "$export_tool" "$doc" --pdf "$work/a.pdf" --user "$work/no-such-password"
grep -q "no-such-password" "$work/err.log" || fail "a missing password file is not named"
[ -e "$work/a.pdf" ] && fail "a refused export left a file"

# Every page drawn as oxu-render draws it: the smallest PSNR each page must reach (dB).
expect_exit 0 "$export_tool" "$doc" --pdf "$work/s.pdf"
qpdf --check "$work/s.pdf" >/dev/null 2>&1 || fail "qpdf --check: $work/s.pdf"
[ "$(pdfinfo "$work/s.pdf" | awk '/^Pages:/ { print $2 }')" = 3 ] || fail "three pages expected"
for entry in 1:17 2:18 3:17; do
  page=${entry%%:*} least=${entry#*:}
  pdftoppm -f "$page" -l "$page" -r 50 -png -singlefile "$work/s.pdf" "$work/pdf-$page" || fail "pdftoppm page $page"
  "$render" "$doc" --page "$page" -o "$work/render-$page.png" --dpi 50 --smooth >/dev/null || fail "oxu-render page $page"
  psnr=$(compare -metric PSNR "$work/pdf-$page.png" "$work/render-$page.png" null: 2>&1)
  awk -v p="$psnr" -v l="$least" 'BEGIN { exit !(p + 0 >= l) }' || fail "page $page: PSNR $psnr below $least dB"
done
# The words of every page are the package's page text, word for word.
for page in 1 2 3; do
  iconv -f UTF-16 -t UTF-8 "$work/pkg/page$((page - 1)).txt" | tr -s ' \r\n\t' '\n' | sort -u >"$work/words-$page"
  pdftotext -raw -f "$page" -l "$page" "$work/s.pdf" - | tr -s ' \r\n\t\f' '\n' | sort -u >"$work/read-$page"
  cmp -s "$work/words-$page" "$work/read-$page" || fail "page $page reads otherwise: $(diff "$work/words-$page" "$work/read-$page")"
done
pdffonts "$work/s.pdf" | awk 'NR > 2 && !($(NF-4) == "yes" && $(NF-2) == "yes") { bad = 1 } END { exit bad }' ||
  fail "a font not embedded or without its characters: $(pdffonts "$work/s.pdf")"

# Encrypted: no printing or changing (P = -8), both passwords open it, neither is in the file.
printf 'reader-pw\n' >"$work/user.txt"
printf 'owner-pw\n' >"$work/owner.txt"
expect_exit 0 "$export_tool" "$doc" --pdf "$work/e.pdf" --user "$work/user.txt" --owner "$work/owner.txt" --permissions 3
qpdf --show-encryption --password=reader-pw "$work/e.pdf" 2>/dev/null | grep -q "P = -8" || fail "P is not -8"
qpdf --decrypt --password=reader-pw "$work/e.pdf" "$work/d1.pdf" || fail "the user password does not open it"
qpdf --decrypt --password=owner-pw "$work/e.pdf" "$work/d2.pdf" || fail "the owner password does not open it"
grep -a -q -e reader-pw -e owner-pw "$work/e.pdf" && fail "a password is in the file"
grep -q -e reader-pw -e owner-pw "$work/out.log" "$work/err.log" && fail "a password was printed"

# Blockouts: what they cover is in no text of the file, what they leave is.
expect_exit 0 "$export_tool" "$doc" --pdf "$work/m.pdf" --markup "$markups" --reasons --notes
qpdf --check "$work/m.pdf" >/dev/null 2>&1 || fail "qpdf --check: $work/m.pdf"
text=$(pdftotext "$work/m.pdf" -)
for covered in Kitchen Pool; do
  echo "$text" | grep -q "$covered" && fail "the covered word $covered is in the text"
done
for kept in Living Dining "Redaction Summary ( 2 redactions )" "Changemark Notes ( 1 Note )"; do
  echo "$text" | grep -q "$kept" || fail "\"$kept\" is missing from the text"
done

# PDF/A-1b of the package with its markups: marked (pikepdf reads the identification), no
# optional content even with every layer asked for; refused with a user password.
expect_exit 0 "$export_tool" "$doc" --pdf "$work/a.pdf" --pdfa1b --layers all --markup "$markups"
qpdf --check "$work/a.pdf" >/dev/null 2>&1 || fail "qpdf --check: $work/a.pdf"
if /usr/bin/python3 -c 'import pikepdf' 2>/dev/null; then
  status=$(/usr/bin/python3 -c 'import pikepdf,sys; p = pikepdf.open(sys.argv[1]); print(p.open_metadata().pdfa_status, "/OCProperties" in p.Root)' "$work/a.pdf")
  [ "$status" = "1B False" ] || fail "PDF/A-1b: $status"
fi
expect_exit 1 "$export_tool" "$doc" --pdf "$work/b.pdf" --pdfa1b --user "$work/user.txt"
grep -q "Archive PDF formats cannot be password protected." "$work/err.log" || fail "no warning 33: $(cat "$work/err.log")"
[ -e "$work/b.pdf" ] && fail "a refused export left a file"

# Fast web view: linearized, an encrypted file too, which stays encrypted.
expect_exit 0 "$export_tool" "$doc" --pdf "$work/w.pdf" --fast-web
qpdf --check-linearization "$work/w.pdf" >/dev/null 2>&1 || fail "not linearized: $work/w.pdf"
expect_exit 0 "$export_tool" "$doc" --pdf "$work/x.pdf" --fast-web --owner "$work/owner.txt"
qpdf --check-linearization "$work/x.pdf" >/dev/null 2>&1 || fail "not linearized: $work/x.pdf"
qpdf --is-encrypted "$work/x.pdf" || fail "the owner password was lost: $work/x.pdf"
echo "oxu-export --pdf checked"
