// The text page of oxu-pdfwrite --text: lines in standard fonts placed by text moves and
// matrices, a text array with kerning, and a Type 3 font of drawn Greek capitals whose
// /ToUnicode map gives their text back.
#pragma once

namespace pdfengine {
class PdfRW;
}

namespace pdfhost {

void TextPage(pdfengine::PdfRW* writer);

}  // namespace pdfhost
