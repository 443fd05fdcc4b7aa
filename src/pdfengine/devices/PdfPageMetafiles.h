// PDF pages as enhanced metafiles: each page drawn through the engine's content interpreter and
// device base onto the metafile sink, with the areas a metafile cannot carry drawn by the cairo
// sink and put in as pictures. The metafile's frame is the page's crop box, turned by its
// /Rotate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pdfengine {

class Pdf;

// Page `index` (from 0); false with the engine's message.
bool DrawPageMetafile(Pdf* pdf, int32_t index, std::vector<uint8_t>& metafile, std::string& why);

// Every page of the PDF file as folder/page-N.emf (N from 1), drawn and written one at a time;
// false with the reason ("page 3: ...") and none of the files left when a page cannot be drawn.
bool WritePdfPageMetafiles(const std::string& pdfPath, const std::string& folder, std::vector<std::string>& files,
                           std::string& why);

}  // namespace pdfengine
