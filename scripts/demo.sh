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
# of it, which is then checked file by file, the redaction tools bar opens Redact Privacy Info on
# another copy, a host keeps an activity log, and the redaction reasons
# file is written and read back (oxu-reasons), markup files are opened, edited and saved through
# the control, markups are listed by id, found by a query, pasted and copied to other pages by a
# host, the sample is compared with a revision of it through
# the control, a print banner and a screen watermark are set through the host and FindText steps
# through the sample's hits. oxu-convert turns a two-page RTF letter and a PDF into packages through the
# converter library and packs a CSF, which the test document server publishes and the viewer
# control opens through the integration plug-in, and the wrapper control opens through the plug-in it
# downloads, verifies and installs.
#
# Each step prints one line: what it did and the picture or file it made. What the programs and
# the independent checkers (xmllint, pngcheck, djpeg, tesseract, pdftotext, qpdf...) print goes
# to demo.log beside the pictures; a check that fails says so and makes the demonstration fail.
set -euo pipefail
BUILD_DIR=${BUILD_DIR:-build}
OUT="$BUILD_DIR/demo"
BIN="$BUILD_DIR/bin"
rm -rf "$OUT"
mkdir -p "$OUT"
LOG="$OUT/demo.log"
: >"$LOG"
# The demonstration keeps its settings and what a run leaves for the next in its own folder: the
# user's own settings stay as they were.
export XDG_CONFIG_HOME="$PWD/$OUT/user/config" XDG_STATE_HOME="$PWD/$OUT/user/state" XDG_CACHE_HOME="$PWD/$OUT/user/cache"
failed=0

# say LINE: one line for the person, and a heading in the log for what follows it.
say() {
  printf '%s\n' "$*"
  printf '\n== %s\n' "$*" >>"$LOG"
}
# quiet COMMAND...: runs a step's command; what it prints goes to the log.
quiet() { "$@" >>"$LOG" 2>&1; }
have() { command -v "$1" >/dev/null 2>&1; }
# check WHAT COMMAND...: runs an independent checker into the log; a failure is said at once.
check() {
  local what=$1
  shift
  printf -- '-- check: %s\n' "$what" >>"$LOG"
  if ! "$@" >>"$LOG" 2>&1; then
    echo "  CHECK FAILED: $what (its output is in $LOG)"
    failed=1
  fi
}
# host: runs an oxu-host script from standard input against the demonstration's registry.
host() { "$BIN/oxu-host" --registry "$OUT/registry" -; }

# The package, its page sizes and thumbnails.
quiet "$BIN/oxu-generate" res/demo/sample.oxt "$OUT" --thumbnails 2 --page-sizes
have xmllint && check "$OUT/Index.xdl is well-formed XML" xmllint --noout "$OUT/Index.xdl"
cat "$OUT/PageSizes.txt" >>"$LOG"
if have djpeg; then
  for jpg in "$OUT"/ThumbNail_*.jpg; do check "$jpg decodes" djpeg -pnm -outfile /dev/null "$jpg"; done
fi
say "package: res/demo/sample.oxt published as $OUT/Index.xdl ($(wc -l <"$OUT/PageSizes.txt") pages, their texts, thumbnails and sizes)"
# Page 2 alone, published for delivery page by page, and drawn straight from the source.
quiet "$BIN/oxu-generate" res/demo/sample.oxt "$OUT/single" --single-page 2
say "single page: page 2 alone, for delivery page by page, in $OUT/single"
quiet "$BIN/oxu-render" res/demo/sample.oxt --page 2 -o "$OUT/source-page-2.png" --dpi 96
say "source: page 2 drawn straight from the source through its loader: $OUT/source-page-2.png"
for page in 1 2 3; do
  quiet "$BIN/oxu-render" "$OUT/Index.xdl" --page "$page" -o "$OUT/page-$page.png" --dpi 96
  have pngcheck && check "$OUT/page-$page.png is a valid PNG" pngcheck -q "$OUT/page-$page.png"
done
say "pages: the three pages drawn by the screen renderer: $OUT/page-1.png, page-2.png, page-3.png"
view="$OUT/view-800x600.png"
quiet "$BIN/oxu-render" "$OUT/Index.xdl" --page 1 --view 800x600 -o "$view"
magnified="$OUT/view-magnifier.jpg"
quiet "$BIN/oxu-render" "$OUT/Index.xdl" --page 1 --view 800x600 --magnifier -o "$magnified"
have identify && check "$magnified is a JPEG picture" identify -format '%m %wx%h, quality %Q\n' "$magnified"
thumbnail="$OUT/thumbnail-1.png"
quiet "$BIN/oxu-render" "$OUT/Index.xdl" --page 1 --thumbnail 160 -o "$thumbnail"
say "view: page 1 as an 800x600 view shows it ($view), under the magnifier ($magnified), as a thumbnail ($thumbnail)"

# The package sealed into a secure container under a password, and its first page drawn from it
# with the password given on standard input (never on the command line).
printf '<CSFSecurity><Password enable="true" string="Demo-Pa55word"/></CSFSecurity>\n' >"$OUT/security.xml"
quiet "$BIN/oxu-csf" seal "$OUT/Index.xdl" "$OUT/security.xml" "$OUT/sample.csf" </dev/null
echo Demo-Pa55word | quiet "$BIN/oxu-render" "$OUT/sample.csf" --password-file - -o "$OUT/sealed-page-1.png" --dpi 96
say "sealed: $OUT/sample.csf (password Demo-Pa55word), its first page drawn with the password from standard input: $OUT/sealed-page-1.png"
# Opened as the viewer control opens it, without the password: the error dialog it shows.
quiet "$BIN/oxu-open" "$OUT/sample.csf" --dialogs "$OUT" || true
have pngcheck && check "the error dialog $OUT/error-1.png is a valid PNG" pngcheck -q "$OUT/error-1.png"
say "oxu-open: the sealed file opened without its password shows the error dialog: $OUT/error-1.png"

# The viewer control through a host: created by class through the registry, it opens the package
# and draws its first page (the control's window written to control.png), then opens the sealed
# container once the password dialog is answered as a user would; the host prints its events.
quiet "$BIN/oxu-host" --registry "$OUT/registry" --register "$BUILD_DIR/lib/libOrlixClientX.so"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nrender %s\nanswer dialog 189 text 369 "Demo-Pa55word" click 1\nput Filename "%s"\n' \
  "$OUT/Index.xdl" "$OUT/control.png" "$OUT/sample.csf" | host >"$OUT/control.txt"
cat "$OUT/control.txt" >>"$LOG"
have pngcheck && check "the control window $OUT/control.png is a valid PNG" pngcheck -q "$OUT/control.png"
say "oxu-host: the viewer control opened the package ($OUT/control.png), then the sealed file with its password ($(grep -c '^event FileLoaded' "$OUT/control.txt") files loaded)"
# The floor plan calibrated with the calibrate tool, a wall measured with the line tool and a room
# with the rectangle tool, their values in the results bar.
scripts/demo-measure.sh "$BUILD_DIR" "$OUT/Index.xdl" "$OUT/registry" "$OUT" >"$OUT/measure.txt"
cat "$OUT/measure.txt" >>"$LOG"
have pngcheck && check "the control window with the results bar $OUT/measure.png is a valid PNG" pngcheck -q "$OUT/measure.png"
say "measuring: calibrated on a wall ($(sed -n "s/.*calibration: \(3.6 in of drawing are 30 ft\).*/\1/p" "$OUT/measure.txt"), $OUT/control-measured.png), the results bar shows the wall as $(sed -n 's/.*line tool on the wall shows \(.*\)$/\1/p' "$OUT/measure.txt") and the terrace as $(sed -n 's/.*rectangle tool on the terrace shows \(.*\)$/\1/p' "$OUT/measure.txt"): $OUT/measure.png"
# Markup files through the control: a markup opened for review and one for editing over the
# package; with the edit markup open the line tool (18) chosen through MouseTool reaches the
# markup controller; the edit markup is saved as another file and the control window with the
# markups' ink written to control-markups.png; the host prints the events.
sed 's/guid="0F/guid="AF/; s/guid="1F/guid="BF/' tests/fixtures/control/line-and-blockout.xml >"$OUT/review.xml"
cp tests/fixtures/control/line-and-blockout.xml "$OUT/edit.xml"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput MrkReviewFilename "%s"\nput MrkEditFilename "%s"\nput MouseTool 18\nget MouseTool\ncall SaveAsMarkupEdit "%s"\nget MrkEditFilename\nrender %s\n' \
  "$OUT/Index.xdl" "$OUT/review.xml" "$OUT/edit.xml" "$OUT/saved-markup.xml" "$OUT/control-markups.png" | host >>"$LOG" 2>&1
have xmllint && check "$OUT/saved-markup.xml holds markups" \
  xmllint --xpath "count(//*[local-name()='Line' or local-name()='Blockout'])" "$OUT/saved-markup.xml"
say "markup files: one opened for review, one for editing and saved as $OUT/saved-markup.xml, their ink in $OUT/control-markups.png"
# The markup bars: a new markup opened for editing brings the markup tools bar to the control's
# left edge; the arrow tool (41) chosen through MouseTool becomes the line tray's button, and a
# click on that button's arrow opens the tray's pop-out beside it; the window goes to
# markup-bars.png and the host lists the bar's buttons.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\nput MouseTool 41\npump 100\nclick 33 290\npump 100\nrender %s\nwindows\n' \
  "$OUT/Index.xdl" "$OUT/markup-bars.png" | host >"$OUT/markup-bars.txt" 2>&1
cat "$OUT/markup-bars.txt" >>"$LOG"
have pngcheck && check "the control window $OUT/markup-bars.png is a valid PNG" pngcheck -q "$OUT/markup-bars.png"
check "the markup tools bar shows at the left edge" grep -q '^    #32770 id=0 "" (1,56,42,' "$OUT/markup-bars.txt"
say "markup bars: the markup tools bar of a new edit markup, its line tray open on the arrow tool: $OUT/markup-bars.png"
# Markups drawn with the mouse through the host: a line (tool 18), a rectangle cloud (27), a text
# box (13) typed into, and two changemark notes (25) clicked on the page, each confirmed in its
# note dialog with the title the control proposes, which the control numbers 1 and 2 in its
# changemark list (NumberChangemarks, GetChangemarkInfo 1 and 2); the new edit
# markup is saved, counted by xmllint, and the control window with the new ink written to
# markups.png.
info='? ? ? ? ? ? ? ? ? ? ?'
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\nput MouseTool 18\ndrag 150 150 400 220\nput MouseTool 27\ndrag 420 160 600 300\nput MouseTool 13\ndrag 160 320 420 380\ntype "Checked on site"\nput MouseTool 25\nanswer dialog 229 click 1\nclick 500 420\nanswer dialog 229 click 1\nclick 560 420\nput MouseTool 10\nget NumberChangemarks\ncall GetChangemarkInfo 1 %s\ncall GetChangemarkInfo 2 %s\npump 200\nrender %s\ncall SaveAsMarkupEdit "%s"\n' \
  "$OUT/Index.xdl" "$info" "$info" "$OUT/markups.png" "$OUT/drawn-markup.xml" | host >>"$LOG" 2>&1
drawn="a line, a cloud, a text box and two changemark notes"
if have xmllint && [ -s "$OUT/drawn-markup.xml" ]; then
  count() { xmllint --xpath "count(//*[local-name()='$1'])" "$OUT/drawn-markup.xml"; }
  drawn="$(count Line) line, $(count Cloud) cloud, $(count Text) text and $(count Changemark) changemark markups"
fi
say "drawing: $drawn drawn with the mouse, saved as $OUT/drawn-markup.xml, pictured in $OUT/markups.png"
# The changemarks just drawn as a Rich Text report with its list of comments
# (oxu-changemark-report), named for a word processor to open; unrtf reads it into the log.
if [ -s "$OUT/drawn-markup.xml" ] && "$BIN/oxu-changemark-report" "$OUT/Index.xdl" "$OUT/drawn-markup.xml" \
  "$OUT/changemarks.rtf" --list >>"$LOG" 2>&1; then
  have unrtf && check "unrtf reads $OUT/changemarks.rtf" unrtf --nopict --text "$OUT/changemarks.rtf"
  say "changemark report: the changemarks drawn, with their list, as Rich Text for a word processor: $OUT/changemarks.rtf"
else
  say "changemark report: FAILED (see $LOG)"
  failed=1
fi
# Drawn by hand through the host: a blockout dragged across the heading (tool 33; the heading lies
# below the information bar, right of the markup tools bar), the first thumbnail placed as a picture (28) and a stamp template
# placed as a stamp (38) with a click each;
# the edit markup is saved and counted by xmllint, and the blockout, embedded in a redaction
# script, burnt out of a copy by oxu-redact: dldump of its first page no longer draws the heading.
printf '<OXUMarkupStamp majorversion="2" minorversion="9" revision="0"><Stamp stamptoinches="0.01" pageheightinches="8.5"><Matrix>1|0|0|1|0|0</Matrix><Elements><Polygon guid="0123456789ABCDEF0123456789ABCDE4" color="200|0|0"><PointList pointcount="4"><Point><x>0</x><y>0</y></Point><Point><x>120</x><y>0</y></Point><Point><x>120</x><y>40</y></Point><Point><x>0</x><y>40</y></Point></PointList></Polygon></Elements></Stamp></OXUMarkupStamp>\n' >"$OUT/approved.xsp"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\nput MouseTool 33\ndrag 70 56 290 83\nput RasterMrkFilename "%s"\nput MouseTool 28\nclick 620 470\nput MrkStampEntityFilename "%s"\nput MouseTool 38\nclick 640 540\npump 200\nrender %s\ncall SaveAsMarkupEdit "%s"\n' \
  "$OUT/Index.xdl" "$OUT/ThumbNail_1.jpg" "$OUT/approved.xsp" "$OUT/by-hand.png" "$OUT/by-hand.xml" | host >>"$LOG" 2>&1
{ printf '<RedactionScript version="3">'; sed -n '/<OXUMarkupDocument/,$p' "$OUT/by-hand.xml"; printf '</RedactionScript>\n'; } >"$OUT/by-hand.xrs"
rm -rf "$OUT/by-hand-redacted"
quiet "$BIN/oxu-redact" --script "$OUT/by-hand.xrs" "$OUT/Index.xdl" -o "$OUT/by-hand-redacted"
check "dldump draws no 'Ground' on the burnt first page" sh -c "! '$BIN/dldump' '$OUT/by-hand-redacted/Page0.zdl' | grep -q Ground"
check "dldump still draws 'Living' on the burnt first page" sh -c "'$BIN/dldump' '$OUT/by-hand-redacted/Page0.zdl' | grep -q Living"
made="a blockout, a picture and a stamp"
if have xmllint && [ -s "$OUT/by-hand.xml" ]; then
  count() { xmllint --xpath "count(//*[local-name()='$1'])" "$OUT/by-hand.xml"; }
  made="$(count Blockout) blockout, $(count Raster) picture and $(count Stamp) stamp"
fi
say "by hand: $made drawn through the host ($OUT/by-hand.png, $OUT/by-hand.xml), the heading burnt out of $OUT/by-hand-redacted"
# Markup properties the host answers: blockouts drawn with the redaction tool (33) ask the host for
# their reason (RedactionReasonRequested, then its Ex twin, whose answer wins), the hyperlink
# command offers the selected blockouts' links to the host (MarkupPropertyRequested and its Ex
# twin) and, left to the user, the hyperlink dialog sets one on both; a checkview drawn over the
# kitchen (tool 56) is answered Not Ok in the checkview panel with a typed reply; the events go
# to markup-requests.txt, and xmllint reads the reasons, links and the checkview's reply from the
# saved markup.
sed -e "s|\"demo/Index.xdl\"|\"$OUT/Index.xdl\"|" -e "s|\"props.xml\"|\"$OUT/props.xml\"|" \
  -e "s|\"report.pdf\"|\"$OUT/reasons-report.pdf\"|" tests/control/automation/scripts/markupproperties.txt |
  host >"$OUT/markup-requests.txt" 2>&1
cat "$OUT/markup-requests.txt" >>"$LOG"
have xmllint && check "$OUT/props.xml holds two blockouts with the host's reason and the typed link" \
  sh -c "[ \"\$(xmllint --xpath \"count(//*[local-name()='Blockout'][@comment='Legal' and @hyperlink='https://example.org/plan'])\" '$OUT/props.xml')\" = 2 ]"
have xmllint && check "$OUT/props.xml holds the checkview answered Not Ok" \
  sh -c "[ \"\$(xmllint --xpath \"count(//*[local-name()='CheckviewReply'][*[local-name()='CheckViewStatus']='negative'])\" '$OUT/props.xml')\" = 1 ]"
say "markup requests: $(grep -c '^event \(RedactionReasonRequested\|MarkupPropertyRequested\)' "$OUT/markup-requests.txt") reason and hyperlink requests answered by the host ($OUT/markup-requests.txt), a checkview answered Not Ok, saved as $OUT/props.xml"
# Markups addressed by id from the host, on a copy of the demo's markup file (two blockouts and a
# changemark on page 1): their ids listed (GetMarkupEntityList); a piece of the plan taken with
# the copy-region tool (36) pasted back as a picture (PasteImageFromClipboard, which asks the host
# with BeforePaste and tells it with AfterPaste) and placed with a click; the first redaction
# visited by a query by example (QueryExists selects it) and copied to pages 2 and 3 with the
# markup properties bar's Copy to Designated Pages (at 348,42 of the 800 x 600 control, shown
# once the host allows the copy), confirmed. xmllint counts the saved picture and each page's
# blockouts.
cp res/demo/export-markups.xml "$OUT/entities.xml"
query='<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp><type-equal-to name=\"Type\" value=\"Blockout\"/></qbe-exp></qbe-query>'
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput UserName "demo"\ncall OpenMarkupEdit "%s"\ncall GetMarkupEntityList 0 "" ?\ncall SetOrlixXParam "enablecopymarkuptoallpages" "true" 0\nput MouseTool 36\ndrag 450 200 550 280\ncall PasteImageFromClipboard\nclick 600 450\nput MouseTool 10\ncall QueryExists "%s" ?\nanswer dialog 1045 click 1048 text 1049 "2-3" click 1\nanswer dialog 267 click 1\nclick 348 42\nrender "%s"\ncall SaveAsMarkupEdit "%s"\n' \
  "$OUT/Index.xdl" "$OUT/entities.xml" "$query" "$OUT/entities.png" "$OUT/entities-saved.xml" | host >"$OUT/entities.txt" 2>&1
cat "$OUT/entities.txt" >>"$LOG"
listed=$(sed -n 's/^result GuidList="\(.*\)"$/\1/p' "$OUT/entities.txt" | head -n 1 | awk -F'<[|]>' '{ print NF }')
check "the host heard BeforePaste and then AfterPaste" sh -c "grep -A1 '^event BeforePaste' '$OUT/entities.txt' | grep -q '^event AfterPaste'"
check "QueryExists found a redaction" grep -q '^result pVal=1$' "$OUT/entities.txt"
copied="the redaction"
if have xmllint && [ -s "$OUT/entities-saved.xml" ]; then
  blockouts() { xmllint --xpath "count(//*[local-name()='Page'][@index='$1']//*[local-name()='Blockout'])" "$OUT/entities-saved.xml"; }
  check "$OUT/entities-saved.xml holds the pasted picture" \
    sh -c "[ \"\$(xmllint --xpath \"count(//*[local-name()='Raster'])\" '$OUT/entities-saved.xml')\" = 1 ]"
  check "pages 2 and 3 of $OUT/entities-saved.xml hold the copied redaction" sh -c "[ '$(blockouts 1) $(blockouts 2)' = '1 1' ]"
  copied="$(blockouts 1) and $(blockouts 2) blockouts"
fi
say "markup entities: $listed markups listed by id, a picture pasted, the redaction a query found copied to pages 2 and 3 ($copied there): $OUT/entities-saved.xml, $OUT/entities.png"
# The host drives the view: two NextPage calls turn to page 3, Rotate90 turns it a quarter, and
# SaveViewAsEx saves what the window shows as view.jpg (read back by djpeg when present).
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NextPage\ncall NextPage\npump 600\ncall Rotate90\npump 600\nget CurrentPageNumber\ncall SaveViewAsEx "%s" 0 85\n' \
  "$OUT/Index.xdl" "$OUT/view.jpg" | host >>"$LOG" 2>&1
have djpeg && check "the saved view $OUT/view.jpg reads back" djpeg -outfile /dev/null "$OUT/view.jpg"
say "paging: turned to page 3 and a quarter round through the host, the view saved as $OUT/view.jpg"
# Banners and search through the host: a print banner at the top left and a screen watermark,
# the window with the watermark written to banner.png, then FindText stepping through every hit
# of "the" in the sample (one call more than grep counts in its page texts, which ends at 0).
hits=$(for f in "$OUT"/page*.txt; do iconv -f UTF-16 -t UTF-8 "$f"; echo; done | grep -o -i the | wc -l)
{
  printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\n' "$OUT/Index.xdl"
  printf 'call SetBanner "CONFIDENTIAL" 0 1 1 0 0\nput ScreenWatermark "DRAFT"\ncall SetWatermarkOpacity 0 60\n'
  printf 'get TopLeft\nget ScreenWatermark\ncall GetWatermarkOpacity 0 ?\npump 100\nrender %s\n' "$OUT/banner.png"
  for _ in $(seq 0 "$hits"); do printf 'call FindText "the" 1 0 2 "" ?\n'; done
} | host >"$OUT/banners.txt"
cat "$OUT/banners.txt" >>"$LOG"
stepped=$(grep -c 'result result=1' "$OUT/banners.txt" || true)
[ "$stepped" = "$hits" ] || { echo "  CHECK FAILED: FindText stepped through $stepped hits, grep counts $hits"; failed=1; }
say "banners and search: a banner and the watermark DRAFT ($OUT/banner.png); FindText \"the\" stepped through $stepped hits, as grep counts"
# The find bar: "the" typed into the search box of the information bar and Enter, then Search
# Results; the results list's caption is printed and its picture written to search.png.
bar=$((800 - 261))
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nclick %d 42\ntype "the"\nkey enter\npump 1000\nanswer dialog 3824 caption render "%s" end 2\nclick %d 42\n' \
  "$OUT/Index.xdl" $((bar + 86)) "$OUT/search.png" $((bar + 247)) | host >"$OUT/search.txt"
cat "$OUT/search.txt" >>"$LOG"
caption=$(sed -n 's/^dialog caption = //p' "$OUT/search.txt")
[ "$caption" = "Search Results: $hits found" ] || { echo "  CHECK FAILED: the results list reads \"$caption\", grep counts $hits"; failed=1; }
have pngcheck && check "the results list $OUT/search.png is a valid PNG" pngcheck -q "$OUT/search.png"
say "find bar: \"the\" searched from the search bar; the results list reads \"$caption\": $OUT/search.png"
# The focused review: the document read through a band across the middle of its window, the
# page above and below it shaded; its window is pictured as focus.png, then closed.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nanswer dialog "Verify Entire Document" render "%s" end 2\ncall ShowFocusedReview\n' \
  "$OUT/Index.xdl" "$OUT/focus.png" | host >>"$LOG" 2>&1
say "focused review: the document read through a band across its window: $OUT/focus.png"
# The revision of the sample (a wall moved, a room added, a word of the title changed) compared
# with it through the control: its differences in colour (deleted red, added green, changed
# yellow, unchanged grey), the two side by side, and their texts in the text compare panes.
quiet "$BIN/oxu-generate" res/demo/sample-revised.oxt "$OUT/revised"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput CompareFilename "%s"\npump 600\nget CompareTotalPages\nget CompareViewMode\nrender %s\nput CompareViewMode 3\nrender %s\nput CompareViewMode 10\npump 600\nget CompareViewMode\nrender %s\n' \
  "$OUT/Index.xdl" "$OUT/revised/Index.xdl" "$OUT/compare-overlay.png" "$OUT/compare-side.png" "$OUT/text-compare.png" |
  host >>"$LOG" 2>&1
say "compare: a revision's differences in colour ($OUT/compare-overlay.png), side by side (compare-side.png), the texts compared (text-compare.png)"
# The same texts compared in the text compare panes, whose folded unchanged bands show their fold
# markers (textcompare-markers.png), and the printable report of the comparison written by the
# control: the two names, the counts, a legend and the text in the difference colours.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nput CompareFilename "%s"\npump 600\nput CompareViewMode 10\npump 600\nrender %s\ncall ExportTextCompareReport "%s" "<TextCompareReportData><Document1>sample</Document1><Document2>sample-revised</Document2></TextCompareReportData>"\n' \
  "$OUT/Index.xdl" "$OUT/revised/Index.xdl" "$OUT/textcompare-markers.png" "$OUT/compare-report.pdf" | host >>"$LOG" 2>&1
have qpdf && check "$OUT/compare-report.pdf is a sound PDF file" qpdf --check "$OUT/compare-report.pdf"
have pdftotext && check "$OUT/compare-report.pdf names both documents" sh -c "pdftotext '$OUT/compare-report.pdf' - | grep -q 'sample-revised'"
say "text compare report: the comparison printed to $OUT/compare-report.pdf; the panes' fold markers in textcompare-markers.png"
# The activity log as a host keeps it: logging begun with a style sheet, the package opened, an
# event of the host's own, the log written; xmllint reads it back.
printf 'create OrlixClientX.OrlixClientXView_1 800 600\ncall BeginLogging "%s" "audit.xsl"\nput Filename "%s"\npump 600\ncall BeginLogEvent "DemoReview" "page 1 read"\ncall EndLogEvent\ncall EndLogging 1\n' \
  "$OUT/audit.xml" "$OUT/Index.xdl" | host >>"$LOG" 2>&1
cat "$OUT/audit.xml" >>"$LOG"
have xmllint && check "$OUT/audit.xml is well-formed XML" xmllint --noout "$OUT/audit.xml"
say "activity log: the host's session written by the control to $OUT/audit.xml"
# The redaction reasons as the viewer keeps them: written to Reasons.ini (UTF-16 with its byte-order
# mark, an empty reason as "<blank>") and read back.
mkdir -p "$OUT/settings"
quiet "$BIN/oxu-reasons" "$OUT/settings" "Privacy" "Legal advice" "" "Personal data"
say "reasons: four redaction reasons written to $OUT/settings/Reasons.ini as the viewer keeps them, and read back"
quiet "$BIN/oxu-controls" --png "$OUT/controls.png"
quiet "$BIN/oxu-widgets" --png "$OUT/widgets.png"
quiet "$BIN/oxu-widgets" --theme Black --extension res/demo/extension/sample.xml --png "$OUT/widgets-black.png"
have pngcheck && check "the pictures of the view, the thumbnail, the controls and the widgets are valid PNGs" \
  pngcheck -q "$view" "$thumbnail" "$OUT/controls.png" "$OUT/widgets.png" "$OUT/widgets-black.png"
say "widgets: a dialog of every control ($OUT/controls.png), the viewer's widgets (widgets.png), in the theme Black with a host's buttons (widgets-black.png)"
markups="$OUT/markups.xml"
quiet "$BIN/oxu-markup-convert" tests/fixtures/markup/model/legacy.mrk "$markups"
have xmllint && check "$markups is well-formed XML" xmllint --noout "$markups"
say "markup convert: a markup file of the older text format as markup XML: $markups"
# Measurement markups of a length, an area and a count category over the floor plan: each
# category's total with its label, and the page drawn with them in their categories' colours.
measures=tests/fixtures/markup/model/measure-categories.xml
quiet "$BIN/oxu-markup-convert" "$measures" "$OUT/measures.xml"
quiet "$BIN/oxu-render" "$OUT/Index.xdl" --page 1 -o "$OUT/measures.png" --dpi 150 --markup "$measures"
say "measure categories: a length, an area and a count drawn and labelled in their colours: $OUT/measures.png"
# The same dialog in a real window: oxu-controls --x11 on an X server of its own, photographed.
x11_photo() {
  local out=$1 dir xvfb app display ok=1
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -nolisten tcp -screen 0 720x520x24 3>"$dir/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$dir/display")"
  DISPLAY=$display "$BIN/oxu-controls" --x11 >>"$LOG" 2>&1 &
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
if have Xvfb && have xdotool && have import && x11_photo "$OUT/controls-x11.png"; then
  say "x11: the same dialog in a real window on a private X display, photographed: $OUT/controls-x11.png"
fi

# A small PDF file without cross-reference data: the reader repairs it, the writer copies it
# encrypted with AES (passwords from standard input), and the copy opens with the user password.
pdf="$OUT/sample.pdf"
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Rotate 90 /Contents 4 0 R >>\nendobj\n4 0 obj\n<< /Length 11 >>\nstream\n0 0 m 9 9 l\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%%%EOF\n' >"$pdf"
quiet "$BIN/oxu-pdfinfo" "$pdf"
printf 'reader\nowner\n' | quiet "$BIN/oxu-pdfcopy" "$pdf" "$OUT/sample-aes.pdf" --encrypt aes --user-file - --owner-file -
printf 'reader\n' | quiet "$BIN/oxu-pdfinfo" "$OUT/sample-aes.pdf" --password-file -
have qpdf && check "the encrypted copy $OUT/sample-aes.pdf is sound" qpdf --check --password=reader "$OUT/sample-aes.pdf"
say "pdf: a PDF without cross-reference data repaired ($pdf) and copied encrypted with AES: $OUT/sample-aes.pdf (user password reader, owner password owner)"
# Two copies of that file one after the other read as one document of two files, and a file with
# layers lists its display order (a label over two groups, one of them off).
cat "$pdf" "$pdf" >"$OUT/two-files.pdf"
quiet "$BIN/oxu-pdfinfo" "$OUT/two-files.pdf" --multi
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
quiet "$BIN/oxu-pdfinfo" "$OUT/layers.pdf" --layers
say "pdf: two files one after the other read as one document ($OUT/two-files.pdf), and a file's layers listed ($OUT/layers.pdf)"
# Bookmarks, a link and a note written by Ghostscript's pdfmark, and a file qpdf attaches: the
# reader lists the outline, the annotations and the embedded file, and the fonts.
if have gs && have qpdf; then
  printf '[ /Title (Introduction) /Page 1 /OUT pdfmark\n[ /Title (Details) /Page 2 /View [/FitH 500] /OUT pdfmark\n[ /Rect [72 600 300 640] /Action << /Subtype /URI /URI (https://example.com/) >> /Subtype /Link /ANN pdfmark\n[ /Rect [72 500 100 530] /Contents (Read me first) /Subtype /Text /ANN pdfmark\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (Marks) show showpage showpage\n' >"$OUT/marks.ps"
  quiet gs -q -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -sOutputFile="$OUT/marks.pdf" "$OUT/marks.ps"
  printf 'notes\n' >"$OUT/notes.txt"
  quiet qpdf "$OUT/marks.pdf" --add-attachment "$OUT/notes.txt" --key=notes.txt -- "$OUT/marks-attached.pdf"
  quiet "$BIN/oxu-pdfinfo" "$OUT/marks-attached.pdf" --outline --annots --attachments
  quiet "$BIN/oxu-pdfinfo" "$OUT/marks.pdf" --fonts
  say "pdf: the outline, link, note, attached file and fonts of a file Ghostscript and qpdf made: $OUT/marks-attached.pdf"
fi
# The PDF engine's colour manager converts a colour, and the image reader takes the error
# dialog's picture back out of a PDF that img2pdf wrapped it in.
cmyk=$("$BIN/oxu-pdfcolor" --from rgb 1 0 0 --to cmyk)
say "colour: RGB red as CMYK through the colour manager: $cmyk"
if [ -f "$OUT/error-1.png" ] && have img2pdf && have pdfimages; then
  quiet img2pdf "$OUT/error-1.png" -o "$OUT/picture.pdf"
  obj=$(pdfimages -list "$OUT/picture.pdf" | awk 'NR == 3 { print $11 }')
  quiet "$BIN/oxu-pdfimage" "$OUT/picture.pdf" "$obj" -o "$OUT/picture-out.png"
  say "image: the error dialog's picture read back out of $OUT/picture.pdf: $OUT/picture-out.png"
fi
# A two-page sample written through the engine's PDF writer (paths, shadings, patterns, a form,
# JPEG, Flate and CCITT images, a tagged figure, links and an annotation), checked by qpdf and
# listed by pdfimages.
quiet "$BIN/oxu-pdfwrite" "$OUT/written.pdf"
have qpdf && check "$OUT/written.pdf passes qpdf --check" qpdf --check "$OUT/written.pdf"
have pdfimages && check "pdfimages lists the images of $OUT/written.pdf" pdfimages -list "$OUT/written.pdf"
say "pdf writer: a two-page sample of paths, shadings, patterns, images, links and a note: $OUT/written.pdf"
# The text sample: standard, Type 3, generated Type 1 and embedded TrueType and Type 1 fonts;
# then marked PDF/A-1b (every font embedded) and linearized for fast web view.
quiet "$BIN/oxu-pdfwrite" "$OUT/text.pdf" --text
have pdftotext && check "pdftotext reads the text of $OUT/text.pdf" pdftotext "$OUT/text.pdf" -
quiet "$BIN/oxu-pdfwrite" "$OUT/text-pdfa1b.pdf" --text --pdfa1b
quiet "$BIN/oxu-pdfcopy" "$OUT/text.pdf" "$OUT/text-fast.pdf" --linearize
for sample in text text-pdfa1b text-fast; do
  have pdffonts && check "pdffonts lists the fonts of $OUT/$sample.pdf" pdffonts "$OUT/$sample.pdf"
  have pdfinfo && check "pdfinfo reads $OUT/$sample.pdf" pdfinfo "$OUT/$sample.pdf"
done
say "pdf text: text in five kinds of font ($OUT/text.pdf), marked PDF/A-1b (text-pdfa1b.pdf), linearized (text-fast.pdf)"
# A shading Ghostscript wrote from PostScript's shfill, drawn through the engine's shading driver.
if have gs; then
  printf '%%!PS\n<< /PageSize [288 144] >> setpagedevice\n<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [60 72 8 200 72 60] /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0.8 0] /C1 [0.1 0.2 0.7] /N 1 >> >> shfill showpage\n' >"$OUT/shading.ps"
  quiet gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o "$OUT/shading.pdf" "$OUT/shading.ps"
  for obj in $(seq 1 30); do
    if "$BIN/oxu-pdfshade" "$OUT/shading.pdf" "$obj" -o "$OUT/shading.png" --dpi 144 >>"$LOG" 2>/dev/null; then
      say "shading: the radial shading of $OUT/shading.pdf (object $obj) drawn: $OUT/shading.png"
      break
    fi
  done
fi
# The first page of the sample brochure drawn through the engine's content interpreter, beside
# poppler's picture of the same page.
if "$BIN/oxu-pdfrender" res/demo/brochure.pdf --dpi 72 -o "$OUT/brochure-page1.png" >>"$LOG" 2>&1; then
  beside=""
  if have pdftoppm; then
    pdftoppm -r 72 -png -singlefile res/demo/brochure.pdf "$OUT/brochure-page1-pdftoppm"
    if have convert && convert "$OUT/brochure-page1.png" "$OUT/brochure-page1-pdftoppm.png" +append "$OUT/brochure-page1-beside.png"; then
      beside=", beside pdftoppm's picture in $OUT/brochure-page1-beside.png"
    fi
  fi
  say "pdf render: page 1 of res/demo/brochure.pdf drawn: $OUT/brochure-page1.png$beside"
fi
# A page of a soft-masked image, a tiling pattern and Type 3 text, drawn by the interpreter.
if python3 scripts/transparency_page.py "$OUT/transparency.pdf" >>"$LOG" 2>&1 &&
  quiet "$BIN/oxu-pdfrender" "$OUT/transparency.pdf" --dpi 100 -o "$OUT/transparency.png"; then
  say "pdf render: a soft-masked image, a tiling pattern and Type 3 text drawn: $OUT/transparency.png"
fi

# Search and redaction: the hits of a query, and 'kitchen' burned out of a copy of the package.
"$BIN/oxu-find" --all 'anyof::kitchen "floor plan"' "$OUT/Index.xdl" >"$OUT/search.txt"
cat "$OUT/search.txt" >>"$LOG"
say "search: $(grep -c '^page ' "$OUT/search.txt") hits of 'anyof::kitchen \"floor plan\"' in the package, listed in $LOG"
quiet "$BIN/oxu-redact" --pattern kitchen --reason Demo "$OUT/Index.xdl" -o "$OUT/redacted" --markup "$OUT/redacted.xml"
check "oxu-find finds no 'kitchen' in $OUT/redacted" sh -c "! '$BIN/oxu-find' --all kitchen '$OUT/redacted/Index.xdl'"
check "oxu-find finds no 'kitchen' in the redacted page texts" sh -c "! '$BIN/oxu-find' --all kitchen '$OUT'/redacted/page*.txt"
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
say "redact: 'kitchen' burned out of a copy of the package: none of the $(ls "$OUT/redacted" | wc -l) files of $OUT/redacted holds it"
# A redaction script of the SSN and e-mail patterns run through the control on a copy of the
# package with a new edit markup: the host prints the count, and the results message the
# control shows is pictured as results.png.
quiet "$BIN/oxu-generate" res/demo/sample.oxt "$OUT/script-copy"
printf '<RedactionScript version="3"><RedactionCommand comment="Privacy"><SearchString string="[:ssn:]"/><SearchString string="[:email:]"/></RedactionCommand></RedactionScript>\n' >"$OUT/privacy.xrs"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall NewMarkup\ncall BeginLogging "%s" "audit.xsl"\nanswer dialog 794 render "%s" click 791\ncall RedactFromScript "%s" ?\ncall EndLogging 1\n' \
  "$OUT/script-copy/Index.xdl" "$OUT/run.log" "$OUT/results.png" "$OUT/privacy.xrs" | host >"$OUT/script.txt"
cat "$OUT/script.txt" >>"$LOG"
have xmllint && check "the activity log $OUT/run.log holds the RunScript event" \
  sh -c "[ \"\$(xmllint --xpath 'count(//RunScript)' '$OUT/run.log')\" = 1 ]"
say "redaction script: $OUT/privacy.xrs run through the control ($(grep -o 'NumRedactions=[0-9]*' "$OUT/script.txt")), its results message $OUT/results.png, its activity log $OUT/run.log"
# Redact Privacy Info as a user reaches it, on another copy: "Redact" on the task bar (at
# 403,15 of the 800 x 600 control) makes an edit markup and puts the redaction tools bar in the
# left column, pictured with the control; the bar's Redact Privacy Info button (at 17,177) opens
# the dialog, answered with its social security numbers and e-mail addresses; the results message
# is printed and pictured, and the markup saved and checked.
quiet "$BIN/oxu-generate" res/demo/sample.oxt "$OUT/bar-copy"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\nclick 403 15\nrender "%s"\nanswer dialog 1199 click 1212 click 1\nanswer dialog 794 print 793 render "%s" click 791\nclick 17 177\ncall SaveAsMarkupEdit "%s"\n' \
  "$OUT/bar-copy/Index.xdl" "$OUT/redaction-bar.png" "$OUT/privacy-results.png" "$OUT/privacy.xml" | host >"$OUT/bar.txt"
cat "$OUT/bar.txt" >>"$LOG"
have pngcheck && check "$OUT/redaction-bar.png is a valid PNG" pngcheck -q "$OUT/redaction-bar.png"
have xmllint && check "$OUT/privacy.xml is well-formed XML" xmllint --noout "$OUT/privacy.xml"
say "redaction bar: task bar Redact, then the bar's Redact Privacy Info ($OUT/redaction-bar.png): $(sed -n 's/^dialog item 793 = //p' "$OUT/bar.txt") ($OUT/privacy-results.png), saved as $OUT/privacy.xml"
# The package exported to multi-page TIFF with two blockouts and a changemark (oxu-export): the
# pages, the redaction reason report and the changemark notes, each page in the smallest form
# that keeps its colours; the reason report also as a text file. tesseract reads the pages.
quiet "$BIN/oxu-export" "$OUT/Index.xdl" --tiff "$OUT/sample.tif" --markup res/demo/export-markups.xml \
  --reasons --notes --extra-pages "$OUT/sample-reasons.txt"
have tiffinfo && check "tiffinfo reads $OUT/sample.tif" tiffinfo "$OUT/sample.tif"
if have tesseract; then
  read_text=$(tesseract "$OUT/sample.tif" stdout 2>/dev/null)
  printf '%s\n' "$read_text" >>"$LOG"
  if printf '%s' "$read_text" | grep -qiE 'kitchen|pool'; then
    echo "    REDACTION FAILED: tesseract reads a covered word in $OUT/sample.tif" >&2
    exit 1
  fi
fi
say "export: the package as multi-page TIFF with two blockouts, a changemark and the reason report: $OUT/sample.tif"
# The package published to PDF and to PDF/A-1b with the same markups (oxu-export --pdf): what
# the blockouts cover is in neither file; pdfinfo and pdffonts of both.
for kind in pdf pdfa; do
  option=""
  [ "$kind" = pdfa ] && option="--pdfa1b"
  quiet "$BIN/oxu-export" "$OUT/Index.xdl" --pdf "$OUT/published-$kind.pdf" $option --bookmarks --links \
    --markup res/demo/export-markups.xml --reasons --notes
  if have pdfinfo; then
    check "pdfinfo reads $OUT/published-$kind.pdf" pdfinfo "$OUT/published-$kind.pdf"
    check "pdffonts lists the fonts of $OUT/published-$kind.pdf" pdffonts "$OUT/published-$kind.pdf"
    if pdftotext "$OUT/published-$kind.pdf" - | grep -qiE 'kitchen|pool'; then
      echo "    REDACTION FAILED: a covered word is in the text of $OUT/published-$kind.pdf" >&2
      exit 1
    fi
  fi
done
if /usr/bin/python3 -c 'import pikepdf' 2>/dev/null; then
  check "pikepdf reads $OUT/published-pdfa.pdf as PDF/A" /usr/bin/python3 -c \
    'import pikepdf,sys; status = pikepdf.open(sys.argv[1]).open_metadata().pdfa_status; print("PDF/A-" + status); sys.exit(not status)' \
    "$OUT/published-pdfa.pdf"
fi
say "export: the same as PDF ($OUT/published-pdf.pdf) and PDF/A-1b (published-pdfa.pdf); no covered word in their text"
# The package published in one run to a package, a secure container and PDF (oxu-export
# --xdl --csf --pdf), and the container opened again as the viewer control opens it.
quiet "$BIN/oxu-export" "$OUT/Index.xdl" --xdl "$OUT/published-xdl" --csf "$OUT/published.csf" --pdf "$OUT/published-chain.pdf"
quiet "$BIN/oxu-open" "$OUT/published.csf"
say "publish: one run to a package ($OUT/published-xdl), a secure container (published.csf) and PDF (published-chain.pdf)"
# The customisation documents a host hands the viewer: a UI adjustment, a command sequence and
# a query by example, each read, printed and written back (oxu-uidoc), checked with xmllint.
for doc in adjustment sequence query; do
  quiet "$BIN/oxu-uidoc" "res/demo/uidoc/$doc.xml" --write "$OUT/uidoc-$doc.xml"
  have xmllint && check "$OUT/uidoc-$doc.xml is well-formed XML" xmllint --noout "$OUT/uidoc-$doc.xml"
done
say "customisation: a UI adjustment, a command sequence and a query read and written back: $OUT/uidoc-*.xml"

# Office documents and PDFs through the converter library: a two-page letter and a brochure are
# printed to metafiles by the print stand-in (the office program, text kept as text), published as
# packages, page 1 of each drawn, and the sample source packed into a CSF.
for source in res/demo/letter.rtf res/demo/brochure.pdf; do
  name=$(basename "${source%.*}")
  mkdir -p "$OUT/convert-$name"
  quiet "$BIN/oxu-convert" "$source" "$OUT/convert-$name" --compressed --text-dump
  quiet "$BIN/oxu-render" "$OUT/convert-$name/Index.xdl" --page 1 -o "$OUT/convert-$name-page-1.png" --dpi 96
done
check "oxu-find finds 'invoice 4711' in the converted letter's text" "$BIN/oxu-find" 'invoice 4711' "$OUT/convert-letter/Index.xdl"
mkdir -p "$OUT/convert-csf"
quiet "$BIN/oxu-convert" res/demo/sample.oxt "$OUT/convert-csf" --output sample.csf --compressed
check "oxu-csf reads $OUT/convert-csf/sample.csf" "$BIN/oxu-csf" info "$OUT/convert-csf/sample.csf"
say "convert: a letter and a brochure published through the office program, their text searchable ($OUT/convert-letter-page-1.png, convert-brochure-page-1.png), the sample packed into $OUT/convert-csf/sample.csf"
# The integration plug-in against the test document server, which publishes that CSF: oxu-integration
# asks for it as the viewer does, and the viewer control in oxu-host opens it through the plug-in
# advised on its file-I/O connection point.
store="$OUT/docserver"
mkdir -p "$store/published/C"
cp "$OUT/convert-csf/sample.csf" "$store/published/C/Index.csf"
python3 tests/support/docserver.py --documents "$store" >"$store/port.txt" 2>>"$LOG" &
docserver=$!
for _ in $(seq 100); do grep -q '^PORT ' "$store/port.txt" 2>/dev/null && break; sleep 0.1; done
dms="http://127.0.0.1:$(sed -n 's/^PORT //p' "$store/port.txt")/dms"
printf 'docid=plan\ndocversion=1\ncompositionid=C\nisready=%s\ngetxdl=%s\n' "$dms" "$dms" >"$store/params.txt"
quiet "$BIN/oxu-integration" "$store/params.txt"
printf 'create OrlixClientX.OrlixClientXView_1 800 600\nintegration "%s"\nput RequestFileIOIntegration 1\nput OrlixXParams "docid=plan\\ndocversion=1\\ncompositionid=C\\nisready=%s\\ngetxdl=%s\\n"\npump 600\nget TotalPages\nrender %s\n' \
  "$BUILD_DIR/lib/libgeneric.so" "$dms" "$dms" "$OUT/integration.png" | host >"$OUT/integration.txt"
cat "$OUT/integration.txt" >>"$LOG"
say "integration: the server's published container opened through the plug-in ($(grep -o 'TotalPages = [0-9]*' "$OUT/integration.txt")): $OUT/integration.png"
# The server's markups: listed with their display names, one saved under a new name, and a PDF
# made by pdftocairo exported to the server with its publish option answered "Save to file" (the
# server takes it when the option is not asked).
mkdir -p "$store/markups"
printf '<?xml version="1.0"?>\n<markups/>\n' >"$store/markups/review"
printf 'review|demo|1388491200' >"$store/markups/review.native"
printf 'docid=plan\ndocversion=1\nusername=demo\nmultipartmarkupsaves=true\nremovepdfdialog=true\nmarkuplist=%s\ngetmarkup=%s\ncreatemarkup=%s\nexportpdf=%s\n' \
  "$dms" "$dms" "$dms" "$dms" >"$store/markup-params.txt"
pdftocairo -pdf res/demo/brochure.pdf "$OUT/brochure-export.pdf"
quiet "$BIN/oxu-integration" "$store/markup-params.txt" --markups --save-as "review copy" "$store/markups/review" \
  --export pdf "$OUT/brochure-export.pdf"
say "integration: the server's markups listed, one saved as 'review copy', a PDF exported: $store/markups, $store/exports"
# The wrapper control a page embeds: a copy of it in a folder of its own, beside it the package key
# an administrator placed there; the server offers the plug-in signed with that key. oxu-host
# creates the wrapper by its ProgID, which downloads and verifies the plug-in, installs and loads
# it, and opens the published document through it; its window is written to wrapper.png.
wrapdir="$OUT/wrapper"
mkdir -p "$wrapdir/lib" "$store/files"
cp "$BUILD_DIR/lib/libOrlixClientXWrapper.so" "$wrapdir/lib/"
openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$wrapdir/package-key.pem" 2>/dev/null
openssl pkey -in "$wrapdir/package-key.pem" -pubout -out "$wrapdir/lib/OrlixClientXWrapper.settings" 2>/dev/null
for language in ENU DEU; do
  cp "$BUILD_DIR/lib/libgeneric.so" "$store/files/generic_$language.dll"
  openssl dgst -sha256 -sign "$wrapdir/package-key.pem" -out "$store/files/generic_$language.dll.sig" "$store/files/generic_$language.dll"
done
quiet "$BIN/oxu-host" --registry "$OUT/registry" --register "$wrapdir/lib/libOrlixClientXWrapper.so"
printf 'create OrlixClientXWrapper.OrlixClientXWrapper_1 800 600\nput RequestFileIOIntegration 1\nput OrlixXParams "integrationurl=%s/files/generic.dll\\nintegrationversion=8.2\\ndocid=plan\\ndocversion=1\\ncompositionid=C\\nisready=%s\\ngetxdl=%s\\n"\nexpect FileLoaded 20000\npump 600\nget TotalPages\nrender %s\n' \
  "${dms%/dms}" "$dms" "$dms" "$OUT/wrapper.png" | host >>"$LOG" 2>&1
say "wrapper: installed $(cd "$wrapdir/lib" && ls libIntegration_*.so) after verifying its signature, and showed the document: $OUT/wrapper.png"
kill "$docserver"
wait "$docserver" 2>/dev/null || true
# Printing: the sample's pages as one job to the queue of a private print spooler, whose PDF
# printer writes the job into the demonstration's folder; pdfinfo reads what it wrote.
if [ -x "$BUILD_DIR/test-tools/private-spooler" ] && [ -x /usr/sbin/cupsd ]; then
  mkdir -p "$OUT/print"
  quiet "$BUILD_DIR/test-tools/private-spooler" "$OUT/print" "$BIN/oxu-print" res/demo/sample.oxt
  have pdfinfo && check "pdfinfo reads the printed job $OUT/print/Office.pdf" pdfinfo "$OUT/print/Office.pdf"
  say "print: the sample printed as one job to a private print spooler, whose PDF printer wrote $OUT/print/Office.pdf"
  # The same through the viewer control's print driver: PrintPageRange over every page of the
  # package in oxu-host, each page fitted and turned onto the paper, with the job's events.
  mkdir -p "$OUT/print-control"
  pages=$(wc -l <"$OUT/PageSizes.txt")
  printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall PrintPageRange 1 %d\n' \
    "$OUT/Index.xdl" "$pages" >"$OUT/print-control/script.txt"
  "$BUILD_DIR/test-tools/private-spooler" "$OUT/print-control" "$BIN/oxu-host" --registry "$OUT/registry" \
    "$OUT/print-control/script.txt" >"$OUT/print-control/events.txt" 2>>"$LOG" || true
  cat "$OUT/print-control/events.txt" >>"$LOG"
  have pdfinfo && check "pdfinfo reads the control's job $OUT/print-control/Office.pdf" pdfinfo "$OUT/print-control/Office.pdf"
  say "print: the control's PrintPageRange 1 $pages sent $(grep -c '^event PageOutput ' "$OUT/print-control/events.txt") pages through its print driver: $OUT/print-control/Office.pdf"
  # The host asks the control for the spooler's printers, prints page 1, and mirrors a scanned
  # page (a raster of four by two pixels, a blue quarter on the right) left to right; the
  # events it printed go to the log.
  mkdir -p "$OUT/print-members"
  printf 'oxt 1\npage "Scan"\n0x8001 [f32 0 0 400 200] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 1\n0x1013 u8 1 f32 0 0 f32 1 0 f32 0 1 f32 100 0 0 100 0 0 u8 0 0 0 f32 1 u32 0x00CC0020 i32 4 i32 2 i32 12 i32 3 hex "0000ff0000ff0000ffff00000000ff0000ff0000ffff0000" text null null i32 0\n' \
    >"$OUT/print-members/scan.oxt"
  quiet "$BIN/oxu-generate" "$OUT/print-members/scan.oxt" "$OUT/print-members/scan"
  printf 'create OrlixClientX.OrlixClientXView_1 800 600\nput Filename "%s"\npump 600\ncall OXEnumeratePrinters ?\ncall OXGetPrinterNames ?\ncall OXGetDefaultPrinterName ?\ncall PrintPageRange 1 1\nput Filename "%s"\npump 600\nrender %s\ncall MirrorRaster 1 0\nrender %s\n' \
    "$OUT/Index.xdl" "$OUT/print-members/scan/Index.xdl" "$OUT/print-members/scan.png" "$OUT/print-members/mirrored.png" \
    >"$OUT/print-members/script.txt"
  "$BUILD_DIR/test-tools/private-spooler" "$OUT/print-members" "$BIN/oxu-host" --registry "$OUT/registry" \
    "$OUT/print-members/script.txt" >"$OUT/print-members/events.txt" 2>>"$LOG" || true
  cat "$OUT/print-members/events.txt" >>"$LOG"
  have pdfinfo && check "pdfinfo reads the one page printed, $OUT/print-members/Office.pdf" pdfinfo "$OUT/print-members/Office.pdf"
  say "print members: the printers enumerated, page 1 printed ($OUT/print-members/Office.pdf), the scan mirrored: $OUT/print-members/scan.png, $OUT/print-members/mirrored.png"
fi
echo "On your desktop, $BIN/oxu-view $OUT/Index.xdl shows the package in a window (Page Down turns the page)."
if [ "$failed" != 0 ]; then
  echo "Some checks failed: see $(cd "$OUT" && pwd)/demo.log." >&2
  exit 1
fi
echo "The pictures and files are in $(cd "$OUT" && pwd); what the programs and checkers printed is in $(cd "$OUT" && pwd)/demo.log."
