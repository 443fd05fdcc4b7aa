// The text compare panes' selection shown in the compare view: the view shows the side's
// document alone, the selected stretch of its comparison text is highlighted on the pages that
// hold it, and the first of them is brought into view.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "compare/CTCUserInterface.h"
#include "displaylist/document/ZODTextHighlight.h"

namespace OXU {

class ZODCompareController;
class ZODCompareView;
class ZODDocument;

class CompareViewSelection : public TextCompareDocumentSides {
 public:
  CompareViewSelection(ZODCompareView& view, ZODCompareController& controller, const ZODTextCompareManager& manager)
      : view_(view), controller_(controller), manager_(manager) {}

  // The view shows the first document alone for pane 1, the second for pane 2.
  void MakeSideCurrent(int pane) override;
  void ShowTextSelection(int pane, int32_t start, int32_t length, COLORREF colour) override;

  // The page highlights of `length` code units from `start` of a comparison text made of pages
  // of these lengths (each with the line feed gathering may have added); `pageTextLength` gives
  // a page's own text length, so that an added line feed is never highlighted.
  template <class PageTextLength>
  static std::vector<ZODTextHighlight> HighlightsOf(const std::vector<int32_t>& pageLengths, int32_t start,
                                                    int32_t length, DLColor colour, PageTextLength pageTextLength);

 private:
  ZODDocument* SideDocument(int pane) const;

  ZODCompareView& view_;
  ZODCompareController& controller_;
  const ZODTextCompareManager& manager_;
};

template <class PageTextLength>
std::vector<ZODTextHighlight> CompareViewSelection::HighlightsOf(const std::vector<int32_t>& pageLengths,
                                                                 int32_t start, int32_t length, DLColor colour,
                                                                 PageTextLength pageTextLength) {
  std::vector<ZODTextHighlight> out;
  if (start < 0 || length <= 0) return out;
  const int64_t end = static_cast<int64_t>(start) + length;
  int64_t pageStart = 0;
  for (size_t page = 0; page < pageLengths.size() && pageStart < end; ++page) {
    const int64_t pageEnd = pageStart + pageLengths[page];
    const int64_t own = pageStart + pageTextLength(static_cast<int32_t>(page));
    const int64_t first = std::max<int64_t>(start, pageStart), last = std::min(end, std::min(pageEnd, own)) - 1;
    if (first <= last) {
      ZODTextHighlight h;
      h.Set(static_cast<int32_t>(page), static_cast<int32_t>(first - pageStart), static_cast<int32_t>(last - pageStart),
            colour);
      out.push_back(h);
    }
    pageStart = pageEnd;
  }
  return out;
}

}  // namespace OXU
