/*
 * Puts colours and brushes into the pixels of a context. Colours are first converted to the
 * target's own pixel values, then the visible spans of a pixel set are written through the
 * context's raster operation; BlendColour differs in mixing by coverage and ignoring that
 * operation. PaintBrush passes vector surfaces on, sends solid brushes to PaintColour and asks a
 * BrushSampler about the rest pixel by pixel. Without a target bitmap the painting functions
 * return without drawing.
 */
#include "platform/gdi/Painter.h"

#include "platform/gdi/Coverage.h"
#include "platform/gdi/RasterOps.h"
#include "platform/gdi/VectorSurface.h"

namespace oxu::gdi {
namespace {

// 8 x 8 hatch patterns, one byte per row, leftmost pixel in the top bit.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

// The remainder in C++ keeps the sign of v, so pixels left of or above the brush origin need the
// correction: -3 % 8 is -3, which becomes 5. n must be positive.
int Wrap(int v, int n) {
  int r = v % n;
  return r < 0 ? r + n : r;
}

bool IsMonochromeDevice(const Bitmap& b) { return b.BitsPerPixel() == 1 && !b.IsDibSection(); }

}  // namespace

uint32_t ValueForSourceColour(const Bitmap& target, const DcState& state, COLORREF colour) {
  // On a monochrome device bitmap the background colour becomes 1 and any other colour 0. The top
  // byte of both colours is left out of the comparison.
  if (IsMonochromeDevice(target)) return (colour & 0xFFFFFF) == (state.backColour & 0xFFFFFF) ? 1 : 0;
  return target.ValueOf(colour);
}

// Colours and pattern pixels are converted once, here, so a sampler reflects the text and
// background colours of this moment; after a change of state a new one is needed.
BrushSampler::BrushSampler(const Brush& brush, const DcState& state, const Bitmap& target, bool hatchBackground)
    : brush_(brush), origin_(state.brushOrigin) {
  null_ = brush.style == BS_NULL;
  foreground_ = target.ValueOf(brush.colour);
  background_ = target.ValueOf(state.backColour);
  paintBackground_ = hatchBackground || state.backMode == OPAQUE;
  if (brush.style == BS_PATTERN && brush.pattern) {
    Bitmap& p = *brush.pattern;
    patternWidth_ = p.Width();
    patternHeight_ = p.Height();
    pattern_.reserve(static_cast<size_t>(patternWidth_) * patternHeight_);
    for (int y = 0; y < patternHeight_; ++y) {
      for (int x = 0; x < patternWidth_; ++x) {
        uint32_t v = p.Get(x, y);
        // Monochrome patterns paint their black in the text colour and white in the background.
        COLORREF c = IsMonochromeDevice(p) ? (v ? state.backColour : state.textColour) : p.ColourOf(v);
        pattern_.push_back(target.ValueOf(c));
      }
    }
  }
}

// False means the pixel is to be left alone, and value must then be ignored, even though a hatch
// gap has written to it.
bool BrushSampler::Sample(int x, int y, uint32_t& value) const {
  switch (brush_.style) {
    case BS_SOLID:
      value = foreground_;
      return true;
    case BS_HATCHED: {
      // A hatch number outside the known range falls back to horizontal lines, which keeps the
      // table index valid.
      int hatch = brush_.hatch >= HS_HORIZONTAL && brush_.hatch <= HS_DIAGCROSS ? brush_.hatch : HS_HORIZONTAL;
      int px = Wrap(x - origin_.x, 8), py = Wrap(y - origin_.y, 8);
      // Column 0 tests the top bit and column 7 the lowest, both counted from the brush origin so
      // that neighbouring shapes share one continuous hatch.
      if (kHatches[hatch][py] & (0x80 >> px)) {
        value = foreground_;
        return true;
      }
      value = background_;
      return paintBackground_;
    }
    case BS_PATTERN:
      // A pattern brush without a bitmap has stored no pixels; leaving here also avoids wrapping
      // by a width of zero.
      if (pattern_.empty()) return false;
      value = pattern_[static_cast<size_t>(Wrap(y - origin_.y, patternHeight_)) * patternWidth_ +
                       Wrap(x - origin_.x, patternWidth_)];
      return true;
    default:
      return false;
  }
}

// Copying a colour needs no reading of the destination.
void PaintValue(Bitmap& target, int rop, int y, int left, int right, uint32_t value) {
  if (rop == R2_COPYPEN) {
    target.FillSpan(y, left, right, value);
    return;
  }
  uint32_t mask = target.ValueMask();
  // The mask cuts the result to the bits a pixel of this bitmap holds, since the operation works
  // on 32-bit values.
  for (int x = left; x < right; ++x) target.Set(x, y, ApplyRop2(rop, value, target.Get(x, y)) & mask);
}

void PaintColour(DeviceContext& dc, const PixelSet& pixels, COLORREF colour) {
  Bitmap* target = dc.Target();
  if (!target) return;
  uint32_t pen = target->ValueOf(colour);
  int rop = dc.state.rop2;
  ForEachVisibleSpan(dc, pixels, [&](int y, int left, int right) { PaintValue(*target, rop, y, left, right, pen); });
}

void BlendColour(DeviceContext& dc, const PixelSet& pixels, const CoverageMask& mask, COLORREF colour) {
  Bitmap* target = dc.Target();
  if (!target) return;
  const uint32_t ink = target->ValueOf(colour);
  const int width = mask.box.right - mask.box.left;
  ForEachVisibleSpan(dc, PixelSet::Intersect(pixels, PixelSet(mask.box)), [&](int y, int left, int right) {
    // The pointer is shifted so that alpha can be indexed by the device x. With a box at left 100,
    // top 20 and 10 wide, pixel (103, 21) reads entry 10 - 100 + 103 = 13, the fourth of the
    // second row. Intersecting with the box keeps the index in range.
    const uint8_t* alpha = mask.alpha.data() + static_cast<size_t>(y - mask.box.top) * width - mask.box.left;
    for (int x = left; x < right; ++x) {
      const uint32_t a = alpha[x];
      if (a == 0) continue;
      const uint32_t under = target->Get(x, y);
      uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t over = (ink >> shift) & 0xFF, back = (under >> shift) & 0xFF;
        // Adding 127 rounds to the nearest value. Ink 200 over 100 at coverage 128 gives (25600 +
        // 12700 + 127) / 255 = 150, and coverage 255 gives the ink exactly.
        mixed |= ((over * a + back * (255 - a) + 127) / 255) << shift;
      }
      target->Set(x, y, mixed);
    }
  });
}

void PaintBrush(DeviceContext& dc, const PixelSet& pixels, const Brush& brush) {
  if (VectorSurface* vector = dc.Vector()) {
    vector->FillPixels(dc, pixels, brush);
    return;
  }
  Bitmap* target = dc.Target();
  if (!target || brush.style == BS_NULL) return;
  if (brush.style == BS_SOLID) {
    PaintColour(dc, pixels, brush.colour);
    return;
  }
  // With false, the gaps of a hatch are painted in opaque background mode and otherwise keep what
  // lies beneath.
  BrushSampler sampler(brush, dc.state, *target, false);
  uint32_t mask = target->ValueMask();
  int rop = dc.state.rop2;
  ForEachVisibleSpan(dc, pixels, [&](int y, int left, int right) {
    for (int x = left; x < right; ++x) {
      uint32_t value;
      if (sampler.Sample(x, y, value)) target->Set(x, y, ApplyRop2(rop, value, target->Get(x, y)) & mask);
    }
  });
}

void PaintLinePixels(DeviceContext& dc, const PixelSet& visible, const std::vector<LinePixel>& pixels,
                     COLORREF colour) {
  Bitmap* target = dc.Target();
  if (!target) return;
  RECT bounds = visible.Bounds();
  // When the visible set is a single rectangle, the bounds test below is already exact and the
  // costlier lookup can be skipped.
  bool simple = visible.Rects().size() == 1;
  uint32_t pen = target->ValueOf(colour), gap = target->ValueOf(dc.state.backColour);
  bool paintGaps = dc.state.backMode == OPAQUE;
  int rop = dc.state.rop2;
  for (const LinePixel& p : pixels) {
    // Pixels in dash gaps take the background colour in opaque mode and are left untouched
    // otherwise.
    if (!p.on && !paintGaps) continue;
    if (p.x < bounds.left || p.x >= bounds.right || p.y < bounds.top || p.y >= bounds.bottom) continue;
    if (!simple && !visible.Contains(p.x, p.y)) continue;
    const uint32_t value = p.on ? pen : gap;
    if (rop == R2_COPYPEN) target->Set(p.x, p.y, value);
    else PaintValue(*target, rop, p.y, p.x, p.x + 1, value);
  }
}

}  // namespace oxu::gdi
