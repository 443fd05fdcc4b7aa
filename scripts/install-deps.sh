#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: packages already present are left alone; nothing runs when all are there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config
  # libraries
  zlib1g-dev libdeflate-dev libpng-dev libjpeg62-turbo-dev libtiff-dev
  # GIF pictures opened as documents
  libgif-dev
  libfreetype-dev libfontconfig-dev libharfbuzz-dev libicu-dev
  libcairo2-dev libpixman-1-dev libopenjp2-7-dev liblcms2-dev
  libboost-regex-dev libboost-dev libminizip-dev libcurl4-openssl-dev libssl-dev
  # the random UUIDs of archive metadata
  uuid-dev
  # the authorities https downloads are verified against, and OpenSSL's test server that shows it
  ca-certificates openssl
  libgtest-dev libgmock-dev libbenchmark-dev
  # libFuzzer targets (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # the X11 presenter
  libxcb1-dev libxcb-xkb-dev libxkbcommon-x11-dev libxcb-render0-dev libxcb-xfixes0-dev
  # pen and stylus devices for the ink overlay
  libxcb-xinput-dev
  # the display tests' wait for a window's repaint
  libxcb-damage0-dev
  # fonts the text tests measure
  fonts-liberation2 fonts-dejavu-core
  # a CJK face for the font-fallback tests (DejaVu Sans, above, draws the Arabic ones)
  fonts-wqy-zenhei
  # the metric-compatible face of the thumbnails' label font "Calibri"
  fonts-crosextra-carlito
  # independent checkers used by tests
  gzip coreutils libc-bin libxml2-utils qpdf poppler-utils libtiff-tools pngcheck
  python3-fonttools libharfbuzz-bin fontconfig python3-cryptography libopenjp2-tools python3-cairo
  # the peer of the benchmark that makes one user the author of every markup of a file
  xmlstarlet
  # the independent JBIG2 decoder the JBIG2 filter is checked against
  jbig2dec
  # a private X server per test process and the X tools that drive and inspect it
  xvfb xdotool x11-utils xclip
  # a window manager, under which the viewer's display tests close, focus and stack windows as on a desktop
  openbox
  # a tracer, under which the debugger output of a program reaches its standard error
  strace
  # chattr, which makes the files a save must not replace immutable
  e2fsprogs
  # the desktop's opener, which the viewer starts for web and mail links
  xdg-utils
  # locale definitions the locale-independence tests build a comma-decimal locale from
  locales
  # makers of the files format recognition is tested on, and a large real XML document
  plotutils libjpeg-turbo-progs zip libgsf-bin python3-ezdxf python3-lxml shared-mime-info
  # makers of the BMP and scanned-page files the raster readers are tested on
  netpbm
  # uuencode, which writes the encoded values of the older markup text format
  sharutils
  # a real word list, in DOS line ends too, that the redaction script editor imports
  wamerican dos2unix
  # colour profiles and the colour-management tools the colour conversions are checked against
  liblcms2-utils icc-profiles-free colord-data libgs-common
  # the SVG renderer the markup drawing benchmark compares with
  librsvg2-bin
  # makers of the PDF files the document reader is tested on
  ghostscript img2pdf python3-pikepdf
  # the HTTP tests' document server, and the peer the HTTP benchmark runs against
  python3 curl
  # a web server for the byte-range requests of the integration tests
  nginx-light
  # the text differences are checked against, and compared with in the benchmark
  python3-diff-match-patch diffutils
  # the typesetting peer of the text compare report's benchmark
  enscript
  # peers the benchmarks compare with
  imagemagick mupdf-tools libxml2-dev ripgrep libjbig2dec0-dev
  # GNU time, which reports the peak memory of the hosts the benchmarks run
  time
  # the search tests run the compiled expressions through perl as well
  perl
  # the redaction tests read burned pages back with OCR
  tesseract-ocr tesseract-ocr-eng
  # OCR of the Chinese, Japanese and Arabic lines pages draw from fallback faces
  tesseract-ocr-chi-sim tesseract-ocr-jpn tesseract-ocr-ara
  # compare, which checks that burning changes no pixel outside the redaction areas
  imagemagick
  # the Rich Text reader the changemark report is checked against
  unrtf
  # the print stand-in: office sources to PDF (the word processor for documents and text, the
  # drawing program for the pictures and metafiles the system does not read itself), and the
  # metafile library and converter that read the metafiles of its pages
  libreoffice-writer-nogui libreoffice-draw-nogui libuemf-dev emf2svg
  # PDF pages of a TeX manual (and of a DocBook text, shared-mime-info's) the print road draws
  libtasn1-doc
  # printing: the spooler's library and headers, and the private spooler the print tests start
  # (cupsd, lpadmin and lpstat, the PDF printer driver's description and the PDF filter)
  libcups2 libcups2-dev cups-daemon cups-client printer-driver-cups-pdf cups-filters
  # the standard fonts' metrics and the predefined CMaps the PDF engine's font tables come from
  fonts-urw-base35 poppler-data
  # the desktop PDF viewer the paging benchmark runs beside the viewer under one display
  mupdf
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
