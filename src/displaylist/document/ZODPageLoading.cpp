// What a page does while the generator reads another file's page into it: the transform stack
// and reference mode.
#include <algorithm>

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

void ZODPage::PushMatrix() { savedMatrices_.push_back(matrix_); }

void ZODPage::PopMatrix() {
  if (!savedMatrices_.empty()) {
    matrix_ = savedMatrices_.back();
    savedMatrices_.pop_back();
  }
  readingReference_ = false;
  resolvingReferences_ = false;
}

void ZODPage::BeginReference(const DLRect& rectangle) {
  readingReference_ = true;
  referenceRectangle_ = rectangle;
  // Until the referenced page's header says where its units lie, they are the drawing units of
  // the page that referenced it.
  referencePlacement_ = matrix_;
}

bool ZODPage::TakeReferenceRecord(uint32_t code, const void* record) {
  if (!readingReference_) return false;
  if (code == TypeCode::kEnd) return true;
  if (code != TypeCode::kHeader) return false;
  const float* corners = static_cast<const DLInsertHeader*>(record)->corners;
  if (!corners) return true;
  const double x0 = std::min(corners[0], corners[2]);
  const double y0 = std::min(corners[1], corners[3]);
  const double width = std::max(corners[0], corners[2]) - x0;
  const double height = std::max(corners[1], corners[3]) - y0;
  const DLRect& target = referenceRectangle_;
  const double sx = width > 0 ? (target.maxX - target.minX) / width : 1.0;
  const double sy = height > 0 ? (target.maxY - target.minY) / height : 1.0;
  referencePlacement_.SetAffine(sx, 0, 0, sy, target.minX - x0 * sx, target.minY - y0 * sy);
  matrix_ = referencePlacement_;
  return true;
}

}  // namespace OXU
