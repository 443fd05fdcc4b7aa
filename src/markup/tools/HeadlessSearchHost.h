// A search host without a window: it keeps the page shown, the current hits and the find-all
// hit list, so that find-next and find-previous work from one search to the next.
#pragma once

#include "markup/tools/ISearchHost.h"

namespace OXU {

class HeadlessSearchHost : public ISearchHost {
 public:
  // The document is not owned; the view starts on its first page.
  explicit HeadlessSearchHost(ZODDocument* document);

  ZODDocument* GetDocument() override { return document_; }
  int GetCurrentPage() override { return currentPage_; }
  int GetPageCount() override;
  void GetTextSelectionExtent(int& firstPage, int& firstStart, int& lastPage, int& lastEnd) override;
  bool IsHitSelected() override { return hitSelected_; }
  void SetHitsShown(bool) override {}
  void SetTextSelection(const std::vector<HitRecord>& hits, bool hitFlag) override;
  bool GetSelectedText(DLString& text) override;
  void SetHitRanges(const std::vector<HitRecord>& hits) override { hitRanges_ = hits; }
  void GotoPage(int page) override;
  void FrameHit(const HitRecord&, bool) override {}
  void RequestRedraw() override {}

  const std::vector<HitRecord>& GetSelection() const { return selection_; }
  const std::vector<HitRecord>& GetHitRanges() const { return hitRanges_; }

 private:
  ZODDocument* document_;
  int currentPage_ = -1;
  std::vector<HitRecord> selection_;
  bool hitSelected_ = false;
  std::vector<HitRecord> hitRanges_;
};

}  // namespace OXU
