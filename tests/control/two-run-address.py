"""Writes a one-page PDF, to the path given, whose first line draws an e-mail address in two show
operations: the part up to the "@" in one face and the rest, from where the first ends, in the
bold face. The other lines are one show operation each. The faces are the standard ones, which
the PDF names without embedding them."""
import sys

CONTENT = b"""BT /F1 28 Tf 1 0 0 1 72 700 Tm (Write to ann.lee@) Tj /F2 28 Tf (example.org) Tj /F1 28 Tf ( today) Tj ET
BT /F1 28 Tf 1 0 0 1 72 600 Tm (Copy bob.king@example.net now) Tj ET
BT /F1 28 Tf 1 0 0 1 72 500 Tm (Public words stay readable) Tj ET
"""

OBJECTS = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> "
    b"/Contents 4 0 R >>",
    b"<< /Length %d >>\nstream\n%sendstream" % (len(CONTENT), CONTENT),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>",
]

out = b"%PDF-1.4\n"
offsets = []
for number, body in enumerate(OBJECTS, start=1):
    offsets.append(len(out))
    out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
xref = len(out)
out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(OBJECTS) + 1)
out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(OBJECTS) + 1, xref)
with open(sys.argv[1], "wb") as pdf:
    pdf.write(out)
