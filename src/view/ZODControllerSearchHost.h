// The search host of a controller and its view: a search starts from the hits the view shows,
// goes to a hit's page through the controller, makes the hit the view's text selection (marked
// as a search hit) and frames it, and hands the hits of a find-all search to the view's markup
// side, which draws them.
#pragma once

#include "markup/tools/ISearchHost.h"

namespace OXU {

class ZODController;
class ZODView;

class ZODControllerSearchHost : public ISearchHost {
 public:
  // The controller is not owned; its view may come and go.
  explicit ZODControllerSearchHost(ZODController& controller) : controller_(controller) {}

  ZODDocument* GetDocument() override;
  int GetCurrentPage() override;
  int GetPageCount() override;
  void GetTextSelectionExtent(int& firstPage, int& firstStart, int& lastPage, int& lastEnd) override;
  bool IsHitSelected() override;
  void SetHitsShown(bool shown) override;
  void SetTextSelection(const std::vector<HitRecord>& hits, bool hitFlag) override;
  bool GetSelectedText(DLString& text) override;
  // Shown by a view with a markup side; a plain view shows no find-all hits.
  void SetHitRanges(const std::vector<HitRecord>& hits) override;
  void GotoPage(int page) override;
  void FrameHit(const HitRecord& hit, bool pageChanged) override;
  void RequestRedraw() override;

 private:
  ZODView* View() const;

  ZODController& controller_;
};

}  // namespace OXU
