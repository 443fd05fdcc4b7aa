// The files of a print: the page sizes of a PDF (as pdfinfo reads them), a PDF of white
// page-sized frames, the frame written into a metafile's header, and the page and document
// lists that describe the metafiles.
#pragma once

#include <string>
#include <vector>

namespace oxu::print {

struct PageSize {
  double width = 0;  // points
  double height = 0;
};

// The page sizes pdfinfo reports for the file; false when it cannot tell, or for more pages
// than a print takes.
bool ParsePdfPageSizes(const std::string& pdfinfoOutput, std::vector<PageSize>& sizes);

// A PDF with one white page of each size, filled edge to edge.
bool WriteFramePdf(const std::string& path, const std::vector<PageSize>& sizes);

// Sets the metafile's frame to the page (hundredths of a millimetre from the top left); false
// when the file is not a metafile.
bool SetMetafileFrame(const std::string& path, const PageSize& size);

bool WritePageList(const std::string& path, const std::vector<std::string>& pageFiles);
bool WriteDocumentList(const std::string& path, const std::string& name, const std::string& pageList,
                       size_t pageCount);

}  // namespace oxu::print
