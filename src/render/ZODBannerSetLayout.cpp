// What a banner set's parsed texts take of a page: the margins left inside the banners and the
// colours they draw in.
#include <algorithm>
#include <cmath>

#include "render/ZODBannerSet.h"
#include "render/ZODBannerText.h"

namespace OXU {

namespace {

// Colour collection measures on a nominal page of 8.5 inches at 96 units per inch.
constexpr float kNominalScale = 96.0f;
constexpr float kNominalPageSize = 816.0f;

uint8_t TowardsWhite(uint8_t channel, float opacity) {
  return static_cast<uint8_t>(channel + std::trunc((255 - channel) * (1.0f - opacity)));
}

}  // namespace

void ZODBannerSet::GetMargins(float a, float b, DLRect& out, float scale) const {
  const float width = a * scale;
  const float height = b * scale;
  const float smaller = std::min(width, height);
  float edge[4] = {0, 0, 0, 0};  // top, bottom, left, right
  ZODBannerText parsed(fontHeight * scale, fontName, 0, DLColor(), scale, smaller);
  for (int i = 0; i < kBannerPositionCount; ++i) {
    parsed.Parse(lines_[i].text);
    edge[i / 3] = std::max(edge[i / 3], parsed.GetTotalHeight());
  }
  const float gap = parsed.GetDefaultHeight() / 2.0f;
  float side = std::max(edge[2], edge[3]);
  if (side > 0.0f) side += gap;
  float vertical = std::max(edge[0], edge[1]);
  if (vertical > 0.0f) vertical += gap;
  const float mx = std::min(side, 0.49f * width);
  const float my = std::min(vertical, 0.49f * height);
  out = OrderedBannerRect(mx, my, width - mx, height - my);
}

bool ZODBannerSet::CollectColors(ZODColorSet& colors, int colorMode) const {
  if (!HasText()) return colors.size() > 256;
  if (colorMode == 0) {
    colors.insert(DLColor(0, 0, 0));
    return colors.size() > 256;
  }
  ZODBannerText parsed(fontHeight * kNominalScale, fontName, 0, color, kNominalScale, kNominalPageSize);
  for (const BannerLine& line : lines_) {
    if (line.text.GetLength() == 0) continue;
    parsed.Parse(line.text);
    for (const BannerRun& run : parsed.GetRuns())
      if (run.text.GetLength() > 0) colors.insert(run.color);
  }
  if (watermark_.text.GetLength() > 0) {
    parsed.Parse(watermark_.text);
    for (const BannerRun& run : parsed.GetRuns()) {
      if (run.text.GetLength() == 0) continue;
      if (watermarkOpacity_ == 1.0f)
        colors.insert(run.color);
      else
        colors.insert(DLColor(TowardsWhite(run.color.red, watermarkOpacity_),
                              TowardsWhite(run.color.green, watermarkOpacity_),
                              TowardsWhite(run.color.blue, watermarkOpacity_)));
    }
  }
  if (colorMode == 1) ConvertColorSetToGray(colors);
  return colors.size() > 256;
}

void ConvertColorSetToGray(ZODColorSet& colors) {
  ZODColorSet greys;
  for (const DLColor& c : colors) {
    const auto grey = static_cast<uint8_t>((c.red + c.green + c.blue) / 3);
    greys.insert(DLColor(grey, grey, grey));
  }
  colors.swap(greys);
}

}  // namespace OXU
