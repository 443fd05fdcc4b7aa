#!/bin/sh
# oxu-pdfimage against poppler's pdfimages: image XObjects that img2pdf and tiff2pdf write (PNG,
# JPEG, JPEG 2000, G4 TIFF) and hand-written ones with masks and decode arrays come out, image and
# mask, as pdfimages -png gives them, compared as PPM through netpbm. pdfimages narrows 16-bit
# samples, so 16-bit images are compared with their source PNG instead. Cropping is checked
# against netpbm's pamcut of the same picture.
# usage: pdfimage-check.sh OXU-PDFIMAGE PNGSUITE-FOLDER SCRATCH-FOLDER
set -eu
host=$1 suite=$2 out=$3
for tool in img2pdf pdfimages pngtopnm ppmtoppm pnmtotiff tiff2pdf opj_compress convert qpdf python3 pamcut; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is missing"; exit 77; }
done
[ -d "$suite" ] || { echo "skipped: PngSuite is missing"; exit 77; }
rm -rf "$out" && mkdir -p "$out" && cd "$out"

# The one image object of a file (the first one pdfimages lists).
object_of() { pdfimages -list "$1" | awk 'NR == 3 { print $11 }'; }
ppm() { pngtopnm "$1" | ppmtoppm; }

# same NAME PDF [OBJ]: our image of the file's image against pdfimages' first image.
same() {
  name=$1 pdf=$2 obj=${3:-$(object_of "$2")}
  rm -f ref-*.png
  pdfimages -png "$pdf" ref
  "$host" "$pdf" "$obj" -o "$name.png" ${mask:+--mask "$name-mask.png"}
  ppm ref-000.png >"$name.ref.ppm"
  ppm "$name.png" >"$name.ppm"
  cmp -s "$name.ref.ppm" "$name.ppm" || { echo "FAIL: $name differs from pdfimages"; exit 1; }
  if [ -n "${mask:-}" ]; then
    ppm ref-001.png >"$name-mask.ref.ppm"
    ppm "$name-mask.png" >"$name-mask.ppm"
    cmp -s "$name-mask.ref.ppm" "$name-mask.ppm" || { echo "FAIL: $name's mask differs from pdfimages"; exit 1; }
  fi
}

for f in basn2c08 basn0g08 basn0g04 basn0g02 basn0g01; do
  img2pdf "$suite/$f.png" -o "$f.pdf"
  same "$f" "$f.pdf"
done
for f in basn2c16 basn0g16; do
  img2pdf "$suite/$f.png" -o "$f.pdf"
  "$host" "$f.pdf" "$(object_of "$f.pdf")" -o "$f.png"
  ppm "$suite/$f.png" >"$f.ref.ppm"
  ppm "$f.png" >"$f.ppm"
  cmp -s "$f.ref.ppm" "$f.ppm" || { echo "FAIL: 16-bit $f differs from its source"; exit 1; }
done
convert "$suite/basn2c08.png" -quality 85 rgb.jpg
convert "$suite/basn0g08.png" -quality 85 gray.jpg
opj_compress -i "$suite/basn2c08.png" -o rgb.jp2 >/dev/null
for f in rgb.jpg gray.jpg rgb.jp2; do
  img2pdf "$f" -o "$f.pdf"
  same "$f" "$f.pdf"
done
pngtopnm "$suite/basn0g01.png" | pnmtotiff -g4 >g4.tif
img2pdf g4.tif -o g4.pdf
same g4 g4.pdf
pngtopnm "$suite/basn2c08.png" | pnmtotiff -none >plain.tif 2>/dev/null
tiff2pdf -o tiff2pdf.pdf plain.tif
same tiff2pdf tiff2pdf.pdf

# The writer of the hand-written files: a page that draws image object 4, objects after it.
cat >make-pdf.py <<'PY'
def pdf(name, image, extra=()):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /Resources << /XObject << /I 4 0 R >> >> /Contents 5 0 R >>",
               image, (b"q 40 0 0 20 0 0 cm /I Do Q", "")] + list(extra)
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for i, o in enumerate(objects, 1):
        offsets.append(len(out))
        if isinstance(o, tuple):
            data, d = o
            out += b"%d 0 obj\n<< /Length %d %s >>\nstream\n" % (i, len(data), d.encode()) + data + b"\nendstream\nendobj\n"
        else:
            out += b"%d 0 obj\n%s\nendobj\n" % (i, o.encode())
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for o in offsets:
        out += b"%010d 00000 n \n" % o
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    open(name, "wb").write(out)

def stream(data, d):
    return (bytes(data), d)
PY
# Hand-written image objects: a colour key, a stencil mask, a soft mask, an inverting decode
# and a stencil image, each 4 × 2 pixels of uncompressed data.
python3 - <<'PY'
exec(open("make-pdf.py").read())
rgb = [10, 20, 30, 200, 100, 50, 10, 20, 30, 0, 0, 0, 255, 255, 255, 12, 22, 33, 9, 19, 29, 250, 0, 0]
gray = [0, 40, 80, 120, 160, 200, 240, 255]
def image(d):
    return stream(rgb, "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 " + d)
objects = {
    "colourkey.pdf": ([image("/Mask [10 12 20 22 30 33]")], ()),
    "stencilmask.pdf": ([image("/Mask 6 0 R")],
                        (stream([0x90, 0x60], "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ImageMask true"),)),
    "softmask.pdf": ([image("/SMask 6 0 R")],
                     (stream(gray, "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8"),)),
    "decode.pdf": ([stream(gray, "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 /Decode [1 0]")], ()),
    "imagemask.pdf": ([stream([0xA0, 0x50], "/Type /XObject /Subtype /Image /Width 4 /Height 2 /ImageMask true")], ()),
}
for name, (image_objects, extra) in objects.items():
    pdf(name, image_objects[0], extra)
PY
for f in decode imagemask colourkey; do
  qpdf --check "$f.pdf" >/dev/null
  same "$f" "$f.pdf" 4
done
mask=1 same stencilmask stencilmask.pdf 4
mask=1 same softmask softmask.pdf 4

# Images in colour spaces the resources build: palettes of 8 and 4 bits, an ICC profile stream,
# and tint transforms (Separation with a type 2 function, DeviceN with a PostScript calculator),
# 16 × 8 pixels each. Tint transforms write trunc(x × 255) where pdfimages rounds, so those two
# may differ by one level.
python3 - <<'PY'
exec(open("make-pdf.py").read())
W, H = 16, 8
profile = open("/usr/share/color/icc/sRGB.icc", "rb").read()
indices = [(x * 7 + y * 3) % 6 for y in range(H) for x in range(W)]
palette = "[/Indexed /DeviceRGB 5 <FF0000 00FF00 0000FF 808080 FFFF00 102030>]"
nibbles = [indices[i] << 4 | indices[i + 1] for i in range(0, W * H, 2)]
rgb = [((x * 16 + y * 5) + 37 * (3 * (y * W + x) + c)) % 256 for y in range(H) for x in range(W) for c in range(3)]
gray = [(x * 16 + y * 17) % 256 for y in range(H) for x in range(W)]
two = [v for y in range(H) for x in range(W) for v in ((x * 16) % 256, (y * 32) % 256)]
def image(data, d):
    return stream(data, "/Type /XObject /Subtype /Image /Width %d /Height %d /BitsPerComponent %s" % (W, H, d))
pdf("indexed8.pdf", image(indices, "8 /ColorSpace " + palette))
pdf("indexed4.pdf", image(nibbles, "4 /ColorSpace " + palette))
pdf("iccbased.pdf", image(rgb, "8 /ColorSpace [/ICCBased 6 0 R]"), (stream(profile, "/N 3 /Alternate /DeviceRGB"),))
pdf("separation.pdf", image(gray, "8 /ColorSpace [/Separation /Gold /DeviceRGB "
                            "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0.8 0.6 0] /N 1 >>]"))
pdf("devicen.pdf", image(two, "8 /ColorSpace [/DeviceN [/Cyan2 /Spot] /DeviceRGB 6 0 R]"),
    (stream(b"{ 2 copy 0.5 mul exch 0.3 mul add 3 1 roll 0.2 mul exch 0.9 mul add 1 }",
            "/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]"),))
PY
for f in indexed8 indexed4 iccbased; do
  qpdf --check "$f.pdf" >/dev/null
  same "$f" "$f.pdf" 4
done
for f in separation devicen; do
  qpdf --check "$f.pdf" >/dev/null
  rm -f ref-*.png
  pdfimages -png "$f.pdf" ref
  "$host" "$f.pdf" 4 -o "$f.png"
  ppm ref-000.png >"$f.ref.ppm"
  ppm "$f.png" >"$f.ppm"
  python3 - "$f.ref.ppm" "$f.ppm" <<'PY' || { echo "FAIL: $f differs from pdfimages by more than one level"; exit 1; }
import sys
a, b = (open(p, "rb").read().split(b"\n", 3) for p in sys.argv[1:3])
assert a[:3] == b[:3] and max(abs(x - y) for x, y in zip(a[3], b[3])) <= 1
PY
done

# The colour key's stencil: 1 where every sample lies in its range (pixels 1, 3 and 6).
"$host" colourkey.pdf 4 -o ck.png --mask ck-mask.png
printf 'P3\n4 2\n255\n255 255 255  0 0 0  255 255 255  0 0 0\n0 0 0  255 255 255  0 0 0  0 0 0\n' | ppmtoppm >ck-expected.ppm
ppm ck-mask.png >ck-mask.ppm
cmp -s ck-expected.ppm ck-mask.ppm || { echo "FAIL: the colour key's mask"; exit 1; }

# Cropping against netpbm on the same picture; resizing keeps to the size asked for.
"$host" basn2c08.pdf "$(object_of basn2c08.pdf)" --crop 8 4 16 10 -o crop.png
ppm basn2c08.png | pamcut -left 8 -top 4 -width 16 -height 10 | ppmtoppm >crop.ref.ppm
ppm crop.png >crop.ppm
cmp -s crop.ref.ppm crop.ppm || { echo "FAIL: the crop differs from pamcut's"; exit 1; }
if "$host" basn2c08.pdf "$(object_of basn2c08.pdf)" --crop 30 0 8 8 -o refused.png 2>/dev/null; then
  echo "FAIL: a crop outside the image was accepted"; exit 1
fi
"$host" basn2c08.pdf "$(object_of basn2c08.pdf)" --size 16 16 -o half.png
[ "$(pngtopnm half.png | head -c 9 | tr '\n' ' ')" = "P6 16 16 " ] || { echo "FAIL: the resized size"; exit 1; }
echo "pdfimage checked"
