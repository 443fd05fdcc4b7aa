// The text page of oxu-pdfwrite --text: lines in standard fonts placed by text moves and
// matrices, a text array with kerning, a Type 3 font of drawn Greek capitals whose /ToUnicode
// map gives their text back, the same capitals as a generated Type 1 font, and lines in an
// embedded TrueType and an embedded Type 1 file.
#pragma once

#include <string>

namespace pdfengine {
class PdfRW;
}

namespace pdfhost {

// False, with the problem, when a font file of the sample cannot be embedded. With embedAll the
// lines in standard fonts use embedded faces of the same metrics instead, as archive files need.
bool TextPage(pdfengine::PdfRW* writer, bool embedAll, std::string* problem);

}  // namespace pdfhost
