/*
 * Shows one compare pane's selection in the view, where pane 2 stands for the second document and
 * any other number for the first. MakeSideCurrent switches the view's mode; ShowTextSelection
 * draws only while the view holds that side's document, so the view must be on that side
 * beforehand. HighlightsOf turns the offsets into the whole comparison text into highlights page
 * by page.
 */
#include "compare/CompareViewSelection.h"

#include "compare/ZODTextCompareManager.h"
#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextIndex.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {

void CompareViewSelection::MakeSideCurrent(int pane) {
  controller_.SetCompareMode(pane == 2 ? ZODCompareView::kCompareOnly : ZODCompareView::kPrimaryOnly);
}

ZODDocument* CompareViewSelection::SideDocument(int pane) const {
  return DisplayDocumentOf(pane == 2 ? view_.GetCompareDocument() : view_.GetPrimaryDocument());
}

void CompareViewSelection::ShowTextSelection(int pane, int32_t start, int32_t length, COLORREF colour) {
  ZODDocument* document = SideDocument(pane);
  if (document == nullptr || view_.GetDocument() != document) return;
  const ComparisonText& text = pane == 2 ? manager_.GetSecondText() : manager_.GetFirstText();
  ZODTextIndex* index = document->GetTextIndex();
  // A page the index no longer holds is taken whole.
  auto pageTextLength = [index, &text](int32_t page) {
    const DLString* held = index != nullptr ? index->GetPageText(page) : nullptr;
    return held != nullptr ? held->GetLength() : text.pageLengths[static_cast<size_t>(page)];
  };
  const std::vector<ZODTextHighlight> highlights =
      HighlightsOf(text.pageLengths, start, length, DLColor::FromColorRef(colour), pageTextLength);
  // Clearing comes before the empty check, so a selection of length 0 still removes the earlier
  // highlights.
  view_.ClearHighlights();
  if (highlights.empty()) return;
  view_.SetHasHighlights(true);
  view_.SetHighlights(highlights, false, true);
  view_.RequestRedraw();
}

}  // namespace OXU
