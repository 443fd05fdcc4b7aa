// The document's page text services: lines, places, outlines and highlights of ranges, the page
// text as a file, and stepping through the hits of the last search. Every offset is a page-text
// offset (reading order), as the text index holds them.
#include <algorithm>

#include "displaylist/document/SelectionGroup.h"
#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextHighlight.h"
#include "geometry/CPointList.h"
#include "platform/kernel/atomic_file_writer.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// The byte-order mark, then the text as UTF-16LE.
std::vector<uint8_t> Utf16WithByteOrderMark(const DLString& text) {
  // The low byte of each unit follows first, so u'A' (0x0041) is written as 41 00.
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

}  // namespace

const std::vector<ZODPageTextSpan>* ZODDocument::GetPageTextLines(int page) {
  ZODPage* content = GetPage(page);
  // The pointer leads to lines the page hands out by reference, not to a copy, so don't hold it
  // beyond the page.
  return content ? &content->GetTextLines() : nullptr;
}

int ZODDocument::GetTextPositionAt(float x, float y, int page) {
  ZODPage* content = GetPage(page);
  return content ? content->GetTextPositionAt(DLPoint(x, y)) : -1;
}

int ZODDocument::ForwardPageCall(CPointList& corners, int page, int first, int last) {
  // A page that is not loaded yields 0, which a caller can't tell from a range without rectangles.
  if (!IsPageLoaded(page)) return 0;
  return slots_[page].page->GetTextRectangles(first, last, corners);
}

void ZODDocument::RebuildPageText(int page) {
  ZODPage* content = GetPage(page);
  if (!content) return;
  // The order is invalidated before the text is taken, so the index receives the text, and with it
  // the offsets, of the new order.
  content->InvalidateTextOrder();
  DLString text;
  content->GetText(text);
  TextIndex().SetPageText(page, text);
}

bool ZODDocument::IsImagePage(int page) {
  // The text is ensured first, since a length of 0 proves nothing before it has been read. GetPage
  // has to succeed before the slot's page is asked about its rasters.
  return EnsurePageText(page) && TextIndex().GetPageTextLength(page) == 0 && GetPage(page) &&
         slots_[page].page->DrawsRasters();
}

bool ZODDocument::WritePageText(int page, const DLString& path) {
  if (!EnsurePageText(page)) return false;
  DLString text;
  GetPageText(text, page);
  const std::vector<uint8_t> bytes = Utf16WithByteOrderMark(text);
  kernel::AtomicFileWriter file(path.GetData());
  // The chain stops at the first failure, so Commit is reached only after every byte was written.
  return file.IsOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit();
}

void ZODDocument::DrawTextHighlights(ZODRenderer& renderer, int page, const std::vector<ZODTextHighlight>& highlights,
                                     bool exclusiveOr) {
  if (!IsPageLoaded(page)) return;
  ZODPage& content = *slots_[page].page;
  for (const ZODTextHighlight& highlight : highlights) {
    // The list may mix highlights of several pages; those of other pages are passed over.
    if (highlight.page != page) continue;
    // Each highlight gets a region of its own, begun and filled inside the loop, because the fill
    // takes a single colour.
    renderer.BeginHighlightRegion();
    content.HighlightText(renderer, highlight.first, highlight.last);
    renderer.FillHighlightRegion(highlight.colour.red, highlight.colour.green, highlight.colour.blue, exclusiveOr);
  }
}

namespace {

// The page stretches [start, end) a selection covers.
struct PageStretch {
  int page;
  int start;
  int end;
};

std::vector<PageStretch> StretchesOf(ZODTextIndex& index, const SelectionRange& range) {
  std::vector<PageStretch> stretches;
  // An empty range gives no stretches, which GetSelectionText reports as false and
  // GetSelectionHighlights as nothing added.
  if (range.IsEmpty()) return stretches;
  const int end = range.GetStart() + range.GetLength();
  // A range on a page already holds page offsets. Any other range counts through the document, and
  // the index has to split it into page offsets first.
  if (range.IsOnPage()) {
    stretches.push_back({range.GetPage(), range.GetStart(), end});
    return stretches;
  }
  std::vector<int> pages, starts, ends;
  index.SplitRangeByPage(range.GetStart(), end, pages, starts, ends);
  for (size_t i = 0; i < pages.size(); ++i)
    if (ends[i] > starts[i]) stretches.push_back({pages[i], starts[i], ends[i]});
  return stretches;
}

}  // namespace

bool ZODDocument::GetSelectionText(const SelectionRange& range, DLString& out) {
  const std::vector<PageStretch> stretches = StretchesOf(TextIndex(), range);
  for (const PageStretch& stretch : stretches) TextIndex().GetText(stretch.page, stretch.start, stretch.end, out);
  // True means that the range covered at least one stretch; otherwise the index was never asked
  // and the output is untouched.
  return !stretches.empty();
}

void ZODDocument::GetSelectionHighlights(const Selection& selection, const DLColor& defaultColour,
                                         std::vector<ZODTextHighlight>& out) {
  // The selection's own colour wins; the default serves only a selection without one.
  const DLColor colour = selection.GetColour().value_or(defaultColour);
  for (const PageStretch& stretch : StretchesOf(TextIndex(), selection.GetRange())) {
    out.emplace_back();
    // A stretch ends before its end offset while a highlight names its last character: [10, 15)
    // becomes 10 to 14. StretchesOf lets no empty stretch through, so last is never below first.
    out.back().Set(stretch.page, stretch.start, stretch.end - 1, colour);
  }
}

namespace {

// The hits of a page in the results: the records that start a hit, in the order found.
std::vector<const HitRecord*> HitsOn(const std::vector<HitRecord>& results, int page) {
  // The pointers lead into the results themselves and become invalid when that list changes, so
  // they are fetched anew for each use instead of being kept.
  std::vector<const HitRecord*> hits;
  for (const HitRecord& record : results)
    if (record.page == page && record.first) hits.push_back(&record);
  return hits;
}

}  // namespace

// Nothing is cached: each call walks the whole result list, and the stepping methods below call it
// once per page they pass.
int ZODDocument::GetHitCount(int page) const { return static_cast<int>(HitsOn(searchResults_, page).size()); }

bool ZODDocument::FindNextHit(int page, int index, int& nextPage, int& nextIndex) const {
  // An index of -1 asks for the first hit of the page, since -1 + 1 = 0. With 3 hits, index 2
  // fails the test (3 < 3) and the search moves to later pages. It does not wrap around, and on
  // false the outputs stay as they were.
  if (index + 1 < GetHitCount(page)) {
    nextPage = page;
    nextIndex = index + 1;
    return true;
  }
  for (int later = page + 1; later < GetPageCount(); ++later) {
    if (GetHitCount(later) > 0) {
      nextPage = later;
      nextIndex = 0;
      return true;
    }
  }
  return false;
}

bool ZODDocument::FindPreviousHit(int page, int index, int& previousPage, int& previousIndex) const {
  // The second test guards against an index left from a longer result list: with 3 hits now, index
  // 5 fails (4 < 3) and the search goes to earlier pages, while index 3 still leads to hit 2.
  if (index > 0 && index - 1 < GetHitCount(page)) {
    previousPage = page;
    previousIndex = index - 1;
    return true;
  }
  // A page number past the end is clamped, so the walk starts at the last page.
  for (int earlier = std::min(page, GetPageCount()) - 1; earlier >= 0; --earlier) {
    const int count = GetHitCount(earlier);
    if (count > 0) {
      previousPage = earlier;
      // Going backwards enters a page at its last hit, the mirror of FindNextHit entering at hit
      // 0.
      previousIndex = count - 1;
      return true;
    }
  }
  return false;
}

bool ZODDocument::GetHitQuad(int page, int index, float corners[8]) {
  const std::vector<const HitRecord*> hits = HitsOn(searchResults_, page);
  // Both the index and the page are checked before the hit list and the slot are used below.
  if (index < 0 || index >= static_cast<int>(hits.size()) || !GetPage(page)) return false;
  CPointList outline;
  if (slots_[page].page->GetTextRectangles(hits[index]->start, hits[index]->end, outline) == 0) return false;
  // One run: its own corners; a hit over several runs: the box around them.
  const DLPoint* points = outline.GetPoints();
  DLPoint quad[4] = {points[0], points[1], points[2], points[3]};
  // A run contributes four points, so a count above four means several runs.
  if (outline.GetCount() > 4) {
    DLRect box(points[0]);
    for (int i = 1; i < outline.GetCount(); ++i) box.AddPoint(points[i]);
    // The corners go round the box in order, so the outline does not cross itself.
    quad[0] = {box.minX, box.minY};
    quad[1] = {box.minX, box.maxY};
    quad[2] = {box.maxX, box.maxY};
    quad[3] = {box.maxX, box.minY};
  }
  for (int i = 0; i < 4; ++i) {
    // The result is laid out as x0, y0, x1, y1 and so on; DrawSelectionMark unpacks it in the same
    // order.
    corners[2 * i] = quad[i].x;
    corners[2 * i + 1] = quad[i].y;
  }
  return true;
}

void ZODDocument::DrawSelectionMark(ZODRenderer& renderer, int page, int index) {
  float corners[8];
  if (!GetHitQuad(page, index, corners)) return;
  // The hit list is built a second time here; GetHitQuad has already shown that the index lies
  // within it.
  const DLColor colour = HitsOn(searchResults_, page)[static_cast<size_t>(index)]->colour;
  const DLPoint quad[4] = {{corners[0], corners[1]}, {corners[2], corners[3]}, {corners[4], corners[5]},
                           {corners[6], corners[7]}};
  // The current hit stands out from the other marked hits by its red frame.
  renderer.FillQuadRegion(quad, 4, 0, colour.red, colour.green, colour.blue, true, 255, 0, 0, nullptr, true);
}

}  // namespace OXU
