// The markup page's matrix: finding it, baking it into the markups, normalising, and fitting
// markups that lie a page away back onto the page.
#include <cmath>

#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// The offset (a page length, or none) that brings markups spanning lo..hi back onto the span
// start..start + length.
float FitOffset(float lo, float hi, float start, float length) {
  const float end = start + length;
  const float span = std::abs(end - start);
  float offset = 0.0f;
  if (lo > end || (lo > start + span / 2 && hi > end + span / 2)) offset = -length;
  if (hi < start || (hi < end - span / 2 && lo < start - span / 2)) offset += length;
  return offset;
}

}  // namespace

void ZODRedlinePage::ComputeTransform() {
  matrix_ = DLMatrix();
  if (!basePageKnown_) {
    transformPending_ = true;
    return;
  }
  if (!transformPending_) return;
  if (driverName_.GetLength() == 0 && document_ != nullptr)
    document_->GetDriverName(driverName_, driverFormatVersion_, pageIndex_);
  if (driverName_.GetLength() != 0) {
    const DLMatrix* mapping = document_ != nullptr ? document_->GetDriverMapping(pageIndex_, driverName_) : nullptr;
    if (mapping != nullptr) {
      SetMatrix(*mapping);
      return;
    }
    driverName_.Empty();
  }
  if (driverFormatVersion_ == 0) DLMatrix::BuildTransform(matrix_, width_, height_, 0.0, left_, bottom_);
  if (driverName_.GetLength() == 0 && driverFormatVersion_ != 0) transformPending_ = false;
}

bool ZODRedlinePage::Normalize() {
  if (width_ <= 0.0f || height_ <= 0.0f) return false;
  DLMatrix::BuildTransform(matrix_, 1.0 / width_, 1.0 / height_, 0.0, -left_ / width_, -bottom_ / height_);
  BakeTransform(true);
  normalised_ = true;
  left_ /= width_;
  bottom_ /= height_;
  width_ = height_ = 1.0f;
  matrix_ = DLMatrix();
  return true;
}

void ZODRedlinePage::BakeTransform(bool apply) {
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->BakePageTransform(apply);
}

void ZODRedlinePage::FitToPage() {
  if (!basePageKnown_) return;
  if (transformPending_) ComputeTransform();
  BakeTransform(transformPending_);
  transformPending_ = false;
  // Text read before the page's geometry was known is fitted to its box now.
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) {
    for (const auto& element : author->GetElements())
      if (auto* text = dynamic_cast<CRedlineTextElement*>(element.get())) text->FitLegacyText();
  }
  driverFormatVersion_ = document_ != nullptr ? document_->GetPageDriverFormatVersion(pageIndex_) : 1;
  normalised_ = false;
  if (fitted_ || !fitAllowed_) return;
  DLRect bounds;
  bool started = false;
  for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->AccumulatePointBounds(bounds, started);
  if (started) {
    const float dx = FitOffset(bounds.minX, bounds.maxX, left_, width_);
    const float dy = FitOffset(bounds.minY, bounds.maxY, bottom_, height_);
    if (std::abs(dx) >= 0.000001f || std::abs(dy) >= 0.000001f) {
      for (const std::unique_ptr<ZODRedlineAuthor>& author : authors_) author->MoveAll(dx, dy);
    }
  }
  fitted_ = true;
}

}  // namespace OXU
