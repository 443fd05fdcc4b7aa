// Puts pixels into the bitmap of a device context: pen colours and brushes through the binary
// raster operation, inside the visible pixels (surface and clip region) only.
#pragma once

#include "platform/gdi/DeviceContext.h"

namespace oxu::gdi {

// The pixel values a brush paints at each device pixel of a bitmap.
class BrushSampler {
 public:
  // `hatchBackground`: hatch gaps take the background colour (else they are left alone when the
  // background mode is transparent).
  BrushSampler(const Brush& brush, const DcState& state, const Bitmap& target, bool hatchBackground);
  // False where the brush leaves the pixel alone.
  bool Sample(int x, int y, uint32_t& value) const;
  bool IsNull() const { return null_; }

 private:
  const Brush& brush_;
  POINT origin_;
  uint32_t foreground_ = 0;
  uint32_t background_ = 0;
  bool paintBackground_ = true;
  bool null_ = false;
  std::vector<uint32_t> pattern_;  // pattern brushes: values per pattern pixel
  int patternWidth_ = 0;
  int patternHeight_ = 0;
};

// Calls `visit(y, left, right)` for every row span of `pixels` that output may reach.
template <class Visit>
void ForEachVisibleSpan(const DeviceContext& dc, const PixelSet& pixels, Visit&& visit) {
  PixelSet reach = PixelSet::Intersect(pixels, dc.Visible());
  for (const RECT& r : reach.Rects())
    for (int y = r.top; y < r.bottom; ++y) visit(y, static_cast<int>(r.left), static_cast<int>(r.right));
}

void PaintColour(DeviceContext& dc, const PixelSet& pixels, COLORREF colour);
// Lays the colour over the visible pixels of `pixels` as far as the mask covers each one; only
// bitmaps of 24 and 32 bits can hold what that mixes.
void BlendColour(DeviceContext& dc, const PixelSet& pixels, const struct CoverageMask& mask, COLORREF colour);
void PaintBrush(DeviceContext& dc, const PixelSet& pixels, const Brush& brush);

// Pixels of one-pixel lines in drawing order: `on` ones in the pen colour, the others (gaps of
// styled pens) in the background colour when the background mode is opaque.
struct LinePixel {
  int x;
  int y;
  bool on;
};
// `visible` is the device context's visible pixels, as its Visible() gives them.
void PaintLinePixels(DeviceContext& dc, const PixelSet& visible, const std::vector<LinePixel>& pixels,
                     COLORREF colour);

// The pixel value a colour of an outside source takes in this bitmap. Monochrome device bitmaps
// turn the background colour white and everything else black.
uint32_t ValueForSourceColour(const Bitmap& target, const DcState& state, COLORREF colour);

}  // namespace oxu::gdi
