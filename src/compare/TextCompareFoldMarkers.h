// The pictures of the fold marker that a folded band of unchanged text shows in its marker row:
// the normal and the highlighted one, scaled to the line height (keeping their proportions) and
// laid on the panes' white, ready to be copied into a pane.
#pragma once

#include <cstdint>

#include "raster/RasterImageDC.h"

namespace OXU {

class TextCompareFoldMarkers {
 public:
  // Scales the two pictures to the height; nothing is shown while either is empty.
  void Prepare(const CColorRasterImage& normal, const CColorRasterImage& highlighted, int32_t height);
  bool IsReady() const { return ready_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetWidth() const { return width_; }
  // The picture with its top left corner at (x, y).
  void Draw(HDC dc, int32_t x, int32_t y, bool highlighted) const;

 private:
  CColorRasterImageDC pictures_[2];
  int32_t width_ = 0, height_ = 0;
  bool ready_ = false;
};

}  // namespace OXU
