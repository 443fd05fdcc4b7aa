#include "export/DocumentExportController.h"

#include <algorithm>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/ZODBaseExporter.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"

namespace OXU {
namespace {

constexpr float kLargestTiffSide = 60.0f;

}  // namespace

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
    layer->RenderPageClosedShapes(renderer, page);
    layer->RenderPageOpenShapes(renderer, page);
    layer->RenderPageMarks(renderer, page);
  }
}

bool DocumentExportController::AdjustExportPageSize(int, int exporterKind, float, float& width, float& height) {
  if (exporterKind != kExporterTiff || (width <= kLargestTiffSide && height <= kLargestTiffSide)) return false;
  const float factor = std::min(kLargestTiffSide / width, kLargestTiffSide / height);
  width *= factor;
  height *= factor;
  return true;
}

}  // namespace OXU
