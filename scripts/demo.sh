#!/usr/bin/env bash
# The demonstration: the generator turns a sample source (res/demo/sample.oxt, read by the test
# loader oxt2dl) into a package (Index.xdl, page files, text index, page texts, page sizes and
# thumbnails), publishes one page alone, draws a page straight from the source, and each page of
# the package is drawn with the screen renderer to PNG (oxu-render); the first page is drawn again
# through a headless view fitted to a window, the package is sealed into a secure container and
# drawn from it and opened without its password as the viewer control opens it (oxu-open shows
# the error dialog), the window system draws a dialog of every control, headless and in a real
# window on a private X display, a markup file of the older text format is converted to markup
# XML (oxu-markup-convert), measurement markups are drawn with their categories' labels,
# oxu-find searches the package, oxu-redact burns a word out of a copy
# of it, which is then checked file by file, a host keeps an activity log, and the redaction reasons
# file is written and read back (oxu-reasons), markup files are opened, edited and saved through
# the control, the sample is compared with a revision of it through
# the control, a print banner and a screen watermark are set through the host and FindText steps
# through the sample's hits. oxu-convert turns a two-page RTF letter and a PDF into packages through the
# converter library and packs a CSF, which the test document server publishes and the viewer
# control opens through the integration plug-in, and the wrapper control opens through the plug-in it
# downloads, verifies and installs.
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/demo"
rm -rf "$OUT"
"$BUILD_DIR/bin/oxu-generate" res/demo/sample.oxt "$OUT" --thumbnails 2 --page-sizes
if command -v xmllint >/dev/null 2>&1; then xmllint --noout "$OUT/Index.xdl" && echo "  xmllint: $OUT/Index.xdl is well-formed XML"; fi
echo "  page sizes (page, width and height in inches), from $OUT/PageSizes.txt:"
sed 's/^/    /' "$OUT/PageSizes.txt"
if command -v djpeg >/dev/null 2>&1; then
  for jpg in "$OUT"/ThumbNail_*.jpg; do
    echo "  djpeg: $jpg decodes to $(djpeg -pnm "$jpg" | sed -n 2p) pixels"
  done
fi
# Page 2 alone, published for delivery page by page, and drawn straight from the source.
"$BUILD_DIR/bin/oxu-generate" res/demo/sample.oxt "$OUT/single" --single-page 2 >/dev/null
echo "  single page: $OUT/single holds Page1.zdl and an index that delivers page 2 alone"
"$BUILD_DIR/bin/oxu-render" res/demo/sample.oxt --page 2 -o "$OUT/source-page-2.png" --dpi 96
echo "  source: page 2 drawn straight from res/demo/sample.oxt through its loader, in $OUT/source-page-2.png"
for page in 1 2 3; do
  png="$OUT/page-$page.png"
  "$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page "$page" -o "$png" --dpi 96
  if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$png" && echo "  pngcheck: $png is a valid PNG"; fi
done
view="$OUT/view-800x600.png"
"$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page 1 --view 800x600 -o "$view"
echo "  view: page 1 as an 800x600 view shows it, in $view"
magnified="$OUT/view-magnifier.jpg"
"$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page 1 --view 800x600 --magnifier -o "$magnified" >/dev/null
echo "  magnifier: the magnifier tool over the same view, saved as the view's JPEG picture, in $magnified"
if command -v identify >/dev/null 2>&1; then identify -format '  identify: %m %wx%h, quality %Q\n' "$magnified"; fi
thumbnail="$OUT/thumbnail-1.png"
"$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page 1 --thumbnail 160 -o "$thumbnail"
# The package sealed into a secure container under a password, and its first page drawn from it
# with the password given on standard input (never on the command line).
printf '<CSFSecurity><Password enable="true" string="Demo-Pa55word"/></CSFSecurity>\n' >"$OUT/security.xml"
XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-csf" seal "$OUT/Index.xdl" "$OUT/security.xml" "$OUT/sample.csf" </dev/null
echo Demo-Pa55word | XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-render" "$OUT/sample.csf" --password-file - \
  -o "$OUT/sealed-page-1.png" --dpi 96
echo "  sealed: $OUT/sample.csf, opened with its password from standard input"
# Opened as the viewer control opens it, without the password: the error dialog it shows.
"$BUILD_DIR/bin/oxu-open" "$OUT/sample.csf" --dialogs "$OUT" | sed 's/^/  oxu-open: /' || true
if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$OUT/error-1.png" && echo "  pngcheck: the error dialog $OUT/error-1.png is a valid PNG"; fi
# The viewer control through a host: created by class through the registry, it opens the package
# and draws its first page (the control's window written to control.png), then opens the sealed
# container once the password dialog is answered as a user would; the host prints its events.
"$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" --register "$BUILD_DIR/lib/libOrlixClientX.so" >/dev/null
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nrender %s\nanswer dialog 189 text 369 "Demo-Pa55word" click 1\nput Filename "%s"\n' \
  "$OUT/Index.xdl" "$OUT/control.png" "$OUT/sample.csf" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - | sed 's/^/  oxu-host: /'
if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$OUT/control.png" && echo "  pngcheck: the control window $OUT/control.png is a valid PNG"; fi
# The floor plan calibrated with the calibrate tool and a room measured with the rectangle tool.
scripts/demo-measure.sh "$BUILD_DIR" "$OUT/Index.xdl" "$OUT/registry" "$OUT"
# Markup files through the control: a markup opened for review and one for editing over the
# package; with the edit markup open the line tool (18) chosen through MouseTool reaches the
# markup controller; the edit markup is saved as another file and the control window with the
# markups' ink written to control-markups.png; the host prints the events.
sed 's/guid="0F/guid="AF/; s/guid="1F/guid="BF/' tests/fixtures/control/line-and-blockout.xml >"$OUT/review.xml"
cp tests/fixtures/control/line-and-blockout.xml "$OUT/edit.xml"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput MrkReviewFilename "%s"\nput MrkEditFilename "%s"\nput MouseTool 18\nget MouseTool\ncall SaveAsMarkupEdit "%s"\nget MrkEditFilename\nrender %s\n' \
  "$OUT/Index.xdl" "$OUT/review.xml" "$OUT/edit.xml" "$OUT/saved-markup.xml" "$OUT/control-markups.png" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - |
  grep -E '^event Markup|^MouseTool|^MrkEditFilename' | sed 's/^/  oxu-host, markup files: /'
if command -v xmllint >/dev/null 2>&1; then
  echo "  xmllint: $OUT/saved-markup.xml holds $(xmllint --xpath "count(//*[local-name()='Line' or local-name()='Blockout'])" "$OUT/saved-markup.xml") markups"
fi
# Markups drawn with the mouse through the host: a line (tool 18), a rectangle cloud (27), a text
# box (13) typed into, and two changemark notes (25) clicked on the page, each confirmed in its
# note dialog with the title the control proposes, which the control numbers 1 and 2 in its
# changemark list (NumberChangemarks, GetChangemarkInfo 1 and 2); the new edit
# markup is saved, counted by xmllint, and the control window with the new ink written to
# markups.png.
info='? ? ? ? ? ? ? ? ? ? ?'
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\nput MouseTool 18\ndrag 150 150 400 220\nput MouseTool 27\ndrag 420 160 600 300\nput MouseTool 13\ndrag 160 320 420 380\ntype "Checked on site"\nput MouseTool 25\nanswer dialog 229 click 1\nclick 500 420\nanswer dialog 229 click 1\nclick 560 420\nput MouseTool 10\nget NumberChangemarks\ncall GetChangemarkInfo 1 %s\ncall GetChangemarkInfo 2 %s\npump 200\nrender %s\ncall SaveAsMarkupEdit "%s"\n' \
  "$OUT/Index.xdl" "$info" "$info" "$OUT/markups.png" "$OUT/drawn-markup.xml" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - |
  awk '/^event MarkupEditSaved|^NumberChangemarks/ { print; next }
       /^result Guid=/ { number++; split($0, field, "\""); print "changemark number " number ": id " field[2] ", \"" field[4] "\" by " field[8] }' |
  sed 's/^/  oxu-host, markups drawn with the mouse: /'
if command -v xmllint >/dev/null 2>&1 && [ -s "$OUT/drawn-markup.xml" ]; then
  count() { xmllint --xpath "count(//*[local-name()='$1'])" "$OUT/drawn-markup.xml"; }
  echo "  xmllint: $OUT/drawn-markup.xml holds $(count Line) line, $(count Cloud) cloud, $(count Text) text and $(count Changemark) changemark markups"
fi
if [ -s "$OUT/markups.png" ]; then echo "  oxu-host, the window with the drawn markups: $OUT/markups.png"; fi
# The host drives the view: two NextPage calls turn to page 3, Rotate90 turns it a quarter, and
# SaveViewAsEx saves what the window shows as view.jpg (read back by djpeg when present).
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NextPage\ncall NextPage\npump 600\ncall Rotate90\npump 600\nget CurrentPageNumber\ncall SaveViewAsEx "%s" 0 85\n' \
  "$OUT/Index.xdl" "$OUT/view.jpg" | XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - |
  grep -E '^CurrentPageNumber|SaveViewAs' | sed 's/^/  oxu-host, paging: /'
if command -v djpeg >/dev/null 2>&1 && djpeg "$OUT/view.jpg" >/dev/null; then echo "  djpeg: the saved view $OUT/view.jpg reads back"; fi
# Banners and search through the host: a print banner at the top left and a screen watermark,
# the window with the watermark written to banner.png, then FindText stepping through every hit
# of "the" in the sample (one call more than grep counts in its page texts, which ends at 0).
hits=$(for f in "$OUT"/page*.txt; do iconv -f UTF-16 -t UTF-8 "$f"; echo; done | grep -o -i the | wc -l)
{
  printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\n' "$OUT/Index.xdl"
  printf 'call SetBanner "CONFIDENTIAL" 0 1 1 0 0\nput ScreenWatermark "DRAFT"\ncall SetWatermarkOpacity 0 60\n'
  printf 'get TopLeft\nget ScreenWatermark\ncall GetWatermarkOpacity 0 ?\npump 100\nrender %s\n' "$OUT/banner.png"
  for _ in $(seq 0 "$hits"); do printf 'call FindText "the" 1 0 2 "" ?\n'; done
} | XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - >"$OUT/banners.txt"
grep -E '^TopLeft|^ScreenWatermark|pOpacity' "$OUT/banners.txt" | sed 's/^/  oxu-host, banners: /'
echo "  oxu-host, FindText \"the\": $(grep -c 'result result=1' "$OUT/banners.txt") hits stepped through," \
  "then $(grep 'result result=' "$OUT/banners.txt" | tail -1 | sed 's/.*=//'); grep counts $hits"
echo "  banners: the window with the screen watermark is $OUT/banner.png"
# The focused review: the document read through a band across the middle of its window, the
# page above and below it shaded; its window is pictured as focus.png, then closed.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nanswer dialog "Verify Entire Document" render "%s" end 2\ncall ShowFocusedReview\n' \
  "$OUT/Index.xdl" "$OUT/focus.png" | XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - >/dev/null
if [ -s "$OUT/focus.png" ]; then echo "  oxu-host, focused review: $OUT/focus.png"; fi
# The revision of the sample (a wall moved, a room added, a word of the title changed) compared
# with it through the control: its differences in colour (deleted red, added green, changed
# yellow, unchanged grey), the two side by side, and their texts in the text compare panes.
"$BUILD_DIR/bin/oxu-generate" res/demo/sample-revised.oxt "$OUT/revised" >/dev/null
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput CompareFilename "%s"\npump 600\nget CompareTotalPages\nget CompareViewMode\nrender %s\nput CompareViewMode 3\nrender %s\nput CompareViewMode 10\npump 600\nget CompareViewMode\nrender %s\n' \
  "$OUT/Index.xdl" "$OUT/revised/Index.xdl" "$OUT/compare-overlay.png" "$OUT/compare-side.png" "$OUT/text-compare.png" |
  "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - | grep -E '^Compare|CompareFile' | sed 's/^/  oxu-host, comparing: /'
echo "  compare: the revision's differences in $OUT/compare-overlay.png, the two side by side in $OUT/compare-side.png"
echo "  compare: the two texts side by side in the text compare panes (mode 10), above the document view, in $OUT/text-compare.png"
echo "  x11: on your desktop, $BUILD_DIR/bin/oxu-view $OUT/Index.xdl --compare $OUT/revised/Index.xdl --mode 4 shows them compared"
# The activity log as a host keeps it: logging begun with a style sheet, the package opened, an
# event of the host's own, the log written; xmllint reads it back.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\ncall BeginLogging "%s" "audit.xsl"\nput Filename "%s"\npump 600\ncall BeginLogEvent "DemoReview" "page 1 read"\ncall EndLogEvent\ncall EndLogging 1\n' \
  "$OUT/audit.xml" "$OUT/Index.xdl" | "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - >/dev/null
echo "  audit log: written by oxu-host to $OUT/audit.xml:"
sed 's/^/    /' "$OUT/audit.xml"
echo
if command -v xmllint >/dev/null 2>&1; then xmllint --noout "$OUT/audit.xml" && echo "  xmllint: $OUT/audit.xml is well-formed XML"; fi
# The redaction reasons as the viewer keeps them: written to Reasons.ini (UTF-16 with its byte-order
# mark, an empty reason as "<blank>") and read back.
mkdir -p "$OUT/settings"
echo "  reasons: written to $OUT/settings/Reasons.ini by oxu-reasons and read back from it:"
"$BUILD_DIR/bin/oxu-reasons" "$OUT/settings" "Privacy" "Legal advice" "" "Personal data" | sed 's/^/    [/; s/$/]/'
echo "  x11: on your desktop, $BUILD_DIR/bin/oxu-view $OUT/Index.xdl shows the package in a window (Page Down turns the page)"
"$BUILD_DIR/bin/oxu-controls" --png "$OUT/controls.png" >/dev/null
echo "  controls: a dialog of every control class, in $OUT/controls.png"
"$BUILD_DIR/bin/oxu-widgets" --png "$OUT/widgets.png" >/dev/null
echo "  widgets: one bar of every drawn widget of the viewer (tool-bar buttons, tabs, page box...), in $OUT/widgets.png"
if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$OUT/widgets.png" && echo "  pngcheck: $OUT/widgets.png is a valid PNG"; fi
"$BUILD_DIR/bin/oxu-widgets" --theme Black --extension res/demo/extension/sample.xml \
  --png "$OUT/widgets-black.png" >/dev/null
echo "  widgets: the same bar in the built-in theme Black, with a host's Send and Share buttons (res/demo/extension/sample.xml), in $OUT/widgets-black.png"
if command -v pngcheck >/dev/null 2>&1; then pngcheck -q "$view" "$thumbnail" "$OUT/controls.png" && echo "  pngcheck: all three are valid PNGs"; fi
markups="$OUT/markups.xml"
"$BUILD_DIR/bin/oxu-markup-convert" tests/fixtures/markup/model/legacy.mrk "$markups"
echo "  markups: a file of the older markup text format as markup XML, in $markups"
if command -v xmllint >/dev/null 2>&1; then xmllint --noout "$markups" && echo "  xmllint: $markups is well-formed XML"; fi
# Measurement markups of a length, an area and a count category over the floor plan: each
# category's total with its label, and the page drawn with them in their categories' colours.
measures=tests/fixtures/markup/model/measure-categories.xml
echo "  measure categories of $measures (markups and the label of their total):"
"$BUILD_DIR/bin/oxu-markup-convert" "$measures" "$OUT/measures.xml" | sed 's/^/    /'
"$BUILD_DIR/bin/oxu-render" "$OUT/Index.xdl" --page 1 -o "$OUT/measures.png" --dpi 150 --markup "$measures" >/dev/null
echo "  measures: page 1 with the measure line, area and count drawn and labelled, in $OUT/measures.png"
# The same dialog in a real window: oxu-controls --x11 on an X server of its own, photographed.
x11_photo() {
  local out=$1 dir xvfb app display ok=1
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 720x520x24 3>"$dir/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$dir/display")"
  DISPLAY=$display "$BUILD_DIR/bin/oxu-controls" --x11 &
  app=$!
  if DISPLAY=$display timeout 10 xdotool search --sync --name '^Controls$' >/dev/null; then
    sleep 0.5
    DISPLAY=$display import -window root "$out" && ok=0
  fi
  kill "$app" "$xvfb" 2>/dev/null || true
  wait "$app" "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
  return $ok
}
if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && command -v import >/dev/null 2>&1 &&
   x11_photo "$OUT/controls-x11.png"; then
  echo "  x11: oxu-controls --x11 in a real window on a private X display, photographed in $OUT/controls-x11.png"
fi
echo "  x11: on your desktop, $BUILD_DIR/bin/oxu-controls --x11 shows that dialog in a window to use (close it to end)"
# A small PDF file without cross-reference data: the reader repairs it, the writer copies it
# encrypted with AES (passwords from standard input), and the copy opens with the user password.
pdf="$OUT/sample.pdf"
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 4 0 R >>\nendobj\n4 0 obj\n<< /Length 11 >>\nstream\n0 0 m 9 9 l\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%%%EOF\n' >"$pdf"
"$BUILD_DIR/bin/oxu-pdfinfo" "$pdf" | sed -n '1,2p;/^pages/,$p' | sed 's/^/  pdfinfo: /'
printf 'reader\nowner\n' | "$BUILD_DIR/bin/oxu-pdfcopy" "$pdf" "$OUT/sample-aes.pdf" --encrypt aes --user-file - --owner-file -
printf 'reader\n' | "$BUILD_DIR/bin/oxu-pdfinfo" "$OUT/sample-aes.pdf" --password-file - | grep '^encryption' | sed 's/^/  pdfinfo: /'
if command -v qpdf >/dev/null 2>&1; then qpdf --check --password=reader "$OUT/sample-aes.pdf" >/dev/null && echo "  qpdf --check: the encrypted copy $OUT/sample-aes.pdf is sound"; fi
# Two copies of that file one after the other read as one document of two files, and a file with
# layers lists its display order (a label over two groups, one of them off).
cat "$pdf" "$pdf" >"$OUT/two-files.pdf"
"$BUILD_DIR/bin/oxu-pdfinfo" "$OUT/two-files.pdf" --multi | sed -n '/^part/p;/^pages/p' | sed 's/^/  pdfinfo --multi: /'
printf '%%PDF-1.5
1 0 obj
<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [4 0 R 5 0 R] /D << /OFF [5 0 R] /Order [(Drawing) [4 0 R 5 0 R]] >> >> >>
endobj
2 0 obj
<< /Type /Pages /Kids [3 0 R] /Count 1 >>
endobj
3 0 obj
<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>
endobj
4 0 obj
<< /Type /OCG /Name (Walls) >>
endobj
5 0 obj
<< /Type /OCG /Name (Wiring) >>
endobj
trailer
<< /Root 1 0 R >>
%%%%EOF
' >"$OUT/layers.pdf"
"$BUILD_DIR/bin/oxu-pdfinfo" "$OUT/layers.pdf" --layers | sed 's/^/  pdfinfo --layers: /'
# Bookmarks, a link and a note written by Ghostscript's pdfmark, and a file qpdf attaches: the
# reader lists the outline, the annotations and the embedded file.
if command -v gs >/dev/null 2>&1 && command -v qpdf >/dev/null 2>&1; then
  printf '[ /Title (Introduction) /Page 1 /OUT pdfmark\n[ /Title (Details) /Page 2 /View [/FitH 500] /OUT pdfmark\n[ /Rect [72 600 300 640] /Action << /Subtype /URI /URI (https://example.com/) >> /Subtype /Link /ANN pdfmark\n[ /Rect [72 500 100 530] /Contents (Read me first) /Subtype /Text /ANN pdfmark\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (Marks) show showpage showpage\n' >"$OUT/marks.ps"
  gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile="$OUT/marks.pdf" "$OUT/marks.ps" &&
    printf 'notes\n' >"$OUT/notes.txt" &&
    qpdf "$OUT/marks.pdf" --add-attachment "$OUT/notes.txt" --key=notes.txt -- "$OUT/marks-attached.pdf" &&
    "$BUILD_DIR/bin/oxu-pdfinfo" "$OUT/marks-attached.pdf" --outline --annots --attachments | sed 's/^/  pdfinfo: /'
  # Its fonts: kind, base name, the standard font the name selects, encoding and ToUnicode map.
  [ -f "$OUT/marks.pdf" ] && "$BUILD_DIR/bin/oxu-pdfinfo" "$OUT/marks.pdf" --fonts | sed 's/^/  pdfinfo --fonts: /'
fi
# The PDF engine's colour manager converts a colour, and the image reader takes the error
# dialog's picture back out of a PDF that img2pdf wrapped it in.
echo "  colour: RGB red as CMYK through the colour manager: $("$BUILD_DIR/bin/oxu-pdfcolor" --from rgb 1 0 0 --to cmyk)"
if [ -f "$OUT/error-1.png" ] && command -v img2pdf >/dev/null 2>&1 && command -v pdfimages >/dev/null 2>&1; then
  img2pdf "$OUT/error-1.png" -o "$OUT/picture.pdf"
  obj=$(pdfimages -list "$OUT/picture.pdf" | awk 'NR == 3 { print $11 }')
  "$BUILD_DIR/bin/oxu-pdfimage" "$OUT/picture.pdf" "$obj" -o "$OUT/picture-out.png" &&
    echo "  image: object $obj of $OUT/picture.pdf read back as $OUT/picture-out.png"
fi
# A two-page sample written through the engine's PDF writer (paths, shadings, patterns, a form,
# JPEG, Flate and CCITT images, a tagged figure, links and an annotation), checked by qpdf and
# listed by pdfimages.
"$BUILD_DIR/bin/oxu-pdfwrite" "$OUT/written.pdf"
echo "  pdfwrite: a two-page sample written as $OUT/written.pdf"
if command -v qpdf >/dev/null 2>&1; then qpdf --check "$OUT/written.pdf" | sed 's/^/  qpdf --check: /'; fi
if command -v pdfimages >/dev/null 2>&1; then pdfimages -list "$OUT/written.pdf" | sed 's/^/  pdfimages: /'; fi
# The text sample: standard, Type 3, generated Type 1 and embedded TrueType and Type 1 fonts;
# then marked PDF/A-1b (every font embedded) and linearized for fast web view.
"$BUILD_DIR/bin/oxu-pdfwrite" "$OUT/text.pdf" --text &&
  echo "  pdfwrite: the text sample written as $OUT/text.pdf"
if command -v pdftotext >/dev/null 2>&1; then pdftotext "$OUT/text.pdf" - | grep . | sed 's/^/  pdftotext: /'; fi
"$BUILD_DIR/bin/oxu-pdfwrite" "$OUT/text-pdfa1b.pdf" --text --pdfa1b &&
  echo "  pdfwrite: the text sample marked PDF/A-1b as $OUT/text-pdfa1b.pdf"
"$BUILD_DIR/bin/oxu-pdfcopy" "$OUT/text.pdf" "$OUT/text-fast.pdf" --linearize &&
  echo "  pdfcopy: the text sample linearized for fast web view as $OUT/text-fast.pdf"
for sample in text text-pdfa1b text-fast; do
  if command -v pdffonts >/dev/null 2>&1; then pdffonts "$OUT/$sample.pdf" | sed "s/^/  pdffonts $sample: /"; fi
  if command -v pdfinfo >/dev/null 2>&1; then
    pdfinfo "$OUT/$sample.pdf" | grep -E '^(Producer|Pages|Optimized|PDF version|Metadata Stream)' | sed "s/^/  pdfinfo $sample: /"
  fi
done
# A shading Ghostscript wrote from PostScript's shfill, drawn through the engine's shading driver.
if command -v gs >/dev/null 2>&1; then
  printf '%%!PS\n<< /PageSize [288 144] >> setpagedevice\n<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [60 72 8 200 72 60] /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0.8 0] /C1 [0.1 0.2 0.7] /N 1 >> >> shfill showpage\n' >"$OUT/shading.ps"
  gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o "$OUT/shading.pdf" "$OUT/shading.ps"
  for obj in $(seq 1 30); do
    if "$BUILD_DIR/bin/oxu-pdfshade" "$OUT/shading.pdf" "$obj" -o "$OUT/shading.png" --dpi 144 2>/dev/null; then
      echo "  shading: the radial shading of $OUT/shading.pdf (object $obj) drawn as $OUT/shading.png"
      break
    fi
  done
fi
# The first page of the sample brochure drawn through the engine's content interpreter, beside
# poppler's picture of the same page.
if "$BUILD_DIR/bin/oxu-pdfrender" res/demo/brochure.pdf --dpi 72 -o "$OUT/brochure-page1.png" 2>/dev/null; then
  echo "  pdfrender: page 1 of res/demo/brochure.pdf drawn as $OUT/brochure-page1.png"
  if command -v pdftoppm >/dev/null 2>&1; then
    pdftoppm -r 72 -png -singlefile res/demo/brochure.pdf "$OUT/brochure-page1-pdftoppm"
    if command -v convert >/dev/null 2>&1 &&
      convert "$OUT/brochure-page1.png" "$OUT/brochure-page1-pdftoppm.png" +append "$OUT/brochure-page1-beside.png"; then
      echo "    beside pdftoppm's picture (right): $OUT/brochure-page1-beside.png"
    else
      echo "    pdftoppm's picture: $OUT/brochure-page1-pdftoppm.png"
    fi
  fi
fi
# A page of a soft-masked image, a tiling pattern and Type 3 text, drawn by the interpreter.
if python3 scripts/transparency_page.py "$OUT/transparency.pdf" &&
  "$BUILD_DIR/bin/oxu-pdfrender" "$OUT/transparency.pdf" --dpi 100 -o "$OUT/transparency.png"; then
  echo "  pdfrender: a soft-masked image, a tiling pattern and Type 3 text ($OUT/transparency.pdf) drawn as $OUT/transparency.png"
fi
echo "  search: the package's hits of 'anyof::kitchen \"floor plan\"' (page, first and last character, first flag, colour, text):"
"$BUILD_DIR/bin/oxu-find" --all 'anyof::kitchen "floor plan"' "$OUT/Index.xdl" | sed 's/^/    /'
echo "  redact: 'kitchen' found, redacted and burned out of a copy of the package (oxu-redact):"
"$BUILD_DIR/bin/oxu-redact" --pattern kitchen --reason Demo "$OUT/Index.xdl" -o "$OUT/redacted" \
  --markup "$OUT/redacted.xml" | sed 's/^/    /'
echo "    oxu-find in $OUT/redacted: $("$BUILD_DIR/bin/oxu-find" --all kitchen "$OUT/redacted/Index.xdl" | tail -1)"
echo "    oxu-find in the page texts: $("$BUILD_DIR/bin/oxu-find" --all kitchen "$OUT"/page*.txt | tail -1) before," \
  "$("$BUILD_DIR/bin/oxu-find" --all kitchen "$OUT"/redacted/page*.txt | tail -1) after"
# Every file of the redacted folder, gunzipped, its NUL bytes dropped (UTF-16 text of Latin
# script reads as ASCII then): none may hold the word in any case.
holding=""
for file in "$OUT"/redacted/*; do
  if gzip -dcf "$file" | tr -d '\0' | grep -qi kitchen; then holding="$holding $(basename "$file")"; fi
done
if [ -n "$holding" ]; then
  echo "    REDACTION FAILED: 'kitchen' is still in$holding" >&2
  exit 1
fi
echo "    every file of $OUT/redacted ($(ls "$OUT/redacted" | wc -l) files), gunzipped, as UTF-8 and UTF-16: no 'kitchen'"
# A redaction script of the SSN and e-mail patterns run through the control on a copy of the
# package with a new edit markup: the host prints the count, and the results message the
# control shows is pictured as results.png.
"$BUILD_DIR/bin/oxu-generate" res/demo/sample.oxt "$OUT/script-copy" >/dev/null
printf '<RedactionScript version="3"><RedactionCommand comment="Privacy"><SearchString string="[:ssn:]"/><SearchString string="[:email:]"/></RedactionCommand></RedactionScript>\n' >"$OUT/privacy.xrs"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\nanswer dialog 794 render "%s" click 791\ncall RedactFromScript "%s" ?\n' \
  "$OUT/script-copy/Index.xdl" "$OUT/results.png" "$OUT/privacy.xrs" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - | grep NumRedactions |
  sed "s|^|  oxu-host, RedactFromScript of $OUT/privacy.xrs: |"
if [ -s "$OUT/results.png" ]; then echo "  oxu-host, the redaction results message: $OUT/results.png"; fi
# The package exported to multi-page TIFF with two blockouts and a changemark (oxu-export): the
# pages, the redaction reason report and the changemark notes, each page in the smallest form
# that keeps its colours; the reason report also as a text file. tesseract reads the pages.
echo "  export: the package as multi-page TIFF, two blockouts and a changemark drawn (oxu-export):"
"$BUILD_DIR/bin/oxu-export" "$OUT/Index.xdl" --tiff "$OUT/sample.tif" --markup res/demo/export-markups.xml \
  --reasons --notes --extra-pages "$OUT/sample-reasons.txt" | sed 's/^/    /'
if command -v tiffinfo >/dev/null 2>&1; then
  # One line a TIFF page: its size, bits per sample, compression and photometric interpretation.
  tiffinfo "$OUT/sample.tif" 2>/dev/null | awk -F': ' '
    /Image Width/ { split($0, s, " "); size = s[3] " x " s[6] }
    /Bits\/Sample/ { bits = $2 }
    /Compression Scheme/ { compression = $2 }
    /Photometric/ { printf "    tiffinfo: page %d, %s, %s bits, %s, %s\n", ++n, size, bits, compression, $2 }'
fi
echo "    $OUT/sample-reasons.txt: $(grep -a 'Redaction Summary' "$OUT/sample-reasons.txt" | tr -d '\r')"
if command -v tesseract >/dev/null 2>&1; then
  read_text=$(tesseract "$OUT/sample.tif" stdout 2>/dev/null)
  if printf '%s' "$read_text" | grep -qiE 'kitchen|pool'; then
    echo "    REDACTION FAILED: tesseract reads a covered word in $OUT/sample.tif" >&2
    exit 1
  fi
  echo "    tesseract reads '$(printf '%s' "$read_text" | grep -m1 'Redaction Summary')' and neither covered word" \
    "('Kitchen', 'Pool') in $OUT/sample.tif"
fi
# The package published to PDF and to PDF/A-1b with the same markups (oxu-export --pdf): what
# the blockouts cover is in neither file; pdfinfo and pdffonts of both.
echo "  export: the package as PDF and as PDF/A-1b, two blockouts and a changemark (oxu-export --pdf):"
for kind in pdf pdfa; do
  option=""
  [ "$kind" = pdfa ] && option="--pdfa1b"
  "$BUILD_DIR/bin/oxu-export" "$OUT/Index.xdl" --pdf "$OUT/published-$kind.pdf" $option --bookmarks --links \
    --markup res/demo/export-markups.xml --reasons --notes | sed 's/^/    /'
  if command -v pdfinfo >/dev/null 2>&1; then
    pdfinfo "$OUT/published-$kind.pdf" | grep -E '^(Producer|Pages|Page size|PDF version|Encrypted)' | sed 's/^/    pdfinfo: /'
    pdffonts "$OUT/published-$kind.pdf" | sed 's/^/    pdffonts: /'
    if pdftotext "$OUT/published-$kind.pdf" - | grep -qiE 'kitchen|pool'; then
      echo "    REDACTION FAILED: a covered word is in the text of $OUT/published-$kind.pdf" >&2
      exit 1
    fi
  fi
done
if /usr/bin/python3 -c 'import pikepdf' 2>/dev/null; then
  echo "    pikepdf: $OUT/published-pdfa.pdf is PDF/A-$(/usr/bin/python3 -c 'import pikepdf,sys; print(pikepdf.open(sys.argv[1]).open_metadata().pdfa_status)' "$OUT/published-pdfa.pdf")"
fi
# The package published in one run to a package, a secure container and PDF (oxu-export
# --xdl --csf --pdf), and the container opened again as the viewer control opens it.
echo "  publish: the package to XDL, CSF and PDF in one run (oxu-export --xdl --csf --pdf):"
"$BUILD_DIR/bin/oxu-export" "$OUT/Index.xdl" --xdl "$OUT/published-xdl" --csf "$OUT/published.csf" \
  --pdf "$OUT/published-chain.pdf" | sed 's/^/    /'
"$BUILD_DIR/bin/oxu-open" "$OUT/published.csf" | sed 's/^/    oxu-open: /'
# The customisation documents a host hands the viewer: a UI adjustment, a command sequence and
# a query by example, each read, printed and written back (oxu-uidoc), checked with xmllint.
for doc in adjustment sequence query; do
  "$BUILD_DIR/bin/oxu-uidoc" "res/demo/uidoc/$doc.xml" --write "$OUT/uidoc-$doc.xml" | sed 's/^/  oxu-uidoc: /'
  if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout "$OUT/uidoc-$doc.xml" && echo "  xmllint: $OUT/uidoc-$doc.xml is well-formed XML"
  fi
done
# Office documents and PDFs through the converter library: a two-page letter and a brochure are
# printed to metafiles by the print stand-in (the office program, text kept as text), published as
# packages, page 1 of each drawn, and the sample source packed into a CSF.
for source in res/demo/letter.rtf res/demo/brochure.pdf; do
  name=$(basename "${source%.*}")
  mkdir -p "$OUT/convert-$name"
  "$BUILD_DIR/bin/oxu-convert" "$source" "$OUT/convert-$name" --compressed --text-dump | grep -v '^message' | sed 's/^/  oxu-convert: /'
  "$BUILD_DIR/bin/oxu-render" "$OUT/convert-$name/Index.xdl" --page 1 -o "$OUT/convert-$name-page-1.png" --dpi 96 | sed 's/^/  oxu-render: /'
done
echo "  oxu-find in the converted letter: $("$BUILD_DIR/bin/oxu-find" 'invoice 4711' "$OUT/convert-letter/Index.xdl" | tail -1)"
mkdir -p "$OUT/convert-csf"
"$BUILD_DIR/bin/oxu-convert" res/demo/sample.oxt "$OUT/convert-csf" --output sample.csf --compressed | sed 's/^/  oxu-convert: /'
echo "  oxu-csf: $(XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-csf" info "$OUT/convert-csf/sample.csf" | head -1)"
# The integration plug-in against the test document server, which publishes that CSF: oxu-integration
# asks for it as the viewer does, and the viewer control in oxu-host opens it through the plug-in
# advised on its file-I/O connection point.
store="$OUT/docserver"
mkdir -p "$store/published/C"
cp "$OUT/convert-csf/sample.csf" "$store/published/C/Index.csf"
python3 tests/support/docserver.py --documents "$store" >"$store/port.txt" &
docserver=$!
for _ in $(seq 100); do grep -q '^PORT ' "$store/port.txt" 2>/dev/null && break; sleep 0.1; done
dms="http://127.0.0.1:$(sed -n 's/^PORT //p' "$store/port.txt")/dms"
printf 'docid=plan\ndocversion=1\ncompositionid=C\nisready=%s\ngetxdl=%s\n' "$dms" "$dms" >"$store/params.txt"
"$BUILD_DIR/bin/oxu-integration" "$store/params.txt" | grep -v '^message: $\|^detail: $' | sed 's/^/  oxu-integration: /'
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nintegration "%s"\nput RequestFileIOIntegration 1\nput OrlixXParams "docid=plan\\ndocversion=1\\ncompositionid=C\\nisready=%s\\ngetxdl=%s\\n"\npump 600\nget TotalPages\nrender %s\n' \
  "$BUILD_DIR/lib/libgeneric.so" "$dms" "$dms" "$OUT/integration.png" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - | grep 'FileLoaded\|TotalPages' | sed 's/^/  oxu-host through the plug-in: /'
# The server's markups: listed with their display names, one saved under a new name, and a PDF
# made by pdftocairo exported to the server with its publish option answered "Save to file" (the
# server takes it when the option is not asked).
mkdir -p "$store/markups"
printf '<?xml version="1.0"?>\n<markups/>\n' >"$store/markups/review"
printf 'review|demo|1388491200' >"$store/markups/review.native"
printf 'docid=plan\ndocversion=1\nusername=demo\nmultipartmarkupsaves=true\nremovepdfdialog=true\nmarkuplist=%s\ngetmarkup=%s\ncreatemarkup=%s\nexportpdf=%s\n' \
  "$dms" "$dms" "$dms" "$dms" >"$store/markup-params.txt"
pdftocairo -pdf res/demo/brochure.pdf "$OUT/brochure-export.pdf"
"$BUILD_DIR/bin/oxu-integration" "$store/markup-params.txt" --markups --save-as "review copy" "$store/markups/review" \
  --export pdf "$OUT/brochure-export.pdf" | grep -v '^message: $\|^detail: $' | sed 's/^/  oxu-integration: /'
# The wrapper control a page embeds: a copy of it in a folder of its own, beside it the package key
# an administrator placed there; the server offers the plug-in signed with that key. oxu-host
# creates the wrapper by its ProgID, which downloads and verifies the plug-in, installs and loads
# it, and opens the published document through it; its window is written to wrapper.png.
wrapdir="$OUT/wrapper"
rm -rf "$wrapdir"
mkdir -p "$wrapdir/lib" "$store/files"
cp "$BUILD_DIR/lib/libOrlixClientXWrapper.so" "$wrapdir/lib/"
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$wrapdir/package-key.pem" 2>/dev/null
openssl pkey -in "$wrapdir/package-key.pem" -pubout -out "$wrapdir/lib/OrlixClientXWrapper.settings" 2>/dev/null
for language in ENU DEU; do
  cp "$BUILD_DIR/lib/libgeneric.so" "$store/files/generic_$language.dll"
  openssl dgst -sha256 -sign "$wrapdir/package-key.pem" -out "$store/files/generic_$language.dll.sig" "$store/files/generic_$language.dll"
done
"$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" --register "$wrapdir/lib/libOrlixClientXWrapper.so" >/dev/null
printf 'create OrlixClientXWrapper.OrlixClientXWrapper_1 800 600\nput RequestFileIOIntegration 1\nput OrlixXParams "integrationurl=%s/files/generic.dll\\nintegrationversion=8.2\\ndocid=plan\\ndocversion=1\\ncompositionid=C\\nisready=%s\\ngetxdl=%s\\n"\nexpect FileLoaded 20000\npump 600\nget TotalPages\nrender %s\n' \
  "${dms%/dms}" "$dms" "$dms" "$OUT/wrapper.png" |
  XDG_STATE_HOME="$OUT/state" "$BUILD_DIR/bin/oxu-host" --registry "$OUT/registry" - |
  grep 'ControlInitialized\|FileLoaded\|TotalPages' | sed 's/^/  oxu-host through the wrapper: /'
echo "  the wrapper installed $(cd "$wrapdir/lib" && ls libIntegration_*.so) (version.txt: $(tr '\r\n' '  ' <"$wrapdir/lib/version.txt"))"
echo "  the wrapper's window showing the published file is in $OUT/wrapper.png"
kill "$docserver"
wait "$docserver" 2>/dev/null || true
echo "  the published file is in $store/published, the markups in $store/markups, the export in $store/exports;"
echo "  the control's window showing the published file is in $OUT/integration.png"
# Printing: the sample's pages as one job to the queue of a private print spooler, whose PDF
# printer writes the job into the demonstration's folder; pdfinfo reads what it wrote.
if [ -x "$BUILD_DIR/test-tools/private-spooler" ] && [ -x /usr/sbin/cupsd ]; then
  rm -rf "$OUT/print"
  mkdir -p "$OUT/print"
  "$BUILD_DIR/test-tools/private-spooler" "$OUT/print" "$BUILD_DIR/bin/oxu-print" res/demo/sample.oxt | sed 's/^/  oxu-print: /'
  pdfinfo "$OUT/print/Office.pdf" | grep -E '^(Pages|Page size):' | sed 's/^/    pdfinfo: /'
fi
echo "The package, the page texts and the pictures are in $(cd "$OUT" && pwd)."
