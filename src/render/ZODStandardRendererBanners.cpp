// Banner and watermark text on the screen renderer: each line is ordinary text at its
// character positions, the watermark text is shaded by the text drawing while banners are on.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "render/ZODBannerText.h"
#include "render/ZODIsoBanners.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

void ZODStandardRenderer::DrawBannerTextLine(float height, float x, float y, const DLString* text) {
  if (text == nullptr || text->GetLength() == 0) return;
  SetTextHeight(height);
  std::vector<float> positions(static_cast<size_t>(text->GetLength()), 0.0f);
  GetCharPositions(text->GetData(), positions.data(), text->GetLength());
  if (IsBannerYFlip()) y = static_cast<float>(std::abs(deviceViewRect_.top - deviceViewRect_.bottom)) - y;
  const DLPoint origin(x, y);
  const DLColor paper(255, 255, 255);
  DrawText(text, &origin, positions.data(), false, 0, opaqueBanners_, opaqueBanners_ ? &paper : nullptr, nullptr);
}

void ZODStandardRenderer::ApplyLabelFont() {
  BannerRun run;
  run.face = bannerTextStyle_.face;
  SetBannerFont(&run, 0.25f, &bannerTextStyle_.color, bannerTextStyle_.style, GetRenderState().textOrientation);
  SetTextUnderline(false);
}

void ZODStandardRenderer::DrawScreenWatermark(const ZODIsoBanners* settings) {
  if (settings == nullptr || settings->screenWatermark.text.GetLength() == 0 || viewState_ == nullptr) return;
  bannerTextStyle_.face = settings->fontName.GetLength() > 0 ? settings->fontName : DLString(u"Arial");
  bannerTextStyle_.height = 100.0f;
  const DLColor& paper = GetRenderState().backgroundColor;
  const int brightness = (paper.red + paper.green + paper.blue) / 3;
  // Grey text would vanish on a mid-grey background.
  bannerTextStyle_.color = std::abs(brightness - 128) <= 2 ? DLColor(0, 0, 0) : DLColor(128, 128, 128);
  bannerTextStyle_.style = settings->fontStyle;
  bannerTextStyle_.opacity = 0.6f;
  const DLRect& visible = viewState_->GetVisiblePageRect();
  DrawWatermarkText(&settings->screenWatermark.text, &visible, static_cast<float>(GetResolution()));
}

}  // namespace OXU
