// The glyph picture cache: a glyph is filled once at 100 pixels per em into a white canvas and
// kept as a one-bit picture, which small text blends into the target instead of filling every
// outline again.
#include <cmath>

#include "displaylist/elements/ZODGlyph.h"
#include "platform/gdi/Gdi.h"
#include "raster/RasterConversions.h"
#include "raster/RasterImageDC.h"
#include "render/ZODRenderer.h"
#include "render/ZODRendererFonts.h"

namespace OXU {

namespace {

constexpr double kPixelsPerEm = 100.0;
constexpr int kMargin = 10;
// Glyphs reaching further than this many pixels (20 em) are drawn as outlines only.
constexpr int kLargestPicture = 2000;

}  // namespace

ZODGlyph::ZODGlyph() = default;
ZODGlyph::~ZODGlyph() = default;

bool ZODGlyph::RenderBitmap(ZODRenderer* renderer) {
  if (bitmap_) return true;
  if (minX_ == 0 && maxX_ == 0 && minY_ == 0 && maxY_ == 0) {
    bitmap_ = std::make_unique<CMonochromeRasterImage>();
    bitmap_->Create(1, 1);
    emptyBitmap_ = true;
    return true;
  }
  const int left = static_cast<int>(std::floor(minX_ * kPixelsPerEm)) - kMargin;
  const int bottom = static_cast<int>(std::floor(minY_ * kPixelsPerEm)) - kMargin;
  const int right = static_cast<int>(std::ceil(maxX_ * kPixelsPerEm)) + kMargin;
  const int top = static_cast<int>(std::ceil(maxY_ * kPixelsPerEm)) + kMargin;
  const int width = right - left, height = top - bottom;
  if (width > kLargestPicture || height > kLargestPicture) return false;

  CColorRasterImageDC canvas;
  if (!canvas.Create(width, height)) return false;
  HDC dc = canvas.GetMemoryDC();
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  std::vector<POINT> pixels;
  for (const DLPoint& p : points_)
    pixels.push_back({static_cast<LONG>(std::lround(p.x * kPixelsPerEm)) - left,
                      top - static_cast<LONG>(std::lround(p.y * kPixelsPerEm))});
  SetPolyFillMode(dc, WINDING);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  // Bold text of an embedded font has no bold face to come from: its outlines are widened.
  const ZODRenderState& state = renderer->GetRenderState();
  const bool embolden = state.textWeight > 1.0f && IsEmbeddedFontName(state.fontName);
  HPEN pen = embolden ? CreatePen(PS_SOLID, 2, RGB(0, 0, 0)) : nullptr;
  HGDIOBJ oldPen = pen ? SelectObject(dc, pen) : nullptr;
  BeginPath(dc);
  PolyDraw(dc, pixels.data(), types_.data(), static_cast<int>(pixels.size()));
  EndPath(dc);
  if (embolden) {
    StrokeAndFillPath(dc);
  } else {
    FillPath(dc);
  }
  SelectObject(dc, oldBrush);
  if (pen) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }

  auto bitmap = std::make_unique<CMonochromeRasterImage>();
  const RECT whole{0, 0, width, height};
  ConvertToMonochrome(*bitmap, &canvas, false, whole, false, false, false, 50, false);
  bitmap_ = std::move(bitmap);
  bitmapOriginX_ = left;
  bitmapOriginY_ = bottom;
  emptyBitmap_ = false;
  return true;
}

void ZODGlyph::DrawBitmap(CRasterImage* target, const DLMatrix& m, const DLColor& color, bool blend) {
  if (!bitmap_ || emptyBitmap_ || target == nullptr) return;
  if (bitmap_->GetWidth() < 2 || bitmap_->GetHeight() < 2) return;
  bitmap_->Draw(target, m, !blend, DLColor(255, 255, 255), color, 0.0f, 0.0f, 1.0f, SRCCOPY, nullptr);
}

}  // namespace OXU
