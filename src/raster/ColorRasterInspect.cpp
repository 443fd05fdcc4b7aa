// Inspections of a colour image's colours and its box reductions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "raster/ColorRasterImage.h"

namespace OXU {

// Answers questions about a colour image's content and fills smaller 24-bit images by box
// averaging. The average colour is read from the reduction levels, prepared on demand, while the
// two colour tests walk the full-size rows and stop at the first pixel that fails. Both reductions
// share one routine, which averages inner blocks itself and uses the mean helper for edge strips.
bool CColorRasterImage::GetAverageColor(uint8_t rgb[3]) {
  if (!HasPixels()) return false;
  PrepareLevelsForDrawing();
  // The search runs from the smallest level down to index 0, so an image without reductions is
  // summed in full. The 64-bit sums allow for that: a 32-bit total would overflow at about 16.8
  // million white pixels.
  int k = kReductionLevels;
  while (k > 0 && !m_levels[k].Exists()) --k;
  const RasterLevel& level = m_levels[k];
  uint64_t sums[3] = {0, 0, 0};
  for (int y = 0; y < level.height; ++y) {
    const uint8_t* p = level.rows[static_cast<size_t>(y)];
    for (int x = 0; x < level.width; ++x, p += m_bytesPerPixel)
      for (int c = 0; c < 3; ++c) sums[c] += p[c];
  }
  const uint64_t count = static_cast<uint64_t>(level.width) * level.height;
  // Pixels are stored blue first, so index 2 - c puts red in rgb[0]. The division rounds down.
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(sums[2 - c] / count);
  return true;
}

bool CColorRasterImage::IsBlackAndWhiteImage() const {
  if (!HasPixels() || m_bytesPerPixel != 3) return false;
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* p = Row(y);
    for (int x = 0; x < m_width; ++x, p += 3) {
      // All three bytes must pass the same limit: (196, 196, 196) is light, but pure blue (255, 0,
      // 0) is neither light nor dark.
      const bool light = p[0] > 195 && p[1] > 195 && p[2] > 195;
      const bool dark = p[0] < 60 && p[1] < 60 && p[2] < 60;
      if (!light && !dark) return false;
    }
  }
  return true;
}

bool CColorRasterImage::IsGrayImage() const {
  if (!HasPixels() || m_bytesPerPixel != 3) return false;
  for (int y = 0; y < m_height; ++y) {
    const uint8_t* p = Row(y);
    // All three pairs are compared because closeness does not carry over: 100, 103, 106 passes the
    // first two tests and fails the third with a difference of 6.
    for (int x = 0; x < m_width; ++x, p += 3)
      if (std::abs(p[0] - p[1]) > 3 || std::abs(p[1] - p[2]) > 3 || std::abs(p[0] - p[2]) > 3) return false;
  }
  return true;
}

void CColorRasterImage::MeanOfPixels(const CColorRasterImage& source, int x, int y, int dx, int dy,
                                     int count, uint8_t* out) {
  int sums[3] = {0, 0, 0};
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = source.Row(y + i * dy) + static_cast<size_t>(x + i * dx) * 3;
    for (int c = 0; c < 3; ++c) sums[c] += p[c];
  }
  for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sums[c] / count);
}

void CColorRasterImage::ReduceFrom(const CColorRasterImage& source, int factor) {
  // The size check keeps every block read below inside the source; on a mismatch the target stays
  // untouched.
  if (!HasPixels() || !source.HasPixels() || m_bytesPerPixel != 3 || source.m_bytesPerPixel != 3 ||
      m_width != source.m_width / factor || m_height != source.m_height / factor)
    return;
  const bool oddColumns = source.m_width != factor * m_width;
  const bool oddRows = source.m_height != factor * m_height;
  for (int i = 0; i < m_height; ++i)
    for (int j = 0; j < m_width; ++j) {
      uint8_t* out = Row(i) + static_cast<size_t>(j) * 3;
      const bool lastColumn = oddColumns && j == m_width - 1;
      const bool lastRow = oddRows && i == m_height - 1;
      if (lastColumn && lastRow) {
        std::memcpy(out, source.Row(source.m_height - 1) + static_cast<size_t>(source.m_width - 1) * 3, 3);
      } else if (lastColumn) {
        MeanOfPixels(source, source.m_width - 1, factor * i, 0, 1, factor, out);
      } else if (lastRow) {
        MeanOfPixels(source, factor * j, source.m_height - 1, 1, 0, factor, out);
      } else {
        int sums[3] = {0, 0, 0};
        for (int dy = 0; dy < factor; ++dy) {
          const uint8_t* p = source.Row(factor * i + dy) + static_cast<size_t>(factor * j) * 3;
          for (int dx = 0; dx < factor; ++dx, p += 3)
            for (int c = 0; c < 3; ++c) sums[c] += p[c];
        }
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sums[c] / (factor * factor));
      }
    }
}

void CColorRasterImage::ReduceByHalfFrom(const CColorRasterImage& source) { ReduceFrom(source, 2); }

void CColorRasterImage::ReduceByQuarterFrom(const CColorRasterImage& source) { ReduceFrom(source, 4); }

}  // namespace OXU
