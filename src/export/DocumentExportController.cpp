#include "export/DocumentExportController.h"

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {
int DocumentExportController::GetPageCount() { return document_ != nullptr ? document_->GetPageCount() : 0; }

void DocumentExportController::ClearSelection() {
  if (markups_ == nullptr) return;
  for (ZODRedlineDocument* layer : markups_->GetRedlineDocuments()) layer->DeselectAll();
}

bool DocumentExportController::GetBackground(DLColor& colour) {
  colour = DLColor(255, 255, 255);
  return false;
}

float DocumentExportController::GetPageRotation(int page) {
  const auto found = rotations_.find(page);
  return found != rotations_.end() ? found->second : 0.0f;
}

void DocumentExportController::DrawMarkups(ZODRenderer& renderer, int page) {
  if (markups_ == nullptr) return;
  for (ZODRedlineDocument* layer : markups_->GetRedlineDocuments()) {
    if (page >= layer->GetPageCount()) continue;
    // As when a view shows the page: its markups learn the page they lie on (text markups lay
    // out their lines only then), whether or not a view ever showed it.
    layer->CheckCompatibility(page, false);
    layer->RenderPageClosedShapes(renderer, page);
    layer->RenderPageOpenShapes(renderer, page);
    layer->RenderPageMarks(renderer, page);
  }
}

}  // namespace OXU
