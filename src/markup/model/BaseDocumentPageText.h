// The text of a display-list document as the markups over it see it: redactions find the
// characters they cover, take them out of the page's text and burn their area into the page,
// after which the document makes the page's text index entry again from what is left.
#pragma once

#include "markup/model/ZODRedlineDocument.h"

namespace OXU {

class ZODDocument;

class BaseDocumentPageText final : public IRedlinePageTextSource {
 public:
  // The document is not owned.
  explicit BaseDocumentPageText(ZODDocument& document) : document_(document) {}

  bool LoadPageText(int page) override;
  void FindTextInPolygon(const DLPoint* points, int count, int page, std::vector<RedlinePageTextItem>& out) override;
  void GetTextOfRange(int page, DLString& text, int first, int last) override;
  bool RemoveTextRange(int page, int first, int last) override;
  void NoteTextToBurn(int page, int first, int last) override;
  bool BurnInBlockout(int page, const DLPoint* points, int outlineCount, int peekCount, bool& rasterRemoved,
                      bool& vectorRemoved, const DLColor& colour) override;
  void DrawTextHighlights(ZODRenderer& renderer, int page, const std::vector<ZODTextHighlight>& highlights,
                          bool exclusiveOr) override;
  float GetPageUnitScale(int page) override;
  bool GetPageExtents(int page, DLRect& extents) override;

 private:
  ZODDocument& document_;
};

}  // namespace OXU
