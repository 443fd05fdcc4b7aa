#!/bin/sh
# oxu-export as a user runs it: its usage and exit codes, bad input, a package with a page file
# missing, and the files it leaves; tiffinfo reads what it writes.
# usage: export_host_check.sh OXU-EXPORT OXU-GENERATE SAMPLE.oxt WORKDIR
set -u
export_tool=$1 generate=$2 sample=$3 work=$4
command -v tiffinfo >/dev/null 2>&1 || { echo "tiffinfo missing"; exit 77; }
. "$(dirname "$0")/host_check_steps.sh"

"$generate" "$sample" "$work/pkg" >/dev/null || fail "the sample package cannot be made"

expect_exit 2 "$export_tool"
expect_exit 2 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/a.tif" --compression zip
expect_exit 2 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/a.tif" --dpi 0
"$export_tool" --help | grep -q "exit status: 0 done, 1 failed" || fail "the usage gives no exit codes"

# Bad input: a missing document, a page past the document, an output folder that is missing.
expect_exit 1 "$export_tool" "$work/none.xdl" --tiff "$work/a.tif"
grep -q "none.xdl" "$work/err.log" || fail "the failure does not name the file"
expect_exit 1 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/a.tif" --pages 4
grep -q "not in the document" "$work/err.log" || fail "a page past the document: $(cat "$work/err.log")"
expect_exit 1 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/missing/a.tif"
grep -q "cannot be created" "$work/err.log" || fail "an output that cannot be created: $(cat "$work/err.log")"
expect_exit 1 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/a.tif" --reasons --extra-pages "$work/missing/r.txt"
[ -e "$work/a.tif" ] && fail "a failed export left its file"

# Pages 3 and 1 in that order, Group 4 at 100 dots per inch.
expect_exit 0 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/a.tif" --pages 3,1 --dpi 100 --compression g4
[ "$(tiffinfo "$work/a.tif" 2>/dev/null | grep -c 'CCITT Group 4')" -eq 2 ] || fail "two Group 4 pages expected"

# A page whose file has gone cannot be drawn: the export fails naming it, and writes nothing
# rather than a blank sheet in its place.
rm "$work/pkg/Page1.zdl"
expect_exit 1 "$export_tool" "$work/pkg/Index.xdl" --tiff "$work/b.tif" --dpi 50
grep -q "page 2 cannot be read" "$work/err.log" || fail "the failure does not name the page: $(cat "$work/err.log")"
[ -e "$work/b.tif" ] && fail "an export with a page it cannot draw left its file"
ls -a "$work" | grep -q '\.tmp$' && fail "a temporary file was left beside the output"
echo "oxu-export checked"
