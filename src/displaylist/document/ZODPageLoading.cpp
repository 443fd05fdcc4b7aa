// What a page does while a loader reads it through the generator: the element counter, the
// transform stack and reference mode, and the steps after the read (blocks, text lines, extents).
#include <algorithm>

#include "displaylist/document/CLoadingContextRenderer.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageTextCleanup.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"

namespace OXU {

void ZODPage::ResetContent() {
  if (listenedFonts_) listenedFonts_->SetListener(nullptr);
  listenedFonts_ = nullptr;
  loadingRenderer_ = nullptr;
  loadingContext_.reset();
  displayList_.DeleteAll();
  for (auto& definition : blockDefinitions_) definition->DeleteAll();
  blockDefinitions_.clear();
  blockByHandle_.clear();
  propTable_.DeleteAll();
  currentGroup_ = &displayList_;
  lastTableDefinition_ = nullptr;
  matrix_ = DLMatrix();
  savedMatrices_.clear();
  strings_.clear();
  layers_.clear();
  openAttributes_.clear();
  hasAttributes_ = false;
  attributeBlocks_.clear();
  attributeBlockByKey_.clear();
  header_ = nullptr;
  scale_ = 1.0f;
  scaleSet_ = false;
  extents_ = DLRect();
  extentsSet_ = false;
  usedFonts_.clear();
  loaderName_.Empty();
  loaderVersion_.Empty();
  textRunAnalysis_ = true;
  holdsCJKText_ = false;
  hasDrawables_ = false;
  hasGraphics_ = false;
  hasRasterOperations_ = false;
  hasTransparency_ = false;
  hasRasterReferences_ = false;
  has1BitRasters_ = false;
  rasterMemory_.clear();
  rasterMemoryTotal_ = 0;
  rasterFilesWritten_.clear();
  builtByLoader_ = false;
  contentPassesDone_ = false;
  elementIndex_ = 0;
  readingReference_ = false;
  resolvingReferences_ = false;
  referenceRectangle_ = DLRect();
  referencePlacement_ = DLMatrix();
  textLinesDeferred_ = false;
}

void ZODPage::PushMatrix() { savedMatrices_.push_back(matrix_); }

void ZODPage::PopMatrix() {
  if (!savedMatrices_.empty()) {
    matrix_ = savedMatrices_.back();
    savedMatrices_.pop_back();
  }
  readingReference_ = false;
  resolvingReferences_ = false;
}

void ZODPage::ResetTransform() {
  matrix_ = DLMatrix();
  savedMatrices_.clear();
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

void ZODPage::InitBlocks() {
  displayList_.ResolveReferences(this);
  for (auto& definition : blockDefinitions_) definition->ResolveReferences(this);
}

void ZODPage::BuildTextLines(bool joinRuns) {
  textLinesDeferred_ = false;
  CleanUpPageText(*this, joinRuns);
}

void ZODPage::DeferTextLines(bool joinRuns) {
  textLinesDeferred_ = true;
  deferredJoinRuns_ = joinRuns;
}

void ZODPage::FinishLoading() {
  if (extentsSet_) return;
  DLRect drawn;
  if (displayList_.GetDrawableExtents(drawn, nullptr)) SetExtents(drawn);
}

void ZODPage::GetText(DLString& out, bool) {
  if (textLinesDeferred_) BuildTextLines(deferredJoinRuns_);
  out.Empty();
  displayList_.AppendText(out);
}

std::vector<std::array<DLPoint, 4>> ZODPage::GetTextRectangles(int first, int last) {
  CPointList corners;
  int runningIndex = 0;
  displayList_.CollectTextRangeOutlines(corners, runningIndex, first, last);
  std::vector<std::array<DLPoint, 4>> rectangles;
  for (int i = 0; i + 3 < corners.GetCount(); i += 4)
    rectangles.push_back({corners[i], corners[i + 1], corners[i + 2], corners[i + 3]});
  return rectangles;
}

}  // namespace OXU
