// The find-all search a document keeps, run again over the pages the view comes to, so that
// they show the same hits.
#include "displaylist/document/ZODDocument.h"
#include "view/ZODControllerSearchHost.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

void ZODRedlineableController::FindStoredSearch(const TextSearchQuery& search, DLColor colour, int page) {
  ZODDocument* document = GetDocument();
  if (GetView() == nullptr || redlineableView_ == nullptr || document == nullptr || search.expressions.empty()) return;
  TextSearchQuery query = search;
  query.findAll = true;
  query.forward = true;
  query.pageIndex = page;
  query.startPage = 0;
  query.startPosition = 0;
  query.colours.resize(query.expressions.size(), colour);
  std::vector<HitRecord> hits;
  document->GetTextSearchDocument()->FindText(query, hits);
  ZODControllerSearchHost host(*this);
  host.SetHitRanges(hits);
}

}  // namespace OXU
