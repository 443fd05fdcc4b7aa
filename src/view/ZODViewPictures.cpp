// The pictures of pages a view drew before: the main view keeps what its page image showed when
// another picture takes its place, and copies a page shown again as it was drawn from those
// kept instead of drawing it. Anything that changes what pages draw counts as a change of
// drawing, after which no kept picture is taken.
#include "view/ZODView.h"

namespace OXU {

void ZODView::Invalidate() { MarkDrawingChanged(); }

void ZODView::MarkDrawingChanged() {
  forceFullRedraw_ = true;
  ++drawingGeneration_;
  keptPictures_.Clear();
  shownPicture_.reset();
}

ZODPictureInputs ZODView::PictureInputs() const {
  ZODPictureInputs inputs;
  inputs.monochrome = GetDrawMonochrome();
  inputs.thinLines = GetThinLinesOnly();
  inputs.lineweights = GetShowLineweights();
  inputs.smoothing = screenRenderer_.IsSmoothing();
  inputs.highQuality = screenRenderer_.IsHighQuality();
  inputs.textVisible = textVisible_;
  inputs.backgroundOverride = backgroundOverride_;
  inputs.background = backgroundColor_;
  inputs.collision = collisionColor_;
  inputs.monoRasterOverride = monoRasterOverride_;
  inputs.monoRasterColor = monoRasterColor_;
  return inputs;
}

// Only full drawings of the main view are kept: magnifier views follow the pointer, and quick
// renders stand in for a moment.
void ZODView::RememberShownPicture() {
  shownPicture_.reset();
  if (!IsMainView() || quickThisDraw_ || !HasPixels(pageImage_)) return;
  ZODPagePictures::Picture shown;
  shown.page = currentPage_;
  shown.state = state_;
  shown.layers = GetLayerTableFor(document_);
  shown.inputs = PictureInputs();
  shown.generation = drawingGeneration_;
  screenRenderer_.GetState(&shown.renderState);
  shown.imageToPage = pageImageMatrix_;
  shownPicture_ = std::move(shown);
}

void ZODView::KeepShownPicture() {
  if (!shownPicture_) return;
  if (shownPicture_->generation == drawingGeneration_) keptPictures_.Keep(std::move(*shownPicture_), pageImage_);
  shownPicture_.reset();
}

bool ZODView::TakeKeptPicture() {
  if (!IsMainView() || quickThisDraw_ || document_ == nullptr) return false;
  const ZODPagePictures::Picture* kept = keptPictures_.Find(currentPage_, state_, GetLayerTableFor(document_),
                                                            PictureInputs(), drawingGeneration_);
  const int width = backBuffer_.GetWidth(), height = backBuffer_.GetHeight();
  if (kept == nullptr || kept->image->GetWidth() != width || kept->image->GetHeight() != height ||
      !pageImage_.Create(width, height) || !pickImage_.Create(width, height) || !pageImage_.CopyPixels(*kept->image))
    return false;
  backBuffer_.CopyPixels(pageImage_);
  pageImageMatrix_ = kept->imageToPage;
  // Markups and highlights take the colours the page was drawn in.
  screenRenderer_.SetState(&kept->renderState);
  picksStale_ = true;
  pageImageLevelsStale_ = true;
  SetMarkupsChangedFlag(true);
  return true;
}

// The page drawn again with its picks, as it was when it was kept: the back buffer, which
// holds the overlay over it, stays.
void ZODView::RefreshPicks() {
  if (!picksStale_ || document_ == nullptr || !HasPixels(backBuffer_)) return;
  quickThisDraw_ = false;
  RenderPageImage();
}

}  // namespace OXU
