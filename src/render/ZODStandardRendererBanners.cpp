// Banner and watermark text on the screen renderer: lines placed in the view's device space,
// the label font of watermark text, and translucent watermark glyphs shaded with a line grid.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "render/ZODBannerSet.h"
#include "render/ZODBannerText.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

constexpr float kLabelFontHeight = 0.25f;
constexpr float kScreenWatermarkHeight = 100.0f;
constexpr float kScreenWatermarkOpacity = 0.6f;

}  // namespace

void ZODStandardRenderer::DrawBannerTextLine(float height, float x, float y, const DLString* text) {
  if (text == nullptr || text->GetLength() == 0) return;
  SetTextHeight(height);
  std::vector<float> positions(static_cast<size_t>(text->GetLength()));
  GetCharPositions(text->GetData(), positions.data(), text->GetLength());
  if (bannerYFlip_ && viewState_ != nullptr) {
    const RECT& device = viewState_->GetDeviceRect();
    y = static_cast<float>(std::abs(device.top - device.bottom)) - y;
  }
  const DLPoint origin(x, y);
  DrawText(text, &origin, positions.data(), false, 0, false, nullptr, nullptr);
}

void ZODStandardRenderer::ApplyLabelFont() {
  BannerRun run;
  run.face = bannerTextStyle_.face;
  const DLColor color = bannerTextStyle_.color;
  SetBannerFont(&run, kLabelFontHeight, &color, bannerTextStyle_.style, state_.textOrientation);
  SetTextUnderline(false);
}

void ZODStandardRenderer::DrawScreenWatermark(const ZODBannerSet* settings) {
  if (settings == nullptr || settings->GetWatermark().text.GetLength() == 0 || viewState_ == nullptr) return;
  bannerTextStyle_.face = settings->fontName.GetLength() > 0 ? settings->fontName : DLString(u"Arial");
  bannerTextStyle_.height = kScreenWatermarkHeight;
  // Grey disappears on grey paper: black is drawn there instead.
  const DLColor& paper = state_.backgroundColor;
  const int brightness = (paper.red + paper.green + paper.blue) / 3;
  bannerTextStyle_.color = std::abs(brightness - 128) <= 2 ? DLColor(0, 0, 0) : DLColor(128, 128, 128);
  bannerTextStyle_.style = settings->fontStyle;
  bannerTextStyle_.opacity = kScreenWatermarkOpacity;
  const RECT& device = viewState_->GetDeviceRect();
  const DLRect rect = DLRect::FromBounds(static_cast<float>(device.left), static_cast<float>(device.top),
                                         static_cast<float>(device.right), static_cast<float>(device.bottom));
  DrawWatermarkText(&settings->GetWatermark().text, &rect, static_cast<float>(GetResolution()));
}

void ZODStandardRenderer::ShadeGlyphPath(const POINT* points, int count, COLORREF colour) {
  // Translucent watermark glyphs: the glyph becomes the clip, and a grid of lines in the colour
  // moved toward white shows the paper between them.
  HRGN glyph = PathToRegion(targetDC_);
  if (glyph == nullptr) return;
  HRGN saved = CreateRectRgn(0, 0, 0, 0);
  if (GetClipRgn(targetDC_, saved) <= 0) {
    DeleteObject(saved);
    saved = nullptr;
  }
  ExtSelectClipRgn(targetDC_, glyph, RGN_COPY);
  if (globalClip_ != nullptr) ExtSelectClipRgn(targetDC_, globalClip_, RGN_AND);

  RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min(box.left, points[i].x);
    box.right = std::max(box.right, points[i].x);
    box.top = std::min(box.top, points[i].y);
    box.bottom = std::max(box.bottom, points[i].y);
  }
  const int resolution = GetResolution();
  const int step = std::max(3, static_cast<int>(std::ceil(resolution * 3 / 150.0)));
  const int width = std::max(1, static_cast<int>(std::ceil(resolution / 300.0)));
  const float fade = 1.0f - bannerTextStyle_.opacity;
  const DLColor c = DLColor::FromColorRef(colour);
  auto toward = [fade](uint8_t v) { return static_cast<uint8_t>(v + static_cast<int>((255 - v) * fade)); };
  HPEN pen = CreatePen(PS_SOLID, width, DLColor(toward(c.red), toward(c.green), toward(c.blue)).ToColorRef());
  HGDIOBJ replaced = SelectObject(targetDC_, pen);
  for (LONG y = box.top; y <= box.bottom; y += step) {
    MoveToEx(targetDC_, box.left, y, nullptr);
    LineTo(targetDC_, box.right + 1, y);
  }
  for (LONG x = box.left; x <= box.right; x += step) {
    MoveToEx(targetDC_, x, box.top, nullptr);
    LineTo(targetDC_, x, box.bottom + 1);
  }
  SelectObject(targetDC_, replaced);
  DeleteObject(pen);

  ExtSelectClipRgn(targetDC_, saved, RGN_COPY);
  if (saved != nullptr) DeleteObject(saved);
  DeleteObject(glyph);
}

}  // namespace OXU
