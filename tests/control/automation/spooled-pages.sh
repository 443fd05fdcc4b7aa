#!/bin/sh
# Runs one oxu-host script (control-script.sh) inside a private print spooler and checks that the
# queue's first job holds PAGES pages, as pdfinfo counts them in the PDF the spooler wrote.
#   spooled-pages.sh PAGES PRIVATE_SPOOLER FOLDER CONTROL_SCRIPT_ARGUMENT...
set -u
pages=$1 spooler=$2 folder=$3
shift 3
command -v pdfinfo >/dev/null || { echo "pdfinfo (poppler-utils) is not installed"; exit 1; }
mkdir -p "$folder" && rm -f "$folder/Office.pdf"
"$spooler" "$folder" sh "$@" || exit 1
counted=$(pdfinfo "$folder/Office.pdf" | sed -n 's/^Pages: *//p')
[ "$counted" = "$pages" ] || { echo "FAIL: the spooled job holds ${counted:-no} pages, not $pages"; exit 1; }
echo "spooled $pages pages"
