// A view taking over another view's settings: the focus view draws its surroundings with a copy
// of itself.
#include "view/ZODView.h"

namespace OXU {

void ZODView::CopyFrom(const ZODView& other) {
  if (&other == this) return;
  ZODAbstractObject::SetOwner(other.GetOwner());
  controller_ = other.controller_;
  document_ = other.document_;
  textVisible_ = other.textVisible_;
  highlightsShown_ = other.highlightsShown_;
  hasHighlights_ = other.hasHighlights_;
  highlightMode_ = other.highlightMode_;
  monoRasterOverride_ = other.monoRasterOverride_;
  monoRasterColor_ = other.monoRasterColor_;
  lastFullDrawTime_ = other.lastFullDrawTime_;
  lastDrawTime_ = other.lastDrawTime_;
  quickQuitTime_ = other.quickQuitTime_;
  state_ = other.state_;
  overlayState_ = other.overlayState_;
  layers_ = other.layers_;
  currentPage_ = other.currentPage_;
  highlights_ = other.highlights_;
  selectionActive_ = other.selectionActive_;
  selectionPage_ = other.selectionPage_;
  selectionIndex_ = other.selectionIndex_;
  backgroundOverride_ = other.backgroundOverride_;
  backgroundResolved_ = other.backgroundResolved_;
  backgroundColor_ = other.backgroundColor_;
  collisionColor_ = other.collisionColor_;
  bannerScaleX_ = other.bannerScaleX_;
  bannerScaleY_ = other.bannerScaleY_;
  screenRenderer_.SetSmoothing(other.screenRenderer_.IsSmoothing());
  screenRenderer_.SetHighQuality(other.screenRenderer_.IsHighQuality());
  // What this view last drew is not what the other shows.
  pageImageValid_ = false;
  MarkDrawingChanged();
}

}  // namespace OXU
