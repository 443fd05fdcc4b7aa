// What oxu-pdfinfo --fonts prints about a document's fonts: for each page the fonts its
// resources name and those its form XObjects, annotation appearances and Type 3 glyph
// procedures name (after the resource names that lead to them), with their kind, base name, the standard font the name selects, the encoding
// and how many entries their ToUnicode map loads with. Names from the document are printed as
// they stand, never used to open anything but the engine's own code tables.
#pragma once

namespace pdfengine {
class PdfDoc;
}

namespace pdfhost {

void PrintFonts(pdfengine::PdfDoc* doc);

}  // namespace pdfhost
