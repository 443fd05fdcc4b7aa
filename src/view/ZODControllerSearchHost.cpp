/*
 * Answers a search by passing page and document requests to the controller and hit display to
 * whatever view the controller has at that moment. The view pointer is asked for again on each use
 * and may be null; display requests are then dropped and queries give empty results. Hit records
 * are converted to the view's own highlight type on the way.
 */
#include "view/ZODControllerSearchHost.h"

#include "view/IRedlineableView.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

std::vector<ZODTextHighlight> Highlights(const std::vector<HitRecord>& hits) {
  std::vector<ZODTextHighlight> ranges(hits.size());
  for (size_t i = 0; i < hits.size(); ++i) ranges[i].Set(hits[i].page, hits[i].start, hits[i].end, hits[i].colour);
  return ranges;
}

}  // namespace

ZODView* ZODControllerSearchHost::View() const { return controller_.GetView(); }

ZODDocument* ZODControllerSearchHost::GetDocument() { return controller_.GetDocument(); }

int ZODControllerSearchHost::GetCurrentPage() { return controller_.GetCurrentPage(); }

int ZODControllerSearchHost::GetPageCount() { return View() != nullptr ? controller_.GetPageCount() : 0; }

void ZODControllerSearchHost::GetTextSelectionExtent(int& firstPage, int& firstStart, int& lastPage, int& lastEnd) {
  firstPage = firstStart = lastPage = lastEnd = -1;
  // The view takes both pages before both offsets, unlike this method. A failed query may have
  // written some of the four, so they are set back to -1.
  if (ZODView* view = View(); view != nullptr && !view->GetHighlightBounds(firstPage, lastPage, firstStart, lastEnd))
    firstPage = firstStart = lastPage = lastEnd = -1;
}

bool ZODControllerSearchHost::IsHitSelected() {
  ZODView* view = View();
  return view != nullptr && view->HasHighlights() && view->GetHighlightMode();
}

void ZODControllerSearchHost::SetHitsShown(bool shown) {
  if (ZODView* view = View()) view->SetHighlightsShown(shown);
}

void ZODControllerSearchHost::SetTextSelection(const std::vector<HitRecord>& hits, bool hitFlag) {
  if (ZODView* view = View()) view->SetHighlights(Highlights(hits), hitFlag, false);
}

// On false, text is left as the caller passed it.
bool ZODControllerSearchHost::GetSelectedText(DLString& text) {
  ZODView* view = View();
  if (view == nullptr || !view->HasHighlights()) return false;
  view->CollectHighlightText(text);
  return true;
}

void ZODControllerSearchHost::SetHitRanges(const std::vector<HitRecord>& hits) {
  // The cast gives null both for a missing view and for one without a markup side, so one test
  // covers both.
  if (auto* markupSide = dynamic_cast<IRedlineableView*>(View())) markupSide->SetMarkupTextHighlights(Highlights(hits));
}

void ZODControllerSearchHost::GotoPage(int page) { controller_.GotoPage(page); }

// The view frames the hits it holds, which are this hit and its further records.
void ZODControllerSearchHost::FrameHit(const HitRecord&, bool pageChanged) {
  if (ZODView* view = View()) view->FrameHighlights(pageChanged);
}

void ZODControllerSearchHost::RequestRedraw() { controller_.RedrawView(false); }

}  // namespace OXU
