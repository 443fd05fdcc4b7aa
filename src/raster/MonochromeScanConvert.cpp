// Area-coverage drawing of one-bit bitmaps into colour rasters and into one-bit rasters: every
// target pixel counts the ink of its source footprint at a reduction level and turns the count
// into an alpha through a 65-entry table.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "raster/MonochromeFootprint.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterTables.h"

namespace OXU {
namespace {

// Both tables are indexed by coverage in 64ths. The first is the weight of the ink, the second
// that of the colour already in the target.
struct CoverageAlpha {
  std::array<uint8_t, 65> alpha{};
  std::array<uint8_t, 65> complement{};
};

// Partial coverage through tone and contrast knots when either is set, else linear plus the
// coverage boost; in percent.
double CoveragePercent(int step, float tone, float contrast, float boost) {
  // The knots p1, p2 and p3 are the coverages that come out as 25, 50 and 75 percent, with
  // straight lines between them. Tone 0.2 alone puts them at 0.35, 0.6 and 0.85, so step 16 drops
  // from 25 to about 17.9 percent: a positive tone lightens.
  const double t = step / 64.0;
  if (tone == 0.0f && contrast == 0.0f) return step * 1.5625 + boost;
  // Keeps p1 above 0 and p3 below 1, since both are used in divisors. Knots that coincide, as all
  // three do at contrast 1 and tone 0, are harmless because the branch between them is then not
  // taken.
  auto knot = [](double v) { return std::clamp(v, 0.0001, 0.9999); };
  const double p1 = knot(0.25 + 0.25 * contrast + 0.5 * tone);
  const double p2 = knot(0.5 + 0.5 * tone);
  const double p3 = knot(0.75 - 0.25 * contrast + 0.5 * tone);
  double curve;
  if (t <= p1) curve = t / p1 * 0.25;
  else if (t <= p2) curve = 0.25 + (t - p1) / (p2 - p1) * 0.25;
  else if (t <= p3) curve = 0.5 + (t - p2) / (p3 - p2) * 0.25;
  else curve = 0.75 + (t - p3) / (1.0 - p3) * 0.25;
  return 100.0 * curve;
}

uint8_t ClampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// With `opacity` null full coverage is 255 and the table is computed in double; a translucent
// table scales every entry by the opacity, in float.
CoverageAlpha BuildCoverageAlpha(float tone, float contrast, float boost, const float* opacity) {
  CoverageAlpha table;
  // Within this range of contrast the knots stay in order, which the chain of comparisons in
  // CoveragePercent depends on.
  const float s = std::clamp(tone, -1.0f, 1.0f);
  const float g = std::clamp(contrast, -1.0f, 1.0f);
  // The two ends are set outside the loop, so neither boost nor curve can tint an uncovered pixel
  // or weaken a fully covered one.
  table.alpha[0] = 0;
  table.alpha[64] = opacity ? ClampByte(static_cast<int>(*opacity * 255.0f)) : 255;
  for (int i = 1; i < 64; ++i) {
    // A boost can push the sum out of range: step 60 with a boost of 10 is 103.75 and is held at
    // 100.
    const double percent = std::clamp(CoveragePercent(i, s, g, boost), 0.0, 100.0);
    // At step 32 with no adjustment this gives 127 when opaque and 63 at an opacity of 0.5;
    // fractions are cut off, not rounded.
    table.alpha[i] = opacity
        ? ClampByte(static_cast<int>(static_cast<float>(percent) * 2.55f * *opacity))
        : ClampByte(static_cast<int>(percent * 2.55));
  }
  for (int i = 0; i <= 64; ++i) table.complement[i] = static_cast<uint8_t>(255 - table.alpha[i]);
  return table;
}

// Adds the table entries for the ink and for the existing colour. Three bytes are written, so a
// fourth byte in the target pixel is left alone.
void Blend(uint8_t* pixel, const uint8_t* colour, uint8_t weight, uint8_t complement) {
  const BlendTableRows& t = BlendTable();
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<uint8_t>(t[colour[c]][weight] + t[pixel[c]][complement]);
}

}  // namespace

// Climbs one level at a time and stops at the first that does not exist. Steps up to 8 stay at
// full size, 9 to 16 use level 1, 17 to 32 level 2. A step of 20 thus covers 5 pixels of level 2
// in each direction, which bounds the work per target pixel.
int CMonochromeRasterImage::SelectSamplingLevel(int step) {
  static constexpr int kThresholds[kReductionLevels] = {9, 17, 33, 65, 129, 257, 513};
  int level = 0;
  while (level < kReductionLevels && step >= kThresholds[level] && m_levels[level + 1].Exists())
    ++level;
  m_samplingLevel = level;
  return level;
}

void CMonochromeRasterImage::ScanConvert(CRasterImage& target, const DLMatrix& matrix,
                                         const DLColor& ink, float tone, float contrast) {
  ScanConvertWithOpacity(target, matrix, ink, tone, contrast, nullptr);
}

// Passing the address selects the translucent path even for an opacity of 1, so fully covered
// pixels are blended and not copied.
void CMonochromeRasterImage::ScanConvertTranslucent(CRasterImage& target, const DLMatrix& matrix,
                                                    const DLColor& ink, float tone, float contrast,
                                                    float opacity) {
  ScanConvertWithOpacity(target, matrix, ink, tone, contrast, &opacity);
}

// Walks the target rectangle, maps each pixel back into the bitmap and blends ink by the coverage
// found there. A target without a buffer or with fewer than three bytes per pixel is left
// unchanged.
void CMonochromeRasterImage::ScanConvertWithOpacity(CRasterImage& target, const DLMatrix& matrix,
                                                    const DLColor& ink, float tone,
                                                    float contrast, const float* opacity) {
  const int bpp = target.GetBytesPerPixel();
  uint8_t* const pixels = target.GetBits();
  if (!pixels || bpp < 3) return;
  const int stride = target.GetStride();
  const RasterDrawMapping mapping =
      ComputeDrawMapping(target.GetWidth(), target.GetHeight(), matrix);
  ChooseDrawLevel(mapping.scaledWidth, mapping.scaledHeight, false);
  // (a, b) is the move in source pixels for one target column, (c, d) that for one target row.
  const float a = mapping.stepX[0], b = mapping.stepX[1];
  const float c = mapping.stepY[0], d = mapping.stepY[1];
  // Magnified in every direction: every target pixel lies within one source pixel.
  if (std::fabs(a) < 1 && std::fabs(b) < 1 && std::fabs(c) < 1 && std::fabs(d) < 1) {
    m_coverageBoost = 0.0f;
    tone = 0.0f;
  }
  const int x0 = mapping.target.left, x1 = mapping.target.right;
  const int y0 = mapping.target.bottom, y1 = mapping.target.top;
  const bool tiny = x1 - x0 < 3 && y1 - y0 < 3;
  if (tiny) m_coverageBoost = 0.0f;
  if (mapping.outside || x1 <= x0 || y1 <= y0) return;

  // Built once tone and boost have their final values, since both are baked into the entries.
  const CoverageAlpha table = BuildCoverageAlpha(tone, contrast, m_coverageBoost, opacity);
  const uint8_t inkPixel[3] = {ink.blue, ink.green, ink.red};
  auto at = [&](int x, int y) { return pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * bpp; };

  // Each side is 1 or 2 pixels here, so the table index is 2 to 4. Without tone, contrast or
  // opacity that is an alpha of 7 for a single pixel and 15 for 2 x 2.
  if (tiny) {
    // Too small to show its content: a faint patch. Columns stop at the target's edge.
    const int k = (x1 - x0) + (y1 - y0);
    const int lastColumn = std::min(x1, target.GetWidth() - 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x <= lastColumn; ++x)
        Blend(at(x, y), inkPixel, table.alpha[k], table.complement[k]);
    return;
  }

  const int64_t A = ToFixed(a), B = ToFixed(b), C = ToFixed(c), D = ToFixed(d);
  const int64_t X0 = ToFixed(mapping.origin[0]), Y0 = ToFixed(mapping.origin[1]);
  // Position of the last source column in fixed point, widened to 64 bits before multiplying so
  // that wide images do not overflow.
  const int64_t maxX = int64_t{m_width - 1} * kFixedOne;
  const int64_t maxY = int64_t{m_height - 1} * kFixedOne;
  // The largest single step, rounded to the nearest whole number, decides the level: 8.6 counts as
  // 9 and moves to level 1.
  const int step = static_cast<int>(
      std::max(std::max(std::fabs(a), std::fabs(b)), std::max(std::fabs(c), std::fabs(d))) + 0.5f);
  const int level = SelectSamplingLevel(step);
  // The footprint is the bounding box of one target pixel in the source. Upright with a step of 5
  // it is 5 x 5; turned by 45 degrees with all steps at 3 it is 6 x 6.
  const MonochromeFootprint footprint(m_levels[level], level, m_width, m_height,
                                      std::llabs(A) + std::llabs(C), std::llabs(B) + std::llabs(D));

  // Under a quarter turn the walk runs along target columns, which keeps reads along source rows.
  const bool transposed = mapping.quarterTurn;
  const int lines = transposed ? x1 - x0 : y1 - y0;
  const int perLine = transposed ? y1 - y0 : x1 - x0;
  // Swapping the two step pairs together with lines and perLine keeps the mapping the same and
  // changes just the order of the visits.
  const int64_t lineX = transposed ? A : C, lineY = transposed ? B : D;
  const int64_t stepX = transposed ? C : A, stepY = transposed ? D : B;
  const bool translucent = opacity != nullptr;

  for (int line = 0; line < lines; ++line) {
    int64_t sx = X0 + line * lineX;
    int64_t sy = Y0 + line * lineY;
    // Taken from the mapped start of the line, before the adjustments below, and used for each
    // pixel of that line.
    const int rows = footprint.RowsAt(sy);
    if (!transposed) {
      // Starts just outside the image are pulled onto its edge so that edge pixels get coverage.
      if (A > 0 && sx < 0 && sx + A > 0) sx = 0;
      if (A < 0 && sx > maxX && sx + A < maxX) sx = maxX;
      if (D < 0 && sy > maxY && sy + D < maxY) sy = maxY;
      if (D < 0 && sy > D && sy < 0) sy = 0;
    }
    bool previousInside = false;
    for (int k = 0; k < perLine; ++k, sx += stepX, sy += stepY) {
      int64_t x = sx;
      if (!transposed && A > 0) {
        // The first sample past the right edge is read at the last column. With maxX at 99 and
        // samples 96, 100, 104, the second is read at 99 and the third is left outside. The change
        // is made to x, so the walk in sx goes on undisturbed.
        if (x > maxX && previousInside) x = maxX;
        previousInside = sx <= maxX;
      }
      FootprintCount count;
      if (!footprint.Count(x, sy, rows, count)) continue;
      // Integer division gives even values: 5 ink of 20 is 8, so p is 16, a quarter. Ink below
      // 1/32 of the area gives 0 and leaves the target alone.
      const int p = 2 * (32 * count.ink / count.area);
      if (p == 0) continue;
      uint8_t* pixel = transposed ? at(x0 + line, y0 + k) : at(x0 + k, y0 + line);
      // Full opaque coverage replaces the pixel, so the blend can be skipped; with opacity the
      // background must still show through.
      if (p == 64 && !translucent) std::memcpy(pixel, inkPixel, 3);
      else Blend(pixel, inkPixel, table.alpha[p], table.complement[p]);
    }
  }
}

// Redraws this bitmap into another one-bit bitmap, with a yes or no per pixel in place of an
// alpha. A null target or one of another raster type fails the cast, and nothing is drawn.
void CMonochromeRasterImage::TransformInto(CRasterImage* target, const DLMatrix& matrix,
                                           int targetWidth, int targetHeight) {
  PrepareForDrawing();
  auto* bitmap = dynamic_cast<CMonochromeRasterImage*>(target);
  if (!bitmap || !bitmap->HasBuffer() || !HasBuffer() || !m_levels[0].Exists()) return;
  const RasterDrawMapping mapping = ComputeDrawMapping(targetWidth, targetHeight, matrix);
  // The loop below only sets ink, so old contents have to be cleared first.
  std::memset(bitmap->m_pixels, 0, static_cast<size_t>(bitmap->m_imageSize));
  const int64_t A = ToFixed(mapping.stepX[0]), B = ToFixed(mapping.stepX[1]);
  const int64_t C = ToFixed(mapping.stepY[0]), D = ToFixed(mapping.stepY[1]);
  const int64_t X0 = ToFixed(mapping.origin[0]), Y0 = ToFixed(mapping.origin[1]);
  const int step = static_cast<int>(std::max(std::max(std::fabs(mapping.stepX[0]), std::fabs(mapping.stepX[1])),
                                             std::max(std::fabs(mapping.stepY[0]), std::fabs(mapping.stepY[1]))) +
                                    0.5f);
  const int level = SelectSamplingLevel(step);
  const MonochromeFootprint footprint(m_levels[level], level, m_width, m_height,
                                      std::llabs(A) + std::llabs(C), std::llabs(B) + std::llabs(D));
  // The walk stays inside the target image, whatever size the caller names.
  const int width = std::min(targetWidth, bitmap->m_width);
  const int height = std::min(targetHeight, bitmap->m_height);
  const int x0 = mapping.target.left, y0 = mapping.target.bottom;
  for (int y = y0; y < height; ++y) {
    int64_t sx = X0 + (y - y0) * C;
    int64_t sy = Y0 + (y - y0) * D;
    const int rows = footprint.RowsAt(sy);
    for (int x = x0; x < width; ++x, sx += A, sy += B) {
      FootprintCount count;
      // A pixel becomes ink from 1/32 coverage upward, the same limit at which ScanConvert starts
      // to blend, so thin lines are kept. For an area of 64, 2 ink pixels are enough and 1 is not.
      if (footprint.Count(sx, sy, rows, count) && 32 * count.ink >= count.area)
        bitmap->SetPixel(x, y, true);
    }
  }
}

}  // namespace OXU
