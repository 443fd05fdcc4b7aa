// Colour images drawn into colour rasters: one fixed-point walk over the target rectangle,
// reading the reduction level that suits the scale, with nearest, filtered or supersampled
// sampling, alpha, constant opacity and raster operations.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/ColorDrawWalk.h"
#include "raster/ColorRasterImage.h"
#include "raster/RasterOperation.h"
#include "raster/RasterTables.h"

namespace OXU {
namespace {

// Target bytes of the rectangle, walked row by row from the bottom and left to right;
// visit(x, y, out, column, memory row) for each pixel.
template <class Visit>
void WalkTarget(const ColorDrawWalk& walk, CRasterImage& target, Visit visit) {
  const RECT& r = walk.mapping.target;
  uint8_t* const bits = target.GetBits();
  const int stride = target.GetStride();
  const int bpp = target.GetBytesPerPixel();
  for (int y = r.bottom, j = 0; y < r.top; ++y, ++j) {
    // Each row starts again from the origin, which belongs to the rectangle's first pixel, so j
    // counts from 0 while y is the row in the target. r.top and r.right are exclusive: r.bottom 3
    // and r.top 5 walk memory rows 3 and 4.
    int64_t sx = walk.originX + j * walk.stepC;
    int64_t sy = walk.originY + j * walk.stepD;
    uint8_t* out = bits + static_cast<size_t>(y) * stride + static_cast<size_t>(r.left) * bpp;
    for (int x = r.left; x < r.right; ++x, sx += walk.stepA, sy += walk.stepB, out += bpp)
      visit(sx, sy, out, x, y);
  }
}

// The weight of a constant opacity, 0 to 255; an opacity that is not a number draws nothing.
int OpacityWeight(float opacity) {
  // The negated comparison also catches a NaN, which compares false with everything.
  if (!(opacity > 0.0f)) return 0;
  if (opacity >= 1.0f) return 255;
  // Truncated, not rounded: 0.5 gives 127, which leaves 255 - 127 = 128 as the target's share.
  return static_cast<int>(opacity * 255.0f);
}

// Averages up to four filtered samples where one target pixel spans more than one pixel of
// the level; near the level's border, and at smaller reductions, one filtered sample.
class SupersampledFilter {
 public:
  // The sample count and offsets follow from how far one target step, both directions added,
  // exceeds one level pixel. With a = d = 1.6 and b = c = 0, ax and ay are 0.6, three thresholds
  // are passed, m_samples is 3 and m_hx is 0.6 * 16384 / 2 = 4915. At 1.2 only the threshold 0 is
  // passed, and Sample then takes one filtered sample.
  explicit SupersampledFilter(const ColorDrawWalk& walk) : m_walk(walk) {
    const float ax = std::fabs(walk.a + walk.c) - 1.0f;
    const float ay = std::fabs(walk.b + walk.d) - 1.0f;
    for (float threshold : {0.0f, 0.25f, 0.5f, 0.75f})
      if (ax > threshold && ay > threshold) ++m_samples;
    m_hx = static_cast<int64_t>(static_cast<float>(ax * 16384.0f) * 0.5f);
    m_hy = static_cast<int64_t>(static_cast<float>(ay * 16384.0f) * 0.5f);
    // The shift rounds a negative number down and one more pixel is added, so the bounds reach at
    // least as far as the shifted samples.
    m_xlo = static_cast<int>(-std::llabs(m_hx) >> kFixedShift) - 1;
    m_xhi = static_cast<int>(std::llabs(m_hx) >> kFixedShift) + 1;
    m_ylo = static_cast<int>(-std::llabs(m_hy) >> kFixedShift) - 1;
    m_yhi = static_cast<int>(std::llabs(m_hy) >> kFixedShift) + 1;
  }

  bool Sample(int64_t x, int64_t y, uint8_t* out) const {
    const int ix = FixedPixel(x - kFixedHalf), iy = FixedPixel(y - kFixedHalf);
    // The index m_samples - 2 below relies on this exit for 0 and 1 samples. Near the border the
    // exit also keeps shifted positions from leaving the level.
    if (m_samples < 2 || ix + m_xlo < 2 || ix + m_xhi >= m_walk.width - 3 || iy + m_ylo < 2 ||
        iy + m_yhi >= m_walk.height - 3)
      return m_walk.Filtered(x, y, out, 3);
    const int64_t offsets[4][2] = {{-m_hx, -m_hy}, {m_hx, m_hy}, {m_hx, -m_hy}, {-m_hx, m_hy}};
    // Two samples lie on the diagonal; three and four add the other corners.
    static constexpr int kOrder[3][4] = {{0, 1, 0, 0}, {0, 2, 3, 0}, {0, 2, 3, 1}};
    int sums[3] = {0, 0, 0};
    for (int k = 0; k < m_samples; ++k) {
      const int64_t* o = offsets[kOrder[m_samples - 2][k]];
      uint8_t sample[3];
      m_walk.Filtered(x + o[0], y + o[1], sample, 3);
      for (int c = 0; c < 3; ++c) sums[c] += sample[c];
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sums[c] / m_samples);
    return true;
  }

 private:
  // Held by reference, so the walk must outlive the filter.
  const ColorDrawWalk& m_walk;
  int m_samples = 0;
  int64_t m_hx = 0, m_hy = 0;
  int m_xlo = 0, m_xhi = 0, m_ylo = 0, m_yhi = 0;
};

}  // namespace

// Chooses the reduction level and restates the mapping in that level's pixels, in fixed point. The
// walk borrows a pointer into m_levels, so it holds only while the levels stay as they are, and
// callers test level->Exists() before walking.
ColorDrawWalk CColorRasterImage::PrepareWalk(int targetWidth, int targetHeight,
                                             const DLMatrix& matrix, bool noSmoothing,
                                             float smoothFactor) {
  PrepareLevelsForDrawing();
  ColorDrawWalk walk;
  walk.mapping = ComputeDrawMapping(targetWidth, targetHeight, matrix);
  const RasterDrawMapping& m = walk.mapping;
  // Four steps under a quarter mean that one image pixel covers more than four target pixels along
  // each axis; smoothing is then dropped and pixels are read singly.
  const bool magnified = std::fabs(m.stepX[0]) < 0.25f && std::fabs(m.stepX[1]) < 0.25f &&
                         std::fabs(m.stepY[0]) < 0.25f && std::fabs(m.stepY[1]) < 0.25f;
  walk.smoothing = !noSmoothing && !magnified;
  const float factor = walk.smoothing ? smoothFactor : 1.5f;
  // Without built levels the image itself, level 0, is read. The clamp bounds k whatever
  // ChooseDrawLevel answers.
  int k = m_levelsBuilt ? ChooseDrawLevel(m.scaledWidth * factor, m.scaledHeight * factor, false) - 1 : 0;
  k = std::clamp(k, 0, kReductionLevels);
  // Steps, origin and size shrink together: with k = 2, a step of 6 image pixels becomes 1.5 level
  // pixels and a width of 101 becomes 25.
  const float scale = static_cast<float>(1 << k);
  walk.a = m.stepX[0] / scale;
  walk.b = m.stepX[1] / scale;
  walk.c = m.stepY[0] / scale;
  walk.d = m.stepY[1] / scale;
  walk.stepA = ToFixed(walk.a);
  walk.stepB = ToFixed(walk.b);
  walk.stepC = ToFixed(walk.c);
  walk.stepD = ToFixed(walk.d);
  walk.originX = ToFixed(m.origin[0] / scale);
  walk.originY = ToFixed(m.origin[1] / scale);
  walk.level = &m_levels[k];
  walk.width = static_cast<int>(m_width / scale);
  walk.height = static_cast<int>(m_height / scale);
  walk.bytesPerPixel = m_bytesPerPixel;
  return walk;
}

void CColorRasterImage::Draw(CRasterImage* target, const DLMatrix& matrix, bool noSmoothing,
                             const DLColor& /*paper*/, const DLColor& /*ink*/, float /*tone*/,
                             float /*contrast*/, float opacity, DWORD rop,
                             const CRasterImage* pattern) {
  if (!target || !HasPixels() || !target->GetBits() || target->GetBytesPerPixel() < 3) return;
  const int targetWidth = target->GetWidth(), targetHeight = target->GetHeight();
  const bool plainCopy = rop == SRCCOPY && opacity == 1.0f;
  const ColorDrawWalk walk =
      PrepareWalk(targetWidth, targetHeight, matrix, noSmoothing, plainCopy ? 2.0f : 1.5f);
  if (!walk.level->Exists()) return;
  const RECT& r = walk.mapping.target;
  if (walk.mapping.outside) return;
  // An empty rectangle inside the target goes on and is drawn below as a line one pixel thick. At
  // the edge it must stop here: with r.bottom equal to targetHeight, that line would be written
  // one row past the last.
  if (r.top == r.bottom && (r.bottom == 0 || r.top == targetHeight)) return;
  if (r.left == r.right && (r.left == 0 || r.right == targetWidth)) return;

  const int width = r.right - r.left, height = r.top - r.bottom;
  const int bpp = m_bytesPerPixel;
  const int targetBpp = target->GetBytesPerPixel();
  uint8_t* const targetBits = target->GetBits();
  const int targetStride = target->GetStride();
  auto targetPixel = [&](int x, int y) {
    return targetBits + static_cast<size_t>(y) * targetStride + static_cast<size_t>(x) * targetBpp;
  };
  if (width < 2 || height < 2) {
    // A line of pixels: the image's first row or first column, stretched by nearest pixel.
    if (width < 2 && height < 2) return;
    if (height < 2) {
      // With 100 image columns on a line of 50 pixels the ratio is 2, so i = 49 reads column 98.
      // Mirrored, along runs from 50 down to 1; its first value would give column 100, which the
      // min brings back to 99. The colour bytes are copied as they are, without alpha, opacity or
      // raster operation.
      const float ratio = static_cast<float>(m_width) / static_cast<float>(width);
      for (int i = 0; i < width; ++i) {
        const int along = walk.a <= 0 ? width - i : i;
        const int column = std::min(static_cast<int>(along * ratio + 0.5f), m_width - 1);
        std::memcpy(targetPixel(r.left + i, r.bottom), Row(0) + static_cast<size_t>(column) * bpp, 3);
      }
    } else {
      const float ratio = static_cast<float>(m_height) / static_cast<float>(height);
      for (int j = 0; j < height; ++j) {
        const int along = walk.d <= 0 ? height - j : j;
        const int row = std::min(static_cast<int>(along * ratio + 0.5f), m_height - 1);
        std::memcpy(targetPixel(r.left, r.bottom + j), Row(row), 3);
      }
    }
    return;
  }

  const BlendTableRows& t = BlendTable();
  if (bpp == 4) {
    // The image's own alpha decides; raster operation, opacity and pattern are not used.
    if (!walk.smoothing) {
      WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
        const uint8_t* p = walk.Nearest(x, y);
        if (!p) return;
        // The two weights add up to 255: alpha 200 takes the image at 200 and the target at 55.
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(t[p[c]][p[3]] + t[out[c]][255 - p[3]]);
      });
    } else {
      WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
        uint8_t f[4];
        if (!walk.Filtered(x, y, f, 4)) return;
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(t[f[c]][f[3]] + t[out[c]][255 - f[3]]);
        if (targetBpp == 4) out[3] = f[3];
      });
    }
    return;
  }

  if (rop == SRCCOPY && opacity == 1.0f) {
    if (!walk.smoothing) {
      WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
        if (const uint8_t* p = walk.Nearest(x, y)) std::memcpy(out, p, 3);
      });
    } else {
      // Built once per draw, since its sample count and offsets depend on the walk's steps alone.
      const SupersampledFilter filter(walk);
      WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
        uint8_t f[3];
        if (filter.Sample(x, y, f)) std::memcpy(out, f, 3);
      });
    }
    return;
  }

  const int k = OpacityWeight(opacity);
  const int rest = 255 - k;
  if (rop == SRCCOPY) {
    WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
      uint8_t f[3];
      // p names either the filtered copy in f or, after Nearest, a pixel of the level itself, so
      // one blend loop serves both.
      const uint8_t* p = f;
      if (walk.smoothing) {
        if (!walk.Filtered(x, y, f, 3)) return;
      } else if (!(p = walk.Nearest(x, y))) {
        return;
      }
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(t[p[c]][k] + t[out[c]][rest]);
    });
    return;
  }

  const RopUse use = ClassifyRop(rop);
  // An unclassified code draws nothing here, whereas DrawColorToDC falls back to SRCCOPY.
  if (use == RopUse::kUnknown) return;
  const bool hasPattern = pattern && pattern->GetBits() && pattern->GetBytesPerPixel() >= 3 &&
                          pattern->GetWidth() > 0 && pattern->GetHeight() > 0;
  // Operations that read the pattern draw nothing without one.
  if (use == RopUse::kPattern && !hasPattern) return;
  const bool blend = opacity < 1.0f;
  WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int column, int row) {
    const uint8_t* s = walk.NearestShifted(x, y);
    if (!s) return;
    static constexpr uint8_t kNoPattern[3] = {0, 0, 0};
    const uint8_t* p = kNoPattern;
    // The pattern is tiled from the target's first pixel, not from the image's corner, so separate
    // draws continue the same tiling. With an 8 x 8 pattern, target column 19 and row 10 read
    // pattern column 3 and row 2.
    if (hasPattern)
      p = pattern->GetBits() + static_cast<size_t>(row % pattern->GetHeight()) * pattern->GetStride() +
          static_cast<size_t>(column % pattern->GetWidth()) * pattern->GetBytesPerPixel();
    for (int c = 0; c < 3; ++c) {
      const uint8_t result = ApplyRop(rop, s[c], out[c], p[c]);
      out[c] = blend ? static_cast<uint8_t>(t[result][k] + t[out[c]][rest]) : result;
    }
  });
}

// Paints one colour through the image's alpha; the image's own colours are not used.
void CColorRasterImage::DrawAlphaMask(CRasterImage* target, const DLMatrix& matrix,
                                      bool noSmoothing, COLORREF colour) {
  if (m_bytesPerPixel != 4 || !target || !HasPixels() || !target->GetBits() ||
      target->GetBytesPerPixel() < 3)
    return;
  const int targetWidth = target->GetWidth(), targetHeight = target->GetHeight();
  const ColorDrawWalk walk = PrepareWalk(targetWidth, targetHeight, matrix, noSmoothing, 2.0f);
  if (!walk.level->Exists()) return;
  const RECT& r = walk.mapping.target;
  if (walk.mapping.outside) return;
  // Unlike Draw there is no line case: an empty rectangle inside the target passes this test, but
  // the walk then visits no pixel.
  if (r.top == r.bottom && (r.bottom == 0 || r.top == targetHeight)) return;
  if (r.left == r.right && (r.left == 0 || r.right == targetWidth)) return;
  // Blue comes first, as in the pixels, so that paint[c] and out[c] are the same channel.
  const uint8_t paint[3] = {GetBValue(colour), GetGValue(colour), GetRValue(colour)};
  const BlendTableRows& t = BlendTable();
  const bool targetAlpha = target->GetBytesPerPixel() == 4;
  WalkTarget(walk, *target, [&](int64_t x, int64_t y, uint8_t* out, int, int) {
    uint8_t alpha;
    if (walk.smoothing) {
      uint8_t f[4];
      if (!walk.Filtered(x, y, f, 4)) return;
      alpha = f[3];
      if (targetAlpha) out[3] = alpha;
    } else {
      const uint8_t* p = walk.Nearest(x, y);
      if (!p) return;
      alpha = p[3];
    }
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(t[paint[c]][alpha] + t[out[c]][255 - alpha]);
  });
}

}  // namespace OXU
