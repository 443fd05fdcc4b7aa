/*
 * Forwards the markups' questions about page text to the display-list document and keeps no state
 * of its own. Two calls load the page before they ask for anything, while the others pass straight
 * through, so LoadPageText should have succeeded for a page before its text is searched or
 * changed.
 */
#include "markup/model/BaseDocumentPageText.h"

#include "displaylist/document/ZODDocument.h"

namespace OXU {

// The order matters: text is only prepared for a page that loaded, and a failed load ends the call
// with false.
bool BaseDocumentPageText::LoadPageText(int page) {
  return document_.LoadPage(page) && document_.EnsurePageText(page);
}

void BaseDocumentPageText::FindTextInPolygon(const DLPoint* points, int count, int page,
                                             std::vector<RedlinePageTextItem>& out) {
  ZODPage* content = document_.GetPage(page);
  if (content == nullptr || points == nullptr) return;
  std::vector<int> starts, ends;
  content->FindTextInQuads(points, count, starts, ends);
  // Hits are appended, so earlier entries in the list stay. Starts {3, 10} and ends {5, 14} on
  // page 2 add {2, 3, 5, 0} and {2, 10, 14, 0}; a start without a matching end is dropped.
  for (size_t i = 0; i < starts.size() && i < ends.size(); ++i) out.push_back({page, starts[i], ends[i], 0});
}

void BaseDocumentPageText::GetTextOfRange(int page, DLString& text, int first, int last) {
  document_.GetTextOfRange(page, text, first, last);
}

bool BaseDocumentPageText::RemoveTextRange(int page, int first, int last) {
  return document_.RemoveTextRange(page, first, last);
}

void BaseDocumentPageText::NoteTextToBurn(int page, int first, int last) {
  document_.NoteTextToBurn(page, first, last);
}

bool BaseDocumentPageText::BurnInBlockout(int page, const DLPoint* points, int outlineCount, int peekCount,
                                          bool& rasterRemoved, bool& vectorRemoved, const DLColor& colour) {
  return document_.BurnInBlockout(page, points, outlineCount, peekCount, rasterRemoved, vectorRemoved, colour);
}

void BaseDocumentPageText::DrawTextHighlights(ZODRenderer& renderer, int page,
                                              const std::vector<ZODTextHighlight>& highlights, bool exclusiveOr) {
  document_.DrawTextHighlights(renderer, page, highlights, exclusiveOr);
}

float BaseDocumentPageText::GetPageUnitScale(int page) { return document_.GetPageUnitScale(page); }

bool BaseDocumentPageText::GetPageExtents(int page, DLRect& extents) {
  // When the page does not load, the extents are left as the caller set them.
  return document_.LoadPage(page) && document_.GetPageExtents(extents, page);
}

}  // namespace OXU
