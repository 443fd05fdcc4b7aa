// The markup tour of VisitMarkupEntity: made on the open document's markups in position order
// on first use; its filter follows the category of each visit. It goes with the document.
#pragma once

#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"

namespace OXU {

struct MarkupEntityTour {
  explicit MarkupEntityTour(ZODRedlineElementManager* manager) : tour(manager, &filter) {}
  ZODRedlineElementFilter filter;
  RedlineElementTour tour;
};

}  // namespace OXU
