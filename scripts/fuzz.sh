#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) into build-fuzz/ and runs
# each for the given time, OXU_FUZZ_JOBS of them at once (3 unless set; the build itself uses
# OXU_JOBS). Corpora grow in build-fuzz/corpus/TARGET,
# seeded from the test fixtures (and from files the built hosts make of them); crashers land in
# build-fuzz/artifacts/TARGET. Nothing is written into the checkout's tracked files. A crasher,
# once mended, becomes a fixture of the normal tests in tests/fixtures/fuzz/TARGET/, which also
# seeds the target's corpus.
# The shared seed data (PNG suite, JBIG2 streams) is looked for in OXU_SHARED_DATA when set, else
# in shared/data beside the checkout, then beside the main checkout of a worktree (found through
# the git common folder); the run says where it looked when none is there.
# usage: scripts/fuzz.sh [SECONDS, default 60] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-fuzz

# The first folder of the candidates that exists; the candidates one a line on standard error
# when none does.
find_shared_data() {
  local candidates=()
  [ -n "${OXU_SHARED_DATA:-}" ] && candidates+=("$OXU_SHARED_DATA")
  candidates+=("$root/../shared/data")
  local common
  if common=$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null); then
    candidates+=("$(dirname "$common")/../shared/data")
  fi
  local folder
  for folder in "${candidates[@]}"; do
    if [ -d "$folder" ]; then
      (cd "$folder" && pwd)
      return
    fi
  done
  { echo "fuzz.sh: no shared seed data; looked in:"; printf '  %s\n' "${candidates[@]}"; } >&2
}
shared=$(find_shared_data)
seconds=${1:-60}
shift || true
lanes=${OXU_FUZZ_JOBS:-3}
jobs=${OXU_JOBS:-$lanes}

bash scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
all=(record_reader page_reader burn_pass package_index package_parts text_index link_text xml zip gzip compound_file
     recognition recognition_list png bmp jpeg icr irl ig4 ccitt csf_container csf_security banner_xml oxt_source
     engine_text pdf_filters pdf_document pdf_colour pdf_resources pdf_calculator pdf_cmap jbig2 pdf_image pdf_fonts pdf_shading pdf_marks pdf_content pdf_update pdf_linearize pdf_font_embed markup_xml markup_file markup_clipboard dialog_template menu_template pen_mapping registry_text
     registrar_script member_list dialog_script menu_script resource_folder persisted_properties
     host_script selection_group animation_clip search_query utf8_pages ascii_matcher page_text_encoding clipboard_png clipboard_blocks parameter_values
     parameter_block viewer_settings stamp_tokens redaction_script host_names customisation_documents markup_query tiff_pages picture_pages
     http_response sntp_reply macro_file session_playback loader_config http_answer dms_answer plugin_answer metafile print_lists print_source
     ini_file changemark_config export_settings page_range_text widget_picture text_compare takeoff_template component_package
     theme_document extension_document signature_text wrapper_parameters loader_packages package_signature
     launch_parameter_file results_placement privacy_list markup_props_text)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DOXU_BUILD_FUZZ=ON -DOXU_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
# The targets and the hosts that make seeds, nothing else.
cmake --build "$out" -j "$jobs" --target "${targets[@]/#/fuzz_}" oxu-rasterconv oxu-csf oxu-pdffilter

fixtures=$root/tests/fixtures
seeds=$out/seeds
made=$out/seeds/made
mkdir -p "$made"
# The hosts that make seeds, and the targets, keep their settings and registry in a home of the
# run's own, never in the user's, and their temporary files (a page file that asks for a read
# log writes one for every input) in a temporary folder of the run's own, emptied at each start.
export HOME=$out/home XDG_CONFIG_HOME=$out/home/.config XDG_STATE_HOME=$out/home/.local/state \
       XDG_CACHE_HOME=$out/home/.cache XDG_DATA_HOME=$out/home/.local/share TMPDIR=$out/tmp
mkdir -p "$HOME"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"
source scripts/sanitizer-env.sh
export ASAN_OPTIONS=$ASAN_OPTIONS:allocator_may_return_null=1

# Seeds the hosts make from fixtures: raster files of every own and common format, a zip
# archive and a sealed container.
png=${shared:+$shared/pngsuite}
[ -n "$png" ] && [ -d "$png" ] || png=
if [ -n "$png" ]; then
  for f in basn2c08 basn0g01; do
    for ext in bmp jpg icr; do "$out/bin/oxu-rasterconv" "$png/$f.png" "$made/$f.$ext" >/dev/null 2>&1 || true; done
  done
  "$out/bin/oxu-rasterconv" "$png/basn0g01.png" "$made/basn0g01.irl" >/dev/null 2>&1 || true
fi
(cd "$fixtures" && zip -q -r "$made/fixtures.zip" export/package) || true
{ printf '\x08\x00\x32\x00'; cat "$root/res/controls/busy.png"; } >"$made/busy.clip"
printf 'Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\CLSID\\{1}\\InprocServer32]\n@="/usr/lib/libA.so"\n"ThreadingModel"="Both"\n"n"=dword:00000010\n' \
  >"$made/hive.reg"
printf 'popup "&File"\n  item 100 "&Open..." grayed\n  separator\nend\n' >"$made/popup.menu"
# Parameter values as UTF-16 text: a time zone, a date format, a colour.
for value in 'EST-5:00:00' '%d.%m.%Y %%' '128|192|0x20'; do printf '%s' "$value" | iconv -f UTF-8 -t UTF-16LE >"$made/parameter-$(printf '%s' "$value" | md5sum | cut -c1-8).txt"; done
# Markup clipboard blocks as UTF-16 text: two markups, and a block of an unknown markup.
printf '<OXUMarkupClip><Line guid="00112233445566778899AABBCCDDEEFF"><PointList>0,0 10,10</PointList></Line><Text>Hi</Text></OXUMarkupClip>' |
  iconv -f UTF-8 -t UTF-16LE >"$made/markup-clip-two.txt"
printf '<OXUMarkupClip><NoSuchMarkup/></OXUMarkupClip>' | iconv -f UTF-8 -t UTF-16LE >"$made/markup-clip-unknown.txt"
# Names and URLs a host hands over.
for value in 'HTTP://Host:81/a b/./c/../d.pdf?x=1 2#f' 'a:b|c' 'B.Xrs'; do printf '%s' "$value" | iconv -f UTF-8 -t UTF-16LE >"$made/host-name-$(printf '%s' "$value" | md5sum | cut -c1-8).txt"; done
for value in '2,5' '1e400' '0.2|abc|15|0.4' '#1FF0000' 'Red'; do printf '%s' "$value" | iconv -f UTF-8 -t UTF-16LE >"$made/props-text-$(printf '%s' "$value" | md5sum | cut -c1-8).txt"; done
for folder in "$root"/res/test "$root"/res/viewer; do
  { cat "$folder/resources.txt"; printf '\0'; cat "$folder/strings.txt"; } >"$made/$(basename "$folder").resources"
done
# One coded sample for each decoding filter of the pdf_filters target: its selector and
# parameter bytes, then data that oxu-pdffilter encoded.
filter_seed() {
  local name=$1 header=$2
  shift 2
  { printf "$header"; head -c 3000 "$root/README.md" | "$out/bin/oxu-pdffilter" --encode "$@"; } >"$made/filter-$name" 2>/dev/null || true
}
filter_seed hex '\x00\x00\x00\x00\x00' ASCIIHexDecode
filter_seed a85 '\x01\x00\x00\x00\x00' ASCII85Decode
filter_seed lzw '\x02\x00\x00\x00\x00' LZWDecode
filter_seed flate '\x04\x00\x00\x00\x00' FlateDecode
filter_seed png '\x05\x09\x00\x60\x00' FlateDecode Predictor=12 Columns=10
filter_seed rlc '\x07\x00\x00\x00\x00' RunLengthDecode
filter_seed ccitt '\x08\xFF\x04\x3F\x00' CCITTFaxDecode K=-1 Columns=64
# The image filters' samples come from Debian's coders, over a small grey and a colour picture
# of README bytes: baseline and progressive JPEG, a JPEG 2000 codestream and a JP2 file.
{ printf 'P5\n16 8\n255\n'; head -c 128 "$root/README.md"; } >"$made/sample.pgm"
{ printf 'P6\n8 8\n255\n'; head -c 192 "$root/README.md"; } >"$made/sample.ppm"
image_filter_seed() {
  local name=$1 header=$2
  shift 2
  { printf "$header"; "$@"; } >"$made/filter-$name" 2>/dev/null || rm -f "$made/filter-$name"
}
image_filter_seed dct-grey '\x09\x00\x00\x00\x00' cjpeg -quality 75 "$made/sample.pgm"
image_filter_seed dct-progressive '\x09\x00\x00\x00\x00' cjpeg -progressive "$made/sample.ppm"
# Two resolution levels: the default's five need a larger picture than 8 x 8.
for ext in j2k jp2; do
  opj_compress -n 2 -i "$made/sample.ppm" -o "$made/sample.$ext" >/dev/null 2>&1 || continue
  image_filter_seed "jpx-$ext" '\x0A\x00\x00\x00\x00' cat "$made/sample.$ext"
done
# Embedded JBIG2 streams for the jbig2 target: the shared files without their file header,
# after the target's three selector bytes.
jbig2_data=${shared:-/nonexistent}/jbig2
for f in 003 005 21 20123110001; do
  [ -f "$jbig2_data/$f.jb2" ] || continue
  skip=14
  [ "$f" = 21 ] && skip=1
  { printf '\x00\x00\x00'; tail -c +$skip "$jbig2_data/$f.jb2"; } >"$made/jbig2-$f"
done
# Image dictionaries and data for the pdf_image target: its four shape bytes, then the image's
# dictionary, data, and a mask's dictionary and data, separated by zero bytes.
# Font dictionaries and programs for the pdf_fonts target: a kind byte, the dictionary's other
# entries, a zero byte and the program.
font_seed() { { printf "$2"; printf '\0'; cat "$3"; } >"$made/font-$1"; }
font_seed truetype '\x01/FirstChar 32 /LastChar 126 /Widths [500] /Encoding /WinAnsiEncoding' /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
font_seed cff '\x04/Encoding << /Differences [65 /B /C] >>' /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf
font_seed cid '\x11/DW 900 /W [1 [500 600] 10 20 300 1000 [700]] /W2 [5 [-900 250 880] 100 200 -1000 300 800] /DW2 [800 -950] /CIDToGIDMap /Identity' /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
printf '/CIDInit /ProcSet findresource begin 12 dict begin begincmap 1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <41> <0042> <C6> <00660069> endbfchar endcmap end end' >"$made/tounicode.cmap"
font_seed tounicode '\x02/BaseFont /Helvetica /Encoding /StandardEncoding /ToUnicode 5 0 R' "$made/tounicode.cmap"
printf '/CIDInit /ProcSet findresource begin 12 dict begin begincmap 3 begincodespacerange <00> <7F> <8140> <FEFE> <81308130> <FE39FE39> endcodespacerange 1 beginnotdefrange <00> <1F> 1 endnotdefrange 2 begincidrange <20> <7E> 1 <8140> <8150> 500 endcidrange 1 begincidchar <81308130> 7000 endcidchar endcmap end end' >"$made/codes.cmap"
font_seed type0 '\x31/DW 900 /W [1 [500 600]] /CIDToGIDMap /Identity' "$made/codes.cmap"
# Font files for the pdf_font_embed target: a flag byte (1 forces past the licence bits), then
# a TrueType file or a Type 1 file in its text form.
embed_seed() { { printf "$2"; cat "$3"; } >"$made/embed-$1"; }
embed_seed truetype '\x00' /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
embed_seed type1 '\x01' /usr/share/fonts/type1/urw-base35/StandardSymbolsPS.t1
image_seed() { { printf '\x07\x01\x02\x33'; printf "$2"; } >"$made/image-$1"; }
image_seed gray '/Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]\0abcdefgh'
image_seed key '/Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Mask [0 9 0 9 0 9]\0abcdefghijkl'
image_seed smask '/Width 2 /Height 1 /ColorSpace /DeviceCMYK /BitsPerComponent 4 /SMask 3 0 R\0abcd\0/Width 2 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 1\0\x80'
image_seed stencil '/Width 9 /Height 2 /ImageMask true /Decode [1 0]\0\xAA\x80\x55\x00'
# Small PDF files of each structure for the pdf_document target: a classic table, its
# rewrites with object streams and cross-reference streams, linearised and encrypted.
printf '%%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << >> >>\nendobj\n4 0 obj\n<< /Length 10 >>\nstream\n0 0 m 9 9 l\nendstream\nendobj\ntrailer\n<< /Root 1 0 R >>\n%%%%EOF\n' >"$made/plain.pdf"
if command -v qpdf >/dev/null 2>&1; then
  qpdf "$made/plain.pdf" "$made/table.pdf" >/dev/null 2>&1 || true
  qpdf --object-streams=generate "$made/plain.pdf" "$made/objstm.pdf" >/dev/null 2>&1 || true
  qpdf --linearize "$made/plain.pdf" "$made/linear.pdf" >/dev/null 2>&1 || true
  qpdf --allow-weak-crypto --encrypt '' o 128 -- "$made/plain.pdf" "$made/rc4.pdf" >/dev/null 2>&1 || true
  qpdf --object-streams=generate --encrypt '' o 256 --force-R5 -- "$made/plain.pdf" "$made/aes.pdf" >/dev/null 2>&1 || true
fi
# Shadings of every type for the pdf_shading target, as Ghostscript writes them from shfill.
if command -v gs >/dev/null 2>&1; then
  shading_seed() {
    printf '%%!PS\n<< /PageSize [144 144] >> setpagedevice\n%s shfill showpage\n' "$2" >"$made/shading-$1.ps"
    gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o "$made/shading-$1.pdf" "$made/shading-$1.ps" >/dev/null 2>&1 || true
  }
  ramp='/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>'
  shading_seed 1 "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [144 0 0 144 0 0] /Function << /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] /BitsPerSample 8 /DataSource <ff0000 00ff00 0000ff ffff00> >> >>"
  shading_seed 2 "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 10 120 130] /Extend [true true] $ramp >>"
  shading_seed 3 "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [40 72 10 100 72 30] /Extend [true true] $ramp >>"
  shading_seed 4 "<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 10 10 1 0 0 0 134 10 0 1 0 0 70 134 0 0 1 1 134 134 1 1 0] >>"
  shading_seed 5 "<< /ShadingType 5 /ColorSpace /DeviceGray /VerticesPerRow 2 /DataSource [0 0 0 144 0 1 0 144 1 144 144 0] >>"
  shading_seed 6 "<< /ShadingType 6 /ColorSpace /DeviceRGB /DataSource [0 0 0 0 40 0 100 0 144 40 144 100 144 144 144 144 100 144 40 144 0 100 0 40 0 1 0 0 0 1 0 0 0 1 1 1 0] >>"
fi
# Outlines, links, named destinations and notes for the pdf_marks target, as pdfmark writes them.
if command -v gs >/dev/null 2>&1; then
  printf '[ /Title (A) /Page 1 /Count -1 /OUT pdfmark\n[ /Title (A.1) /Dest /d /OUT pdfmark\n[ /Dest /d /Page 1 /View [/FitR 1 2 3 4] /DEST pdfmark\n[ /Rect [1 1 50 50] /Action << /Subtype /URI /URI (https://x.example/) >> /Subtype /Link /ANN pdfmark\n[ /Rect [60 60 90 90] /Dest /d /Subtype /Link /ANN pdfmark\n[ /Rect [1 60 20 90] /Contents (note) /Subtype /Text /ANN pdfmark\nshowpage\n' >"$made/marks.ps"
  gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o "$made/marks-gs.pdf" "$made/marks.ps" >/dev/null 2>&1 || true
fi
# Page contents for the pdf_content target: paths, text, images, forms, marked content and an
# inline image, and one with a tint transform's program after a zero byte.
content_seed() { printf "$2" >"$made/content-$1"; }
content_seed paths 'q 1 0 0 1 5 5 cm 2 w [3 1] 0 d 0 0 m 10 20 30 0 40 10 c 5 5 l h S 1 0 0 rg 0 0 20 20 re W n 0 0 40 40 re f Q'
content_seed text 'BT /F1 12 Tf 2 0 Td 1 Tr [(Hel) -50 (lo)] TJ T* (x) Tj 3 4 (y) " ET /G0 gs'
content_seed objects '/Span << /ActualText (ab) >> BDC q 20 0 0 20 0 0 cm /Im Do Q /Fm Do EMC BI /W 2 /H 1 /BPC 8 /CS /G ID ab EI'
content_seed tint '/CS0 cs 0.4 sc 0 0 30 30 re f\0{ dup 0.5 mul exch 1 exch sub 0.2 }'
content_seed type3 'BT /F3 12 Tf 1 0 0 1 5 5 Tm [(AB) -200 (BA)] TJ (A) Tj ET'
content_seed patterns '/Pattern cs /P0 scn 0 0 30 30 re f /P1 scn 0 0 10 10 re f /Sh0 sh /G1 gs 0 0 5 5 re f /OC /Oc BDC 0 0 9 9 re f EMC'
# An activity log holding a recorded session of each kind of step, and a markup made by hand.
printf '%s' '<LogEvents><ScriptRecordingSession/><Controller_FindAndRedact><Data><comment>c</comment><stringToAdd>Alpha</stringToAdd><matchCase>true</matchCase><redactioncolor><red>1</red><green>2</green><blue>3</blue></redactioncolor></Data></Controller_FindAndRedact><FindAndRedactScript_LimitRedactionRegion><Data><region><left>0</left><bottom>0</bottom><right>0.5</right><top>1</top></region></Data></FindAndRedactScript_LimitRedactionRegion><FindAndRedactScript_RedactPages><Data><pages>1-2</pages></Data></FindAndRedactScript_RedactPages><RedlineElement_Create><Data><guid>0123456789ABCDEF0123456789ABCDEF</guid></Data><LogEvents><RedlineElement_RegenGUID><Data><old_guid>0123456789ABCDEF0123456789ABCDEF</old_guid><new_guid>00000000000000000000000000000001</new_guid></Data></RedlineElement_RegenGUID></LogEvents></RedlineElement_Create></LogEvents>' >"$made/session-log.xml"
# Signature marks in their text form, UTF-16LE as hosts send them.
for mark in 'true<|>false<|>true<|>Jane Roe' '2<|>true<|>true<|>FALSE<|>Title' 'only one field'; do
  printf '%s' "$mark" | iconv -f UTF-8 -t UTF-16LE >"$made/signature-$(printf '%s' "$mark" | md5sum | cut -c1-8).txt"
done
printf '<CSFSecurity><Password enable="true" string="password"/></CSFSecurity>\n' >"$made/security.xml"
"$out/bin/oxu-csf" seal "$fixtures/export/package/Index.xdl" "$made/security.xml" "$made/package.csf" \
  >/dev/null 2>&1 || true
# The wrapper's launch parameters as the page gives them (UTF-16LE), one with a path variable.
for params in 'IntegrationURL=https://dms.example/plugin/generic.zip\r\nIntegrationVersion=2.1\r\nDebug=TRUE\r\nproxyPassword=s3cret' \
              'pdf\nDllPath=%HOME%/wrapper\nUserSettingsPath=%NO_SUCH_VARIABLE%\nintegrationurl=file:///srv/a/b.zip'; do
  printf '%b' "$params" | iconv -f UTF-8 -t UTF-16LE >"$made/wrapper-params-$(printf '%s' "$params" | md5sum | cut -c1-8).txt"
done
# A settings file with a public key, a package and its signature by that key, cut by zero bytes.
if command -v openssl >/dev/null 2>&1; then
  openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$made/signing.key" 2>/dev/null &&
    openssl pkey -in "$made/signing.key" -pubout -out "$made/signing.pub" 2>/dev/null &&
    head -c 2000 "$root/README.md" >"$made/package.bin" &&
    openssl dgst -sha256 -sign "$made/signing.key" -out "$made/package.sig" "$made/package.bin" &&
    { printf '[keys]\n'; cat "$made/signing.pub"; printf '\0'; cat "$made/package.bin"; printf '\0'; cat "$made/package.sig"; } \
      >"$made/signed-package" || true
fi
printf '120 80 560 900 1' >"$made/placement.txt"
printf '\xff\xfeD\0r\0,\0A\0n\0n\0,\0,\0L\0e\0e\0,\0\n\0' >"$made/privacy-names.csv"
printf '\xef\xbb\xbf555,123,4567\r\n"a,b"@x.org\r\n' >"$made/privacy-mixed.csv"
# The recognition test list, each time before a source it is tried on.
for source in "$made/plain.pdf" "$made/fixtures.zip" "$root/res/controls/busy.png"; do
  [ -f "$source" ] || continue
  { cat "$root/res/foundation/autorecognize tests.txt"; printf '\0'; head -c 8000 "$source"; } \
    >"$made/recognition-list-$(basename "$source")"
done
# Clipboard blocks as other programs leave them: a device-independent bitmap (a BMP file less
# its 14-byte file header), UTF-16 text without its terminating zero, and ANSI text.
for bmp in "$made"/*.bmp; do
  [ -f "$bmp" ] && { printf '\x00'; tail -c +15 "$bmp"; } >"$made/clipboard-dib-$(basename "$bmp" .bmp)" || true
done
{ printf '\x01'; printf 'Pasted text\r\nsecond line' | iconv -f UTF-8 -t UTF-16LE; } >"$made/clipboard-unicode"
printf '\x02Caf\xe9 \x80 text' >"$made/clipboard-ansi"
printf 'DocID=1042\r\ndocversion=3\r\nIntegrationURL=http://127.0.0.1:9/dms\r\n=nameless\r\nno equals\n' >"$made/launch-params.txt"

# The seed files of a target, one a line.
seed_files() {
  case "$1" in
    record_reader) ls "$fixtures"/displaylist/elements/*.dl "$fixtures"/displaylist/elements/*.zdl ;;
    page_reader|burn_pass) ls "$fixtures"/displaylist/document/*.zdl "$fixtures"/export/package/Page0.zdl ;;
    package_index|package_parts) ls "$fixtures"/*/*/*.xdl "$fixtures"/*/*.xdl 2>/dev/null ;;
    text_index) ls "$fixtures"/export/package/Text.idx ;;
    link_text) ls "$fixtures"/export/package/Text.idx ;;
    xml|banner_xml|csf_security|viewer_settings) find "$fixtures" -name '*.xml' -o -name '*.xdl' ;;
    ini_file) find "$fixtures" -name '*.ini' ;;
    changemark_config) ls "$fixtures"/ui/options/ChangemarkConfig.xml ;;
    export_settings) ls "$fixtures"/export/settings/*.xml ;;
    zip|component_package) ls "$made"/fixtures.zip ;;
    gzip) find "$fixtures" -name '*.zdl' -o -name '*.idx' ;;
    recognition_list) ls "$made"/recognition-list-* ;;
    clipboard_blocks) ls "$made"/clipboard-* ;;
    recognition|print_source) find "$fixtures" -type f; ls "$made"/* ;;
    png|clipboard_png|widget_picture) [ -z "$png" ] || ls "$png"/*.png ;;
    bmp) ls "$made"/*.bmp ;;
    picture_pages) ls "$made"/*.bmp "$made"/*.jpg; [ -z "$png" ] || ls "$png"/*.png; find "$fixtures" -name '*.tif' -o -name '*.gif' ;;
    jpeg) ls "$made"/*.jpg ;;
    icr) ls "$made"/*.icr ;;
    irl) ls "$made"/*.irl ;;
    csf_container) ls "$made"/package.csf ;;
    oxt_source) ls "$fixtures"/generator/*.oxt "$root"/res/demo/*.oxt ;;
    engine_text) ls "$fixtures"/pdfengine/*.txt ;;
    pdf_filters) ls "$made"/filter-* ;;
    pdf_document) ls "$made"/*.pdf ;;
    pdf_colour) ls "$made"/*.pdf "$fixtures"/pdfengine/colour/*.pdf ;;
    pdf_resources) ls "$made"/*.pdf "$fixtures"/pdfengine/colour/*.pdf "$fixtures"/pdfengine/resources/*.pdf ;;
    pdf_calculator) ls "$fixtures"/pdfengine/colour/*.ps ;;
    pdf_cmap) ls "$fixtures"/pdfengine/cmap/* ;;
    jbig2) ls "$made"/jbig2-* ;;
    pdf_image) ls "$made"/image-* ;;
    pdf_fonts) ls "$made"/font-* ;;
    pdf_shading) ls "$made"/shading-*.pdf ;;
    pdf_marks) ls "$made"/*.pdf ;;
    pdf_content) ls "$made"/content-* ;;
    pdf_update) ls "$made"/*.pdf ;;
    pdf_linearize) ls "$made"/*.pdf ;;
    pdf_font_embed) ls "$made"/embed-* ;;
    dialog_template) ls "$fixtures"/platform/win/*.dlg ;;
    animation_clip) ls "$made"/busy.clip ;;
    menu_template) ls "$fixtures"/platform/win/*.mnu ;;
    markup_xml) ls "$fixtures"/markup/model/*.xml ;;
    markup_clipboard) ls "$made"/markup-clip-*.txt ;;
    customisation_documents) ls "$root"/res/demo/uidoc/*.xml ;;
    markup_query) ls "$fixtures"/ui/markup/queries/*.xml ;;
    theme_document) ls "$root"/res/viewer/themes/*.xml ;;
    signature_text) ls "$made"/signature-*.txt ;;
    extension_document) ls "$root"/res/demo/extension/*.xml ;;
    markup_file) ls "$fixtures"/markup/model/*.xml "$fixtures"/markup/model/*.mrk ;;
    registry_text) ls "$made"/hive.reg ;;
    registrar_script) find "$root"/res -name '*.rgs' ;;
    member_list) find "$root"/src "$root"/tests -name '*.members' ;;
    dialog_script) find "$root"/res -name '*.dlg' ;;
    menu_script) find "$root"/res -name '*.menu'; ls "$made"/popup.menu ;;
    resource_folder) ls "$made"/*.resources ;;
    persisted_properties) ls "$root"/tests/hosts/host/scripts/*.bag ;;
    host_script) ls "$root"/tests/hosts/host/scripts/*.txt ;;
    pen_mapping) ls "$fixtures"/generator/printermap/*.xml ;;
    selection_group) ls "$fixtures"/displaylist/document/selection-group.xml ;;
    search_query|utf8_pages|page_text_encoding) ls "$fixtures"/markup/tools/queries/*.txt ;;
    ascii_matcher) ls "$fixtures"/displaylist/document/ascii-matcher/* ;;
    text_compare) ls "$fixtures"/compare/*.txt ;;
    redaction_script) ls "$fixtures"/markup/tools/scripts/* ;;
    parameter_values|parameter_block) ls "$made"/parameter-*.txt ;;
    host_names) ls "$made"/host-name-*.txt ;;
    markup_props_text) ls "$made"/props-text-*.txt ;;
    http_answer) ls "$fixtures"/http/answers/* ;;
    dms_answer) ls "$fixtures"/integration/answers/* ;;
    plugin_answer) ls "$fixtures"/integration/plugin-answers/* ;;
    stamp_tokens) ls "$fixtures"/markup/model/stamp-tokens/*.txt ;;
    macro_file) ls "$root"/res/search_macros.xml ;;
    takeoff_template) ls "$fixtures"/markup/tools/takeoff/*.xml ;;
    session_playback) ls "$made"/session-log.xml ;;
    loader_config) ls "$root"/src/hosts/testloader/*.xml ;;
    wrapper_parameters|loader_packages) ls "$made"/wrapper-params-*.txt ;;
    package_signature) ls "$made"/signed-package ;;
    launch_parameter_file) ls "$made"/launch-params.txt ;;
    results_placement) ls "$made"/placement.txt ;;
    privacy_list) ls "$made"/privacy-*.csv ;;
    metafile) ls "$fixtures"/loader/*.emf ;;
    print_lists) for f in "$fixtures"/loader/pages.grp "$fixtures"/loader/list.grpxml "$fixtures"/loader/bookmarks.xml; do
                   seed="$made/print-list-$(basename "$f")"
                   case "$f" in *.grp) printf '\001' ;; *.xml) printf '\002' ;; *) printf '\000' ;; esac > "$seed"
                   cat "$f" >> "$seed"; echo "$seed"
                 done ;;
  esac 2>/dev/null || true
}

# Seconds one input may take. Opening a sealed container stretches its password hundreds of
# thousands of times by design (up to two million when the file asks), which the sanitizers
# make a matter of seconds: that target gets longer.
unit_timeout() {
  case "$1" in
    csf_container) echo 120 ;;
    *) echo 30 ;;
  esac
}

run_target() {
  local target=$1 corpus=$out/corpus/$1 artifacts=$out/artifacts/$1/
  mkdir -p "$corpus" "$artifacts"
  # The target's own seeds, and what it found before (kept as fixtures of the normal tests).
  { seed_files "$target"; ls "$fixtures/fuzz/$target"/* 2>/dev/null || true; } |
    while read -r f; do [ -f "$f" ] && cp -n "$f" "$corpus/" || true; done
  if "$out/bin/fuzz_$target" -max_total_time="$seconds" -timeout="$(unit_timeout "$target")" -rss_limit_mb=2560 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" >"$out/logs/$target.log" 2>&1; then
    echo "$target: clean, corpus of $(ls "$corpus" | wc -l) files"
  else
    echo "$target: FAILED, see $out/logs/$target.log and $artifacts"
    return 1
  fi
}
export -f run_target seed_files unit_timeout
export out seconds fixtures made png
mkdir -p "$out/logs"
printf '%s\n' "${targets[@]}" | xargs -P "$lanes" -I{} bash -c 'run_target {}' | tee "$out/summary.txt" || true
! grep -q FAILED "$out/summary.txt"
