// Rendering a whole page into an image, apart from the window: the raster preview of zoom-width
// reading, thumbnails, page pictures, and rasters of a page as a given view state shows it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "displaylist/document/ZODDocument.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "render/ZODIsoBanners.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Pages are drawn into a memory image through a renderer local to the call. RenderPageImage and
// RenderPageToRaster each prepare a copy of a view state and a layer table, hand both to
// RenderPageContent for the page itself, then draw markups over the result with the same renderer.
// RenderPageImage can size the image itself, while RenderPageToRaster needs one that already has
// pixels. BuildRasterPreview goes through RenderPageImage and keeps the reduced picture in the
// view.
constexpr uint8_t kDefaultBlockoutAlpha = 128;
constexpr float kBannerResolution = 96.0f;
// The raster preview is this many pixels high, rendered at twice that and reduced.
constexpr int kPreviewHeight = 500;

// True for rotations that turn the page on its side.
bool IsSideways(float rotation) {
  if (std::fabs(rotation) < 1e-6f) return false;
  // The two ranges are centred on the quarter turns: kPi / 2 lies inside the first and counts as
  // sideways, while kPi falls between them and does not.
  const double a = NormalizeAngle(rotation);
  return (a >= kPi / 4 && a < 3 * kPi / 4) || (a >= 5 * kPi / 4 && a < 7 * kPi / 4);
}

}  // namespace

void ZODView::RenderPageImage(CColorRasterImageDC& image, int page, bool fit, int size, bool plain, float rotation,
                              bool useColors, DLColor background, DLColor collision, bool banners, bool publishSet,
                              bool noMarkups, bool highQuality) {
  // The image is created here only when both fit and a size are given; otherwise the caller's
  // image keeps its dimensions and must have pixels.
  const bool sized = fit && size != 0;
  if (!sized && !HasPixels(image)) return;
  CDLGDIPlusRenderer renderer;
  renderer.SetHighQuality(highQuality);
  renderer.SetOffscreen(true);
  ZODViewState state = plain ? ZODViewState() : state_;
  // The limits are opened on the copy, so that a tiny thumbnail's zoom is not clamped and the
  // view's own state keeps its limits.
  state.SetZoomLimits(1e-6f, std::numeric_limits<float>::max());
  ZODLayerVisibilityTable table = plain ? ZODLayerVisibilityTable() : layers_;
  if (document_ != nullptr) {
    document_->LoadPage(page);
    SyncLayerTable(table, page);
  }
  const DLRect* extents = GetPageExtents(page);
  if (sized && extents != nullptr) {
    float width = extents->GetWidth();
    float height = extents->GetHeight();
    if (IsSideways(rotation)) std::swap(width, height);
    // The longer side gets the full size. A page 11 wide and 8.5 high at size 200 gives 200 * 8.5
    // / 11, cut to 154, so the image is 200 by 154, or 154 by 200 when turned sideways. The floor
    // of 2 keeps a very long, thin page from asking for a side of zero.
    const int shorter = std::max(2, static_cast<int>(static_cast<float>(size) * std::min(width, height) /
                                                     std::max(width, height)));
    if (!(width >= height ? image.Create(size, shorter) : image.Create(shorter, size))) return;
  }
  const RECT viewport{0, 0, image.GetWidth(), image.GetHeight()};
  state.UpdateTransform(nullptr, &viewport);
  state.SetFitToWindow();
  state.SetRotation(rotation);
  state.UpdateTransform(extents, &viewport);

  BeginAppDrawing();
  PageContentOptions options;
  if (useColors) {
    // The options hold pointers to this call's own parameters, so they must not outlive it.
    options.background = &background;
    options.collision = &collision;
  }
  // A plain image ignores the view's background override, thin lines and grey conversion, but
  // lineweights, hidden text and the mono raster background still follow the view.
  options.viewSettings = !plain;
  options.lineweights = GetShowLineweights();
  RenderPageContent(renderer, image, page, state, table, options);
  HDC dc = image.GetMemoryDC();
  if (!noMarkups) {
    // Markups come after RenderPageContent, which ends with any conversion to grey, so that
    // conversion does not reach them. The renderer still points at the state and table above,
    // which is why both live in this method.
    renderer.BeginDraw(dc);
    DrawMarkups(renderer, page, plain);
    ZODIsoBanners* merged = banners ? GetScreenBanners() : nullptr;
    // Banners are laid out for a screen of 96 pixels to the inch.
    if (merged != nullptr)
      renderer.DrawBannerSet(publishSet ? &merged->publishSet : &merged->printSet, &viewport, kBannerResolution,
                             false);
    renderer.EndDraw(dc);
  }
  EndAppDrawing();
}

bool ZODView::RenderPageToRaster(CColorRasterImageDC& image, const ZODViewState& given, int page,
                                 const ZODLayerVisibilityTable* layers) {
  if (!HasPixels(image) || (document_ != nullptr && !document_->LoadPage(page))) return false;
  CDLGDIPlusRenderer renderer;
  renderer.SetSmoothing(true);
  renderer.SetHighQuality(true);
  renderer.SetOffscreen(true);
  ZODViewState state = given;
  state.SetZoomLimits(1e-6f, std::numeric_limits<float>::max());
  const DLRect* extents = GetPageExtents(page);
  // The given view keeps its zoom relative to its own window, so the image shows what that
  // window showed, scaled to the image's size.
  const RECT viewport{0, 0, image.GetWidth(), image.GetHeight()};
  state.AdjustZoomToViewport(&viewport);
  state.UpdateTransform(extents, &viewport);
  // Without a table from the caller the layers are the page's own from the document, not those
  // switched in the view.
  ZODLayerVisibilityTable table;
  if (layers != nullptr) {
    table = *layers;
  } else if (document_ != nullptr) {
    document_->GetPageLayerTable(page, table);
  }

  BeginAppDrawing();
  PageContentOptions options;
  options.viewSettings = true;
  options.lineweights = GetSettings() != nullptr && GetShowLineweights();
  RenderPageContent(renderer, image, page, state, table, options);
  HDC dc = image.GetMemoryDC();
  renderer.BeginDraw(dc);
  DrawMarkups(renderer, page, false);
  renderer.EndDraw(dc);
  EndAppDrawing();
  return true;
}

void ZODView::RenderPageContent(CDLGDIPlusRenderer& renderer, CColorRasterImageDC& image, int page,
                                ZODViewState& state, ZODLayerVisibilityTable& table,
                                const PageContentOptions& options) {
  HDC dc = image.GetMemoryDC();
  ZODDocument* document = options.document != nullptr ? options.document : document_;
  renderer.Begin(dc, &image, nullptr, nullptr, &state, &table, document != nullptr ? document->GetFontManager() : nullptr,
                 GetOwner());
  renderer.SetBlockoutOpacity(kDefaultBlockoutAlpha);
  renderer.ReadBlockoutOpacity();
  // Colours given by the caller win over the view's override, which is looked at only when view
  // settings apply.
  if (options.background != nullptr) {
    renderer.SetColorReplacement(options.background, options.collision);
  } else if (options.viewSettings && backgroundOverride_) {
    renderer.SetColorReplacement(&backgroundColor_, &collisionColor_);
  }
  renderer.SetLineWeightsAllowed(options.lineweights);
  if (options.viewSettings) renderer.SetThinLines(GetThinLinesOnly());
  renderer.SetMonoRasterBackground(monoRasterOverride_, &monoRasterColor_);
  renderer.EnableTextDrawing(textVisible_);
  renderer.BeginDraw(dc);
  if (document != nullptr) document->RenderPage(renderer, page);
  renderer.EndDraw(dc);
  // Text is switched back on because callers go on to draw markups and banners with this renderer,
  // and hidden page text must not hide theirs.
  renderer.EnableTextDrawing(true);
  if (options.viewSettings && GetDrawMonochrome()) image.ConvertToGray();
}

void ZODView::BuildRasterPreview() {
  if (!previewStale_ || document_ == nullptr || !IsZoomWidthPage(currentPage_)) return;
  const DLRect* extents = GetPageExtents(currentPage_);
  if (extents == nullptr || !(extents->GetHeight() > 0.0f)) return;
  const DLRect page = *extents;
  // A page 34 wide and 11 high gives 34 / 11 * 500, cut to 1545, so it is rendered at 3090 by 1000
  // and halved.
  const int width = static_cast<int>(page.GetWidth() / page.GetHeight() * kPreviewHeight);
  CColorRasterImageDC full;
  if (width <= 0 || !full.Create(2 * width, 2 * kPreviewHeight) || !previewImage_.Create(width, kPreviewHeight)) return;
  RenderPageImage(full, currentPage_, false, 0, false, 0.0f, false, DLColor(), DLColor(), false, false, true, true);
  previewImage_.ReduceByHalfFrom(full);
  previewImage_.BuildReductionLevels();
  // Maps preview pixels to page units, starting at the page's minimum corner: for the 34 by 11
  // page one pixel is about 0.022 units each way.
  previewMatrix_.SetAffine(page.GetWidth() / width, 0.0, 0.0, page.GetHeight() / kPreviewHeight, page.minX, page.minY);
  // Cleared only here, so an early return above leaves the preview stale and the next call tries
  // again.
  previewStale_ = false;
}

}  // namespace OXU
