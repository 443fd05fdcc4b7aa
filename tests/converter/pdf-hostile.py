"""Writes hostile one-page PDFs into the folder given: deep.pdf (a million nested q), form.pdf (a
form that draws itself), huge.pdf (a 100000 x 100000 image with a few bytes of data) and
damaged.pdf (the first third of a sound file given, then rubbish)."""
import os
import sys
import zlib

out, sound = sys.argv[1], sys.argv[2]


def write(name, content, resources=b"<< >>", extra=()):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + resources +
               b" /Contents 4 0 R >>",
               b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream", *extra]
    pdf = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(pdf))
        pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(pdf)
    pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(os.path.join(out, name), "wb") as f:
        f.write(pdf)


write("deep.pdf", b"q " * 1000000 + b"0 0 1 rg 72 72 100 100 re f")
write("form.pdf", b"/F Do", b"<< /XObject << /F 5 0 R >> >>",
      [b"<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /F 5 0 R >> >> "
       b"/Length 5 >>\nstream\n/F Do\nendstream"])
data = zlib.compress(b"\x80" * 3000)
write("huge.pdf", b"q 500 0 0 500 50 50 cm /I Do Q", b"<< /XObject << /I 5 0 R >> >>",
      [b"<< /Type /XObject /Subtype /Image /Width 100000 /Height 100000 /ColorSpace /DeviceRGB "
       b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"])
with open(sound, "rb") as f:
    whole = f.read()
with open(os.path.join(out, "damaged.pdf"), "wb") as f:
    f.write(whole[:len(whole) // 3] + b"rubbish " * 50)
