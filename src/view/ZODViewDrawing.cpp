// Drawing a view: the current page is rendered into a cached page image together with its pick
// image only when the view changed; the overlay (highlights, the current search hit, banners,
// the tool, the magnifier) is drawn over a copy of it in the back buffer, which goes to the
// window. While the user drags a page whose full drawing is slow, a time-limited quick render
// stands in, and a page read in zoom-width mode is shown from earlier images re-projected.
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "foundation/Settings.h"
#include "generator/CDisplayListApp.h"
#include "platform/kernel/clock.h"
#include "render/ZODIsoBanners.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODDrawableTool.h"
#include "view/ZODMagnifier.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr uint8_t kDefaultBlockoutAlpha = 128;
constexpr float kZoomReportTolerance = 1e-6f;

// The six terms of the page-to-device transform: the four linear terms, then the translation.
void TransformTerms(const ZODViewState& state, float terms[6]) {
  const DLMatrix& m = state.GetPageToDevice();
  const double values[6] = {m.m00(), m.m01(), m.m10(), m.m11(), m.m20(), m.m21()};
  for (int i = 0; i < 6; ++i) terms[i] = static_cast<float>(values[i]);
}

}  // namespace

void ZODView::ChooseRenderer() {
  quickThisDraw_ = false;
  CSettings* settings = GetSettings();
  if (settings != nullptr)
    quickQuitTime_ = settings->GetInt(DisplayOption::kSection, DisplayOption::kQuickRedrawQuitTime);
  const bool magnifierShown = IsMainView() && magnifier_ != nullptr && magnifier_->IsShown();
  if (interacting_ && static_cast<uint32_t>(lastFullDrawTime_) > static_cast<uint32_t>(quickQuitTime_) &&
      settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kAllowQuickRedraw) &&
      !magnifierShown) {
    quickThisDraw_ = true;
    quickRenderer_.SetTimeBudget(static_cast<DWORD>(quickQuitTime_), drawStart_, static_cast<DWORD>(lastFullDrawTime_));
  }
}

ZODStandardRenderer& ZODView::ChosenRenderer() {
  if (quickThisDraw_) return quickRenderer_;
  return screenRenderer_;
}

bool ZODView::NeedsFullRedraw() {
  if (forceFullRedraw_) {
    forceFullRedraw_ = false;
    return true;
  }
  if (!pageImageValid_) return true;
  return !state_.Equals(lastDrawnState_) || quickThisDraw_ != quickLastDraw_;
}

void ZODView::BeginRenderer(ZODStandardRenderer& renderer, HDC dc, CRasterImage* target, CColorRasterImageDC* pick,
                            ZODViewState* state, ZODLayerVisibilityTable* layers) {
  ZODFontManager* fonts = document_ != nullptr ? document_->GetFontManager() : nullptr;
  renderer.Begin(dc, target, pick != nullptr ? pick->GetMemoryDC() : nullptr, pick, state, layers, fonts, GetOwner());
  renderer.SetBlockoutOpacity(kDefaultBlockoutAlpha);
  renderer.ReadBlockoutOpacity();
  if (backgroundOverride_) renderer.SetColorReplacement(&backgroundColor_, &collisionColor_);
  renderer.SetMonoRasterBackground(monoRasterOverride_, &monoRasterColor_);
}

const DLRect* ZODView::GetFittedExtents(int page, DLRect& visible) const {
  // Pages read a width at a time fit their whole extents; others fit what they show.
  if (!IsZoomWidthPage(page) && document_ != nullptr && document_->GetPageVisibleExtents(page, &layers_, visible))
    return &visible;
  return GetPageExtents(page);
}

void ZODView::Draw(HDC dc, const RECT& rect) {
  drawStart_ = GetTickCount();
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const RECT local{0, 0, width, height};
  ChooseRenderer();
  bool moreToDraw = false;
  // A back buffer that cannot be had leaves the view empty, as an empty window does.
  if (document_ == nullptr || document_->GetPageCount() == 0 || width <= 0 || height <= 0 ||
      !backBuffer_.Create(width, height)) {
    state_.UpdateTransform(nullptr, &local);
    if (dc != nullptr) DrawEmptyView(dc);
  } else {
    const bool animating = StepAnimation(drawStart_);
    DLRect visible;
    const DLRect* extents = GetFittedExtents(currentPage_, visible);
    if (TakeFitPending()) {
      state_.FitWidth(extents, &local);
      state_.ScrollToTop(extents, &local);
    } else {
      state_.UpdateTransform(extents, &local);
    }
    pageExtentsKnown_ = true;

    bool rendered = true;
    if (quickThisDraw_ && IsZoomWidthPage(currentPage_)) {
      DrawQuickPreview();
    } else if (NeedsFullRedraw()) {
      KeepShownPicture();
      if (TakeKeptPicture()) {
        rendered = false;
      } else {
        RenderCurrentPage();
        // Text is laid out by its first drawing, and only then has its true extents: a page
        // fitted to what it shows is fitted again when they moved, and drawn once more.
        DLRect laidOut;
        if (extents == &visible && (state_.IsFitToWindow() || state_.IsFitToWidth()) &&
            document_->GetPageVisibleExtents(currentPage_, &layers_, laidOut) && !laidOut.IsEqual(visible)) {
          visible = laidOut;
          state_.UpdateTransform(&visible, &local);
          RenderCurrentPage();
        }
        RememberShownPicture();
      }
    } else {
      backBuffer_.CopyPixels(pageImage_);
      rendered = false;
    }
    lastDrawnState_ = state_;
    pageImageValid_ = true;
    if (rendered && IsMainView()) SendEvent(kEventRendered);

    DrawOverlay(local);
    if (dc != nullptr) BlitBackBuffer(dc, rect);
    moreToDraw = animating || overlayRenderer_.IsRedrawRequested();
  }
  const int32_t duration = static_cast<int32_t>(GetTickCount() - drawStart_);
  lastDrawTime_ = duration;
  if (!quickThisDraw_) lastFullDrawTime_ = duration;
  quickLastDraw_ = quickThisDraw_;
  if (moreToDraw) {
    RequestRedraw();
  } else {
    ReportZoom();
  }
  ReportViewChange();
  drawnOnce_ = true;
}

void ZODView::DrawEmptyView(HDC dc) {
  BeginAppDrawing();
  BeginRenderer(screenRenderer_, dc, nullptr, nullptr, &state_, nullptr);
  screenRenderer_.SetThinLines(GetThinLinesOnly());
  screenRenderer_.SetLineWeightsAllowed(GetShowLineweights());
  screenRenderer_.EraseBackground(true, nullptr);
  EndAppDrawing();
}

void ZODView::RenderCurrentPage() {
  if (RenderPageImage()) {
    backBuffer_.CopyPixels(pageImage_);
  } else {
    // Nothing to copy from: the next draw tries again.
    backBuffer_.Fill(kPickNothing);
    forceFullRedraw_ = true;
  }
}

bool ZODView::RenderPageImage() {
  ZODStandardRenderer& renderer = ChosenRenderer();
  const int width = backBuffer_.GetWidth();
  const int height = backBuffer_.GetHeight();
  if (!pageImage_.Create(width, height) || !pickImage_.Create(width, height)) return false;
  picksStale_ = false;
  // A quick render records no picks: nothing stays pickable where the page was before.
  if (quickThisDraw_) pickImage_.Fill(kPickNothing);
  BeginAppDrawing();
  BeginRenderer(renderer, pageImage_.GetMemoryDC(), &pageImage_, &pickImage_, &state_, &GetLayerTableFor(document_));
  renderer.SetThinLines(GetThinLinesOnly());
  renderer.SetLineWeightsAllowed(GetShowLineweights());
  renderer.ResumeHitMap();
  renderer.EnableTextDrawing(textVisible_);
  renderer.BeginDraw(pageImage_.GetMemoryDC());
  document_->RenderPage(renderer, currentPage_);
  renderer.EndDraw(pageImage_.GetMemoryDC());
  EndAppDrawing();
  renderer.EnableTextDrawing(true);
  if (GetDrawMonochrome()) pageImage_.ConvertToGray();
  SetMarkupsChangedFlag(!quickThisDraw_);
  // Back-buffer pixels (rows counted from the bottom) to page coordinates.
  DLMatrix flip;
  flip.SetAffine(1.0, 0.0, 0.0, -1.0, 0.0, height);
  DLMatrix::Multiply(pageImageMatrix_, flip, state_.GetDeviceToPage());
  pageImageLevelsStale_ = true;
  return true;
}

void ZODView::DrawQuickPreview() {
  BuildRasterPreview();
  if (pageImageLevelsStale_) {
    pageImage_.BuildReductionLevels();
    pageImageLevelsStale_ = false;
  }
  BeginAppDrawing();
  quickRenderer_.Begin(backBuffer_.GetMemoryDC(), &backBuffer_, nullptr, nullptr, &state_, nullptr, nullptr,
                       GetOwner());
  quickRenderer_.SuspendHitMap();
  quickRenderer_.BeginDraw(backBuffer_.GetMemoryDC());
  quickRenderer_.DrawRaster(&previewImage_, &previewMatrix_, nullptr, 1.0f, SRCCOPY, nullptr);
  quickRenderer_.DrawRaster(&pageImage_, &pageImageMatrix_, nullptr, 1.0f, SRCCOPY, nullptr);
  quickRenderer_.EndDraw(backBuffer_.GetMemoryDC());
  EndAppDrawing();
}

void ZODView::DrawOverlay(const RECT& local, bool pageMarks) {
  overlayState_ = state_;
  CRasterImage* markupPick = nullptr;
  HDC markupPickDC = GetMarkupPickTarget(local, markupPick);
  HDC dc = backBuffer_.GetMemoryDC();
  BeginAppDrawing();
  overlayRenderer_.Begin(dc, &backBuffer_, markupPickDC, markupPick, &overlayState_, nullptr,
                         document_ != nullptr ? document_->GetFontManager() : nullptr, GetOwner());
  overlayRenderer_.SetBlockoutOpacity(kDefaultBlockoutAlpha);
  overlayRenderer_.ReadBlockoutOpacity();
  overlayRenderer_.ResumeHitMap();
  SetMarkupsChangedFlag(false);
  if (backgroundOverride_) overlayRenderer_.SetColorReplacement(&backgroundColor_, &collisionColor_);
  // Markups and highlights draw in the colours the page was drawn in.
  ZODRenderState pageState;
  ChosenRenderer().GetState(&pageState);
  overlayRenderer_.SetState(&pageState);
  overlayRenderer_.BeginDraw(dc);

  if (pageMarks) DrawMarkups(overlayRenderer_, currentPage_, false);
  if (pageMarks && highlightsShown_ && hasHighlights_ && document_ != nullptr) {
    CSettings* settings = GetSettings();
    const bool exclusiveOr =
        settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kXorTextHighlights);
    document_->DrawTextHighlights(overlayRenderer_, currentPage_, highlights_, exclusiveOr);
  }
  if (pageMarks && selectionActive_ && selectionPage_ == currentPage_ && document_ != nullptr)
    document_->DrawSelectionMark(overlayRenderer_, selectionPage_, selectionIndex_);
  if (IsMainView()) overlayRenderer_.DrawScreenWatermark(GetScreenBanners());
  if (tool_ != nullptr) {
    tool_->Draw(dc, &overlayRenderer_, &local);
    tool_->AfterEvent();
  }
  if (magnifier_ != nullptr && magnifierView_ != nullptr) {
    magnifierView_->SetViewState(state_);
    magnifierView_->SetHighlightsFrom(hasHighlights_, highlights_);
    magnifierView_->Draw(dc, local);
    magnifier_->DrawFrame(dc, overlayRenderer_);
  }
  overlayRenderer_.EndDraw(dc);
  EndAppDrawing();
}

void ZODView::ReportZoom() {
  if (!IsMainView() || GetUICallback() == nullptr) return;
  const float zoom = state_.GetZoom();
  if (std::fabs(zoom - lastReportedZoom_) < kZoomReportTolerance) return;
  lastReportedZoom_ = zoom;
  SendEvent(kEventZoomChanged);
}

void ZODView::ReportViewChange() {
  CDisplayListApp* owner = GetOwner();
  if (interacting_ || !IsMainView() || GetUICallback() == nullptr || owner == nullptr ||
      !owner->GetViewChangeReporting())
    return;
  float terms[6];
  TransformTerms(state_, terms);
  bool changed = false;
  for (int i = 0; i < 6; ++i)
    changed = changed || std::isnan(terms[i]) || std::isnan(lastReportedTransform_[i]) ||
              terms[i] != lastReportedTransform_[i];
  if (!changed) return;
  SendEvent(kEventViewChanged);
  std::copy(terms, terms + 6, lastReportedTransform_);
}

void ZODView::RememberReportedTransform() {
  if (IsMainView()) TransformTerms(state_, lastReportedTransform_);
}

}  // namespace OXU
