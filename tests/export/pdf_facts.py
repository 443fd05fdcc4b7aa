#!/usr/bin/python3
# Facts of a PDF file as pikepdf reads them, one per line, for the export tests to compare:
#   pdf_facts.py FILE ops PAGE      the content operators of a page (1-based): "operands op"
#   pdf_facts.py FILE links PAGE    "goto N" (0-based target page) or "uri TEXT" per link
#   pdf_facts.py FILE outline       "depth title -> page" per outline item, depth first
#   pdf_facts.py FILE groups        the number of optional content groups
#   pdf_facts.py FILE permissions   the /P word of the encryption
#   pdf_facts.py FILE patterns PAGE the operators of every pattern of a page: "PATTERN operands op"
#   pdf_facts.py FILE states PAGE   "NAME /CA value /ca value /BM mode" per graphics state
import decimal
import sys

import pikepdf


def operands(values):
    out = []
    for v in values:
        if isinstance(v, pikepdf.Name):
            out.append(str(v))
        elif isinstance(v, (int, float, decimal.Decimal)):
            out.append("%g" % float(v))
        elif isinstance(v, pikepdf.Object) and v._type_code in (pikepdf.ObjectType.integer, pikepdf.ObjectType.real):
            out.append("%g" % float(v))
        elif isinstance(v, pikepdf.Array):
            out.append("[" + operands(list(v)) + "]")
        else:
            out.append(repr(v))
    return " ".join(out)


def page_index(pdf, page_object):
    for i, p in enumerate(pdf.pages):
        if p.obj.objgen == page_object.objgen:
            return i
    return -1


def outline(pdf):
    with pdf.open_outline() as root:
        def walk(items, depth):
            for item in items:
                target = -1
                dest = item.destination
                if dest is not None and len(dest) > 0:
                    target = page_index(pdf, dest[0])
                print("%d %s -> %d" % (depth, item.title, target))
                walk(item.children, depth + 1)
        walk(root.root, 0)


def main():
    path, query = sys.argv[1], sys.argv[2]
    password = sys.argv[4] if len(sys.argv) > 4 else ""
    pdf = pikepdf.open(path, password=password)
    if query == "ops":
        page = pdf.pages[int(sys.argv[3]) - 1]
        for values, op in pikepdf.parse_content_stream(page):
            print(("%s %s" % (operands(values), op)).strip())
    elif query == "links":
        page = pdf.pages[int(sys.argv[3]) - 1]
        for annot in page.obj.get("/Annots", []):
            if annot.get("/Subtype") != "/Link":
                continue
            if "/Dest" in annot:
                print("goto %d" % page_index(pdf, annot.Dest[0]))
            elif "/A" in annot:
                print("uri %s" % str(annot.A.URI))
    elif query == "outline":
        outline(pdf)
    elif query == "groups":
        props = pdf.Root.get("/OCProperties")
        print(len(props.OCGs) if props is not None else 0)
    elif query == "permissions":
        print(int(pdf.trailer.Encrypt.P) if "/Encrypt" in pdf.trailer else "none")
    elif query == "patterns":
        page = pdf.pages[int(sys.argv[3]) - 1]
        for name, pattern in page.Resources.get("/Pattern", {}).items():
            print("%s step %g %g" % (name, float(pattern.XStep), float(pattern.YStep)))
            for values, op in pikepdf.parse_content_stream(pattern):
                print(("%s %s %s" % (name, operands(values), op)).strip())
    elif query == "states":
        page = pdf.pages[int(sys.argv[3]) - 1]
        for name, state in page.Resources.get("/ExtGState", {}).items():
            print("%s /CA %s /ca %s /BM %s" % (name, state.get("/CA"), state.get("/ca"), state.get("/BM")))


main()
