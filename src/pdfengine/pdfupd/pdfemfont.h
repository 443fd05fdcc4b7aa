// The status codes of PdfUpd::LoadFontFile, which embeds a font file in written PDF.
#pragma once

#include <cstdint>

namespace pdfengine {

enum PdfFontFileStatus : int32_t {
  kFontFileLoaded = 0,
  kFontFileUnreadable = 6,   // the file could not be opened
  kFontNotEmbeddable = 8,    // its licence bits forbid embedding and the caller did not force it
  kFontFileNotWritten = 10,  // its program could not be read back or has no encrypted part
  kFontFileNotFont = 11,     // FreeType cannot read it
};

}  // namespace pdfengine
