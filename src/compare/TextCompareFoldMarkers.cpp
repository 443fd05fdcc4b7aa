/*
 * Scales both fold marker pictures once in Prepare and keeps them for Draw, which copies one of
 * them by BitBlt; until Prepare has succeeded for both, ready_ stays false and Draw does nothing.
 */
#include "compare/TextCompareFoldMarkers.h"

#include "compare/TextComparePalette.h"

namespace OXU {

void TextCompareFoldMarkers::Prepare(const CColorRasterImage& normal, const CColorRasterImage& highlighted,
                                     int32_t height) {
  ready_ = false;
  if (height < 1 || normal.GetWidth() < 1 || normal.GetHeight() < 1 || highlighted.GetWidth() < 1 ||
      highlighted.GetHeight() < 1)
    return;
  // The width is cut to whole pixels: a picture 32 wide and 20 high gives 25 at height 16, from
  // 25.6.
  const int32_t width =
      static_cast<int32_t>(static_cast<float>(height) / static_cast<float>(normal.GetHeight()) * normal.GetWidth());
  if (width < 1) return;
  const CColorRasterImage* sources[2] = {&normal, &highlighted};
  for (int i = 0; i < 2; ++i) {
    if (!pictures_[i].Create(width, height)) return;
    pictures_[i].Fill(TextComparePalette::kWhite);
    pictures_[i].BlendFrom(*sources[i], RECT{0, height, width, 0}, false, 1.0f);
  }
  width_ = width;
  height_ = height;
  ready_ = true;
}

void TextCompareFoldMarkers::Draw(HDC dc, int32_t x, int32_t y, bool highlighted) const {
  if (!ready_) return;
  BitBlt(dc, x, y, width_, height_, pictures_[highlighted ? 1 : 0].GetMemoryDC(), 0, 0, SRCCOPY);
}

}  // namespace OXU
