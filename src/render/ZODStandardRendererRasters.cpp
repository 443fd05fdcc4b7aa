// Raster images on the screen renderer. Rasters are not handed to GDI: each image resamples
// itself straight into the pixels of the back buffer. Only where a clip region cuts an image
// does it draw into a copy of the area it covers, which GDI copies back through the clip.
#include <algorithm>
#include <cmath>

#include "foundation/WarningList.h"
#include "platform/gdi/Gdi.h"
#include "raster/ColorRasterImage.h"
#include "render/DisplayListAppServices.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// Draws images by combining their placement with the page-to-device matrix and letting them write
// into the target raster's pixels. Such writes ignore the DC's clip, so both image methods first
// ask whether the image lies wholly inside it. If not, they draw on a copy in utilityRaster_, and
// GDI copies that back through the clip. Afterwards the outline goes into the hit map, whichever
// way was taken. The logo is the exception: it is stretched by GDI itself and changes the clip for
// what follows.
constexpr DWORD kMergeCopy = 0xC000CA;
constexpr DWORD kPatternSelect = 0xB8074A;  // pattern where the source is set, else the destination
constexpr int kPatternCell = 8;

bool HasPixels(const CRasterImage* image) {
  return image->GetBits() != nullptr && image->GetWidth() > 0 && image->GetHeight() > 0;
}

// The image's four corners (0, 0), (w, 0), (w, h), (0, h) through the device matrix.
void MapCorners(const DLMatrix& device, int width, int height, DLPoint out[4]) {
  // The corners run round the image, so the result can be used directly as a polygon, also when
  // the matrix rotates or mirrors.
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const DLPoint corners[4] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
  for (int i = 0; i < 4; ++i) out[i] = device.TransformPoint(corners[i]);
}

// Only the translation terms change, so dx and dy are device pixels whatever the scale or rotation
// of the matrix.
DLMatrix Translated(const DLMatrix& m, double dx, double dy) {
  DLMatrix out = m;
  out.SetAffine(m.m00(), m.m01(), m.m10(), m.m11(), m.m20() + dx, m.m21() + dy);
  return out;
}

}  // namespace

// Operations outside this list, such as SRCCOPY, are drawn with a null pattern. A further code
// that needs the brush has to be added here.
bool ZODStandardRenderer::RasterOpUsesBrush(DWORD rop) {
  return rop == PATCOPY || rop == PATINVERT || rop == PATPAINT || rop == kMergeCopy || rop == kPatternSelect;
}

// The corners are clamped so that a hugely enlarged image still gives coordinates GDI can take.
void ZODStandardRenderer::MapDeviceCorners(const DLMatrix& device, int width, int height, POINT out[4]) const {
  DLPoint corners[4];
  MapCorners(device, width, height, corners);
  for (int i = 0; i < 4; ++i) out[i] = POINT{ClampDeviceCoordinate(corners[i].x), ClampDeviceCoordinate(corners[i].y)};
}

// The hit map gets the outline of the whole image, so a hit does not depend on which pixels the
// image leaves transparent.
void ZODStandardRenderer::HitMapDeviceQuad(const POINT quad[4]) {
  if (!IsInsideHitRegion()) return;
  RealizeHitMapPen(false);
  RealizeHitMapBrush();
  Polygon(hitMapDC_, quad, 4);
  largePointBuffer_.reset();
}

// Works out the one colour an image is drawn with: black if none is given, then the renderer's
// mapping, then the application's mapping for 1-bit images. Single-colour mode takes precedence
// over grey: (200, 100, 0) becomes black in the former and (100, 100, 100) in the latter.
DLColor ZODStandardRenderer::ResolveRasterInk(const CRasterImage* image, const DLColor* color) {
  DLColor ink = color != nullptr ? *color : DLColor(0, 0, 0);
  ink = *MapColor(&ink);
  if (image->GetBitsPerPixel() == 1 && app_ != nullptr && !appColorMappingDisabled_) {
    app_->MapMonochromeRasterColor(&ink);
  }
  if (state_.singleColorMode) {
    if (ink != DLColor(255, 255, 255)) ink = DLColor(0, 0, 0);
  } else if (state_.greyMode) {
    const uint8_t grey = static_cast<uint8_t>((ink.red + ink.green + ink.blue) / 3);
    ink = DLColor(grey, grey, grey);
  }
  return ink;
}

// Supplies the brush as an image, since the rasters combine pixels themselves and cannot use a GDI
// brush. The result belongs to the renderer, and a later call may repaint patternRaster_, so it is
// good only for the current draw.
const CRasterImage* ZODStandardRenderer::PrepareRasterPattern(DWORD rop) {
  if (!RasterOpUsesBrush(rop)) return nullptr;
  // Must come first, so that brush_ matches the current state before it is painted into the cell.
  RealizeBrush();
  if (state_.brushKind == kBrushPattern && state_.brushPattern != nullptr) return state_.brushPattern;
  patternRaster_->Create(kPatternCell, kPatternCell);
  HDC dc = patternRaster_->GetMemoryDC();
  if (state_.brushKind == kBrushHatch) {
    if (state_.brushHatchOpaque) {
      // The DC's background mode and colour decide what fills the gaps between hatch lines. In
      // transparent mode FillRect leaves the gaps as they are.
      SetBkMode(dc, OPAQUE);
      SetBkColor(dc, ResolveGdiColor(state_.brushHatchBackground));
    } else {
      SetBkMode(dc, TRANSPARENT);
    }
  }
  const RECT cell{-kPatternCell, -kPatternCell, 2 * kPatternCell, 2 * kPatternCell};
  FillRect(dc, &cell, brush_);
  return patternRaster_.get();
}

void ZODStandardRenderer::DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color,
                                     float opacity, uint32_t rop, const DLString* /*name*/) {
  const float effectiveOpacity = state_.alpha * opacity;
  if (image == nullptr || viewState_ == nullptr || placement == nullptr || targetRaster_ == nullptr) return;
  DLMatrix device;
  // The order matters: the image's pixels go to page units first and then to the device.
  DLMatrix::Multiply(device, *placement, viewState_->GetPageToDevice());
  // The scale is adjusted before the matrix is used any further, so that the visibility test, the
  // drawing and the hit map agree on the same outline.
  device.SnapScaleToPixels(image->GetWidth(), image->GetHeight());
  const DLColor ink = ResolveRasterInk(image, color);
  const DLColor paper = state_.backgroundColor;
  if (!HasPixels(targetRaster_) || !HasPixels(image)) return;
  const CRasterImage* pattern = PrepareRasterPattern(rop);

  // Direct drawing is right only without a clip or with the whole image inside it, because nothing
  // would cut the pixels written.
  if (!state_.clipActive || IsRasterFullyVisible(device, image->GetWidth(), image->GetHeight())) {
    image->Draw(targetRaster_, device, IsQuickRenderer(), paper, ink, 0.0f, 0.0f, effectiveOpacity, rop, pattern);
  } else {
    DrawRasterThroughClip(image, device, paper, ink, effectiveOpacity, rop, pattern);
  }
  POINT quad[4];
  MapDeviceCorners(device, image->GetWidth(), image->GetHeight(), quad);
  HitMapDeviceQuad(quad);
}

void ZODStandardRenderer::DrawRasterThroughClip(CRasterImage* image, const DLMatrix& device, const DLColor& paper,
                                                const DLColor& ink, float opacity, DWORD rop,
                                                const CRasterImage* pattern) {
  DLPoint corners[4];
  MapCorners(device, image->GetWidth(), image->GetHeight(), corners);
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const DLPoint& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  const int bufferWidth = targetRaster_->GetWidth();
  const int bufferHeight = targetRaster_->GetHeight();
  // A box wholly off the back buffer ends here, before a copy of negative size could be asked for.
  if (minX > bufferWidth || minY > bufferHeight || maxX < 0.0f || maxY < 0.0f) return;

  // The copy starts at the box's corner; a box reaching left of or above the back buffer is
  // cut there and the image shifted into the copy.
  DLMatrix local = Translated(device, -minX, -minY);
  int x0 = static_cast<int>(minX);
  int y0 = static_cast<int>(minY);
  // The far edges are rounded up, so a maxX of 49.2 gives 50 and the partly covered last column is
  // included.
  int x1 = static_cast<int>(std::ceil(maxX));
  int y1 = static_cast<int>(std::ceil(maxY));
  if (y0 < 0) {
    local = Translated(local, 0.0, y0);
    y0 = 0;
  }
  y1 = std::min(y1, bufferHeight);
  // Example: an image from -30 to 50 is first moved to start at 0 and then back by 30. The copy
  // starts at buffer column 0, is 50 wide and shows the image from its column 30 on.
  if (x0 < 0) {
    local = Translated(local, x0, 0.0);
    x0 = 0;
  }
  x1 = std::min(x1, bufferWidth);

  if (!utilityRaster_.Create(x1 - x0, y1 - y0)) {
    GetWarningList().AddWarning(16, DLString(u"Failed to create utility raster image"));
    return;
  }
  const RECT covered{x0, y0, x1, y1};
  const POINT origin{0, 0};
  // The copy starts out with the pixels already on the page. Opacity and raster operations need
  // them as their destination, and pixels the image does not touch go back unchanged.
  BlitRasterRect(utilityRaster_.GetMemoryDC(), targetRaster_, &covered, &origin);
  image->Draw(&utilityRaster_, local, IsQuickRenderer(), paper, ink, 0.0f, 0.0f, opacity, rop, pattern);
  BlitRaster(targetDC_, &utilityRaster_, &covered);
}

// Answers true only when the clip is a single rectangle that contains the visible part of the
// image's bounding box. In doubt it says false, which costs a copy but still draws correctly.
bool ZODStandardRenderer::IsRasterFullyVisible(const DLMatrix& device, int width, int height) {
  if (viewState_ == nullptr || targetDC_ == nullptr) return false;
  POINT quad[4];
  MapDeviceCorners(device, width, height, quad);
  RECT box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
  for (const POINT& p : quad) {
    box.left = std::min(box.left, p.x);
    box.right = std::max(box.right, p.x);
    box.top = std::min(box.top, p.y);
    box.bottom = std::max(box.bottom, p.y);
  }
  const RECT& view = viewState_->GetDeviceRect();
  // Parts beyond the view do not count against the image. In a view 800 wide, a box from -50 to
  // 900 is tested from 0 to 799.
  auto clampX = [&](LONG v) { return std::min<LONG>(std::max<LONG>(v, 0), view.right - 1); };
  auto clampY = [&](LONG v) { return std::min<LONG>(std::max<LONG>(v, 0), view.bottom - 1); };
  // The inset of two pixels keeps a rounding difference at the clip's edge from forcing the slower
  // way.
  const RECT inner{clampX(box.left + 2), clampY(box.top + 2), clampX(box.right - 2), clampY(box.bottom - 2)};
  if (!RectVisible(targetDC_, &inner)) return false;

  // GetClipRgn fills an existing region, so an empty one is made first. It returns 0 when the DC
  // has no clip region, and the answer is then false.
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  bool singleRectangle = false;
  if (GetClipRgn(targetDC_, clip) > 0) {
    // A region of one rectangle: the data header and one rectangle.
    singleRectangle = GetRegionData(clip, 0, nullptr) == sizeof(RGNDATAHEADER) + sizeof(RECT);
  }
  DeleteObject(clip);
  // Four visible corners prove the whole box visible only because the region is one rectangle. In
  // a region with holes or notches the middle could still be cut.
  return singleRectangle && PtVisible(targetDC_, inner.left, inner.top) &&
         PtVisible(targetDC_, inner.right, inner.top) && PtVisible(targetDC_, inner.right, inner.bottom) &&
         PtVisible(targetDC_, inner.left, inner.bottom);
}

void ZODStandardRenderer::DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) {
  if (image == nullptr || image->GetBytesPerPixel() != 4 || viewState_ == nullptr || placement == nullptr ||
      targetRaster_ == nullptr) {
    return;
  }
  // Four bytes per pixel are not enough: the mask drawing exists only on CColorRasterImage, so
  // other image types are left undrawn.
  auto* colorImage = dynamic_cast<CColorRasterImage*>(image);
  if (colorImage == nullptr) return;
  DLMatrix device;
  DLMatrix::Multiply(device, *placement, viewState_->GetPageToDevice());
  const DLColor black(0, 0, 0);
  const DLColor ink = *MapColor(color != nullptr ? color : &black);
  const COLORREF colour = RGB(ink.red, ink.green, ink.blue);
  if (!HasPixels(targetRaster_) || !HasPixels(image)) return;

  if (!state_.clipActive || IsRasterFullyVisible(device, image->GetWidth(), image->GetHeight())) {
    colorImage->DrawAlphaMask(targetRaster_, device, IsQuickRenderer(), colour);
  } else {
    const RECT& view = viewState_->GetDeviceRect();
    // This copy covers the view from (0, 0) on and not just the image's box, so the device matrix
    // can be used without a shift. The size is limited to what the back buffer holds.
    const int w = std::min<int>(view.right - view.left, targetRaster_->GetWidth());
    const int h = std::min<int>(view.bottom - view.top, targetRaster_->GetHeight());
    if (w <= 0 || h <= 0) return;
    if (!utilityRaster_.Create(w, h)) {
      GetWarningList().AddWarning(16, DLString(u"Failed to create utility raster image"));
      return;
    }
    const RECT area{0, 0, w, h};
    BlitRaster(utilityRaster_.GetMemoryDC(), targetRaster_, &area);
    colorImage->DrawAlphaMask(&utilityRaster_, device, IsQuickRenderer(), colour);
    BlitRaster(targetDC_, &utilityRaster_, &area);
  }
  POINT quad[4];
  MapDeviceCorners(device, image->GetWidth(), image->GetHeight(), quad);
  HitMapDeviceQuad(quad);
}

void ZODStandardRenderer::DrawRasterLogo(CRasterImage* logo, int corner) {
  if (logo == nullptr || targetDC_ == nullptr || logo->GetMemoryDC() == nullptr) return;
  const int w = static_cast<int>(logo->GetWidth() * GetOutputScale());
  const int h = static_cast<int>(logo->GetHeight() * GetOutputScale());
  const RECT& view = deviceViewRect_;
  if (view.right - view.left <= 0 || view.bottom - view.top <= 0) return;
  int x = view.left;
  int y = view.top;
  // Corners 1 and 3 lie on the right, 2 and 3 at the bottom, and other values mean top left. In an
  // 800 by 600 view starting at 0, a 100 by 40 logo in corner 3 is placed at (700, 560).
  if (corner == 1 || corner == 3) x = view.right - w;
  if (corner == 2 || corner == 3) y = view.bottom - h;

  // The logo ignores the page's clip regions: only the global clip stays.
  ResetClipToGlobal(targetDC_);
  // The flag has to match the clip just set, because the image methods choose their way by it. The
  // page's clip is not put back here, so later drawing works with the global clip alone.
  state_.clipActive = globalClip_ != nullptr;
  SetStretchBltMode(targetDC_, HALFTONE);
  const DLColor& paper = state_.backgroundColor;
  // On a light page the logo's dark pixels darken it and its white is transparent; on a dark
  // page the inverted logo lightens it.
  const bool lightPage = (paper.red + paper.green + paper.blue) / 3 > 128;
  // SRCAND keeps the page where the logo is white and gives black where it is black. MERGEPAINT
  // ORs the inverted logo with the page, so white again changes nothing and black becomes white.
  StretchBlt(targetDC_, x, y, w, h, logo->GetMemoryDC(), 0, 0, logo->GetWidth(), logo->GetHeight(),
             lightPage ? SRCAND : MERGEPAINT);
  if (IsInsideHitRegion()) {
    RealizeHitMapPen(false);
    RealizeHitMapBrush();
    Rectangle(hitMapDC_, x, y, x + w, y + h);
  }
}

}  // namespace OXU
