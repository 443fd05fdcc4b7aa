"""Writes a PDF of as many pages as asked (argv[1]) to argv[2]: forty lines of Times text a page,
every page its own content, as a long report would have them."""
import sys

pages, path = int(sys.argv[1]), sys.argv[2]
objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"",
           b"<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"]
kids = []
for number in range(1, pages + 1):
    lines = b"".join(b"(Line %d of page %d: the tenant files the schedule of repairs with the office.) '\n"
                     % (line, number) for line in range(1, 41))
    content = b"BT /F1 11 Tf 72 740 Td 14 TL\n" + lines + b"ET"
    objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                   b"/Contents %d 0 R >>" % (len(objects) + 2))
    kids.append(b"%d 0 R" % len(objects))
    objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
objects[1] = b"<< /Type /Pages /Count %d /Kids [%s] >>" % (pages, b" ".join(kids))
pdf = bytearray(b"%PDF-1.4\n")
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n%s\nendobj\n" % (number, body)
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
pdf += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
with open(path, "wb") as out:
    out.write(pdf)
