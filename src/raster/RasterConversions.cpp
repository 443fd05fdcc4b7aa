/*
 * Turns colour pixels into one-bit ink, and makes new or duplicate pictures of a given depth. The
 * conversion clips the requested area, creates the target at that size, fills it with the no-ink
 * value and then touches only the bits that become ink. Duplication gets its object from the depth
 * factory, so both accept the same depths.
 */
#include "raster/RasterConversions.h"

#include <algorithm>
#include <cstring>

#include "raster/ColorRasterImage.h"
#include "raster/OrderedDither.h"
#include "raster/RasterTables.h"

namespace OXU {

bool ConvertToMonochrome(CMonochromeRasterImage& target, const CRasterImage* source, bool useRect,
                         const RECT& rect, bool msbFirst, bool dither, bool topRowFirst,
                         int thresholdPercent, bool inverted) {
  if (!source) return false;
  int left = 0, bottom = 0, width = source->GetWidth(), height = source->GetHeight();
  // The rectangle's top is its upper bound, as rows count upward: bottom 10 and top 30 on a source
  // of 25 rows give 15 rows from row 10.
  if (useRect) {
    left = std::max<int>(rect.left, 0);
    bottom = std::max<int>(rect.bottom, 0);
    width = std::min<int>(source->GetWidth(), rect.right) - left;
    height = std::min<int>(source->GetHeight(), rect.top) - bottom;
  }
  const int bpp = source->GetBytesPerPixel();
  // A rectangle that misses the source ends here with a width or height of zero or less, before
  // the target is changed.
  if (!source->GetBits() || width <= 0 || height <= 0 || source->GetStride() <= 0 || bpp < 3) return false;
  if (!target.Create(width, height)) return false;
  std::memset(target.GetBits(), inverted ? 0xFF : 0x00, static_cast<size_t>(target.GetImageSize()));
  // At 50 percent the limit is 255 - 128 = 127, so grey 126 becomes ink and 127 does not; at 100
  // percent it is -1 and nothing does.
  const int limit = 255 - static_cast<int>(thresholdPercent / 100.0 * 256.0);
  const auto& coverage = CoverageCurve();
  bool anyInk = false;
  for (int j = 0; j < height; ++j) {
    const uint8_t* in = source->GetBits() + static_cast<size_t>(bottom + j) * source->GetStride() + left * bpp;
    const int targetRow = topRowFirst ? height - 1 - j : j;
    uint8_t* out = target.GetBits() + static_cast<size_t>(targetRow) * target.GetStride();
    for (int x = 0; x < width; ++x, in += bpp) {
      // A four-byte pixel whose last byte is below 0x80 counts as white, whatever its colour.
      const int grey = bpp == 4 && in[3] < 0x80 ? 255 : (in[0] + in[1] + in[2]) / 3;
      const bool ink = dither ? ChooseByDither(static_cast<uint8_t>(coverage[255 - grey]), x, j) : grey < limit;
      if (!ink) continue;
      anyInk = true;
      const auto bit = static_cast<uint8_t>(msbFirst ? 0x80 >> (x % 8) : 1 << (x % 8));
      out[x / 8] = static_cast<uint8_t>(inverted ? out[x / 8] & ~bit : out[x / 8] | bit);
    }
  }
  return anyInk;
}

std::unique_ptr<CRasterImage> NewRasterImageOfDepth(int depth) {
  if (depth == 1) return std::make_unique<CMonochromeRasterImage>();
  if (depth != 24 && depth != 32) return nullptr;
  auto colour = std::make_unique<CColorRasterImage>();
  colour->SetColorDepth(depth);
  return colour;
}

std::unique_ptr<CRasterImage> CopyOfRasterImage(const CRasterImage& image) {
  std::unique_ptr<CRasterImage> copy = NewRasterImageOfDepth(image.GetBitsPerPixel());
  if (copy != nullptr && copy->Create(image.GetWidth(), image.GetHeight())) {
    copy->SetDpi(image.GetDpi());
    if (copy->GetBits() != nullptr && image.GetBits() != nullptr) {
      // The smaller size bounds the copy, so neither buffer is overrun.
      const int size = std::min(copy->GetImageSize(), image.GetImageSize());
      if (size > 0) std::memcpy(copy->GetBits(), image.GetBits(), static_cast<size_t>(size));
    }
  }
  return copy;
}

}  // namespace OXU
