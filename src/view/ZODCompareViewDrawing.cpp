// The pictures of the two-document compare modes. Each document's page is rendered with its
// markups into a raster of the window's size (half its width side by side), the primary page
// through the alignment matrix into the compare page's frame; the two rasters are combined
// into the back buffer, and the view's tool and magnifier are drawn over it. The pages are
// rendered again only when the view changed; a new mixture or new colours only combine again.
#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "foundation/Settings.h"
#include "markup/model/IRedlineableDocument.h"
#include "platform/gdi/Gdi.h"
#include "render/CDLGDIPlusRenderer.h"
#include "render/ZODRenderState.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODCompareView.h"
#include "view/ZODMagnifier.h"

namespace OXU {
namespace {

// Scanned pages differ by noise; ink within this many counts per channel is the same ink.
constexpr int kScannedPageTolerance = 16;
// Half the width of the bar between the two halves of a side-by-side picture.
constexpr int kSplitterHalfWidth = 2;

}  // namespace

void ZODCompareView::Draw(HDC dc, const RECT& rect) {
  if (IsTwoDocumentMode(mode_)) {
    drawing_ = true;
    const bool drawn = DrawComparison(dc, rect);
    drawing_ = false;
    if (drawn) return;
  }
  // One document, or a comparison that cannot be drawn: the active document alone.
  ZODRedlineableView::Draw(dc, rect);
}

bool ZODCompareView::DrawComparison(HDC dc, const RECT& rect) {
  ZODDocument* first = DisplayDocumentOf(primary_);
  ZODDocument* second = DisplayDocumentOf(compare_);
  if (first == nullptr || second == nullptr || active_ == nullptr) return false;
  // A document without pages has none to compare.
  if (primaryPage_ < 0 || primaryPage_ >= first->GetPageCount() || comparePage_ < 0 ||
      comparePage_ >= second->GetPageCount())
    return false;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const bool sideBySide = IsSideBySideMode(mode_);
  split_ = sideBySide ? width / 2 : 0;
  const int pageWidth = sideBySide ? split_ : width;
  if (pageWidth <= 0 || height <= 0) return false;
  CColorRasterImageDC& back = GetBackBuffer();
  if (!back.Create(width, height)) return false;

  // The view works in the compare page's frame, fitted as a plain view fits that page: a page
  // read a width at a time (as printed pages are) by its whole extents, from its top when it is
  // first shown; any other by what it shows.
  const RECT pageArea{0, 0, pageWidth, height};
  ZODViewState& state = GetViewState();
  second->LoadPage(comparePage_);
  DLRect visible;
  const DLRect* extents = second->GetPageExtents(comparePage_);
  const bool zoomWidth = second->GetPageHeaderFlag(comparePage_, ZODHeader::kOpenInZoomWidthMode);
  if (!zoomWidth && second->GetPageVisibleExtents(comparePage_, &GetLayerTableFor(second), visible)) extents = &visible;
  if (TakeFitPending()) {
    state.FitWidth(extents, &pageArea);
    state.ScrollToTop(extents, &pageArea);
  } else {
    state.UpdateTransform(extents, &pageArea);
  }

  const bool rendered = comparisonStale_ || rasters_ == nullptr || !state.Equals(lastComparedState_) ||
                        rasters_->compare.GetWidth() != pageWidth || rasters_->compare.GetHeight() != height;
  if (rendered && !RenderComparedPages(pageArea, pageWidth)) return false;
  // Text has its true extents once drawn: a page fitted to what it shows is fitted again.
  DLRect laidOut;
  if (rendered && extents == &visible && (state.IsFitToWindow() || state.IsFitToWidth()) &&
      second->GetPageVisibleExtents(comparePage_, &GetLayerTableFor(second), laidOut) && !laidOut.IsEqual(visible)) {
    state.UpdateTransform(&laidOut, &pageArea);
    if (!RenderComparedPages(pageArea, pageWidth)) return false;
  }

  const bool differences = mode_ != kOverlay && mode_ != kSideBySide;
  const compare::DifferenceKind kind = DifferenceKindOf(mode_);
  const bool combined = sideBySide ? Combine(back, differences, kind, SideBySideLevel(false), 0) &&
                                         Combine(back, differences, kind, SideBySideLevel(true), split_)
                                   : Combine(back, differences, kind, OverlayLevel(), 0);
  if (!combined) return false;

  // The markups took part in the comparison; the tool and the magnifier go over it.
  const RECT local{0, 0, width, height};
  DrawOverlay(local, false);
  if (sideBySide) {
    DrawSecondMagnifierFrame(back.GetMemoryDC(), width);
    DrawSplitter(back.GetMemoryDC(), local);
  }
  if (dc != nullptr) BlitBackBuffer(dc, rect);
  if (rendered && IsMainView()) SendEvent(kEventRendered);
  return true;
}

bool ZODCompareView::RenderComparedPages(const RECT& local, int width) {
  const int height = local.bottom - local.top;
  if (rasters_ == nullptr) rasters_ = std::make_unique<ComparisonRasters>();
  if (!rasters_->primary.Create(width, height) || !rasters_->compare.Create(width, height)) {
    rasters_.reset();
    return false;
  }
  ZODViewState& state = GetViewState();
  RenderDocumentPage(rasters_->compare, compare_, comparePage_, state, GetLayerTableFor(DisplayDocumentOf(compare_)));
  ZODViewState aligned = state;
  aligned.Transform(alignment_);
  RenderDocumentPage(rasters_->primary, primary_, primaryPage_, aligned, ZODView::GetLayerTable());
  lastComparedState_ = state;
  comparisonStale_ = false;
  return true;
}

void ZODCompareView::RenderDocumentPage(CColorRasterImageDC& raster, IRedlineableDocument* document, int page,
                                        ZODViewState& state, ZODLayerVisibilityTable& layers) {
  ZODDocument* display = DisplayDocumentOf(document);
  display->LoadPage(page);
  // Drawn as the view draws a page alone, so that each document looks the same compared.
  CDLGDIPlusRenderer renderer;
  renderer.SetSmoothing(GetSmoothing());
  CSettings* settings = GetSettings();
  renderer.SetHighQuality(settings != nullptr &&
                          settings->GetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality));
  PageContentOptions options;
  options.document = display;
  options.viewSettings = true;
  options.lineweights = GetShowLineweights();
  BeginAppDrawing();
  RenderPageContent(renderer, raster, page, state, layers, options);
  HDC dc = raster.GetMemoryDC();
  renderer.BeginDraw(dc);
  document->DrawMarkups(renderer, page, false);
  renderer.EndDraw(dc);
  EndAppDrawing();
  ZODRenderState drawn;
  renderer.GetState(&drawn);
  paper_ = drawn.backgroundColor;
}

compare::DifferenceKind ZODCompareView::DifferenceKindOf(int mode) {
  switch (mode) {
    case kAdditions: return compare::DifferenceKind::kAdditions;
    case kDeletions: return compare::DifferenceKind::kDeletions;
    case kUnchanged: return compare::DifferenceKind::kUnchanged;
    default: return compare::DifferenceKind::kAll;
  }
}

float ZODCompareView::OverlayLevel() const {
  return mode_ == kAdditions || mode_ == kDeletions || mode_ == kUnchanged ? 0.5f : overlayMixture_;
}

// With the default mixture of 1 the left half shows the primary document alone and the right
// half the compare document; with 0 each shows a quarter of the other.
float ZODCompareView::SideBySideLevel(bool rightHalf) const {
  const double m = sideBySideMixture_;
  return static_cast<float>(rightHalf ? m * 0.25 + 0.75 : (1.0 - m) * 0.25);
}

bool ZODCompareView::Combine(CColorRasterImageDC& out, bool differences, compare::DifferenceKind kind, float level,
                             int xOffset) {
  if (!differences) return compare::BlendRasters(out, rasters_->primary, rasters_->compare, xOffset, level);
  const compare::DifferencePalette palette = compare::BuildDifferencePalette(paper_, false, kind, level, colours_);
  return compare::ClassifyDifferences(out, rasters_->primary, rasters_->compare, xOffset, palette,
                                      DifferenceTolerance());
}

int ZODCompareView::DifferenceTolerance() const {
  ZODDocument* first = DisplayDocumentOf(primary_);
  ZODDocument* second = DisplayDocumentOf(compare_);
  const bool scanned = (first != nullptr && first->IsImagePage(primaryPage_)) ||
                       (second != nullptr && second->IsImagePage(comparePage_));
  return scanned ? kScannedPageTolerance : 0;
}

// The magnifier's frame again over the right half, where its second window is.
void ZODCompareView::DrawSecondMagnifierFrame(HDC dc, int width) {
  ZODMagnifier* magnifier = GetMagnifier();
  if (!IsMainView() || magnifier == nullptr || !magnifier->IsShown()) return;
  RECT& frame = magnifier->GetRect();
  const RECT kept = frame;
  frame.left += width / 2;
  frame.right += width / 2;
  magnifier->DrawFrame(dc, GetOverlayRenderer());
  frame = kept;
}

void ZODCompareView::DrawSplitter(HDC dc, const RECT& local) {
  const RECT bar{split_ - kSplitterHalfWidth, local.top, split_ + kSplitterHalfWidth, local.bottom};
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &bar, face);
  DeleteObject(face);
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ previous = SelectObject(dc, shadow);
  MoveToEx(dc, bar.right - 1, bar.top, nullptr);
  LineTo(dc, bar.right - 1, bar.bottom);
  HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  SelectObject(dc, highlight);
  MoveToEx(dc, bar.left, bar.bottom - 1, nullptr);
  LineTo(dc, bar.left, bar.top);
  LineTo(dc, bar.right - 1, bar.top);
  SelectObject(dc, previous);
  DeleteObject(shadow);
  DeleteObject(highlight);
}

}  // namespace OXU
