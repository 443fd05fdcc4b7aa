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

// An item of a PDF's outline, in the order the outline lists them, a parent before its children.
struct PdfOutlineEntry {
  std::string title;  // UTF-8
  int depth = 0;      // 0 at the top
  bool open = false;  // its children are shown
  int32_t page = 0;   // from 0
  // The place the item leads to, in the page's metafile frame: hundredths of a millimetre from
  // the frame's bottom left, upwards; -1 where the destination leaves it open.
  double x = -1, y = -1;
  // The frame's size in the same units.
  double pageWidth = 0, pageHeight = 0;
};

// A PDF file whose pages are drawn into metafile files one at a time, when asked for. The engine
// is in use for as long as this lives, on the thread that made it: every call comes from that
// thread. A document keeps every page it has handed out, so it is opened afresh every so many
// pages, and a long file is drawn in the memory of a short one.
class PdfPageMetafileSource {
 public:
  PdfPageMetafileSource();
  ~PdfPageMetafileSource();
  PdfPageMetafileSource(const PdfPageMetafileSource&) = delete;
  PdfPageMetafileSource& operator=(const PdfPageMetafileSource&) = delete;

  // False with the reason when the file is no PDF, needs a password, or has no pages or more
  // than a print takes.
  bool Open(const std::string& path, std::string& why);
  int32_t PageCount() const { return count_; }

  // Draws the page into the file, written beside it and renamed over it, so that a reader never
  // meets half a page; false with the reason ("page 3: ...") and no file.
  bool WritePage(int32_t index, const std::string& file, std::string& why);
  // For a page that cannot be drawn: a page of its size (Letter when even that is unknown) that
  // says so with the reason, written the same way.
  bool WriteReasonPage(int32_t index, const std::string& file, const std::string& reason);

  // The outline's items that lead to a page, at most `most` of them and 64 levels deep.
  std::vector<PdfOutlineEntry> ReadOutline(size_t most);

 private:
  // The document, opened afresh after every so many pages.
  Pdf* Document();
  void CloseDocument();

  std::string path_;
  Pdf* pdf_ = nullptr;
  int32_t count_ = 0;
  int32_t drawnSinceOpening_ = 0;
};

}  // namespace pdfengine
