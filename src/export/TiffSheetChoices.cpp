/*
 * Turns the pixels of a sheet into its TIFF depth and colour type. CollectRasterColours fills a
 * SheetColours, ChooseBitsPerPixel weighs it against the caller's choice, and DecideColourType
 * takes a depth and the colour modes. Colours add up over calls, so each sheet needs a fresh set.
 */
#include "export/TiffSheetChoices.h"

#include <algorithm>

#include "raster/RasterImage.h"

namespace OXU {
namespace {

constexpr size_t kPaletteLimit = 256;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

int Capped(int depth) { return depth == 2 ? 4 : depth; }

}  // namespace

bool SheetColours::IsBlackAndWhite() const {
  // A blank white sheet has one colour and does not count.
  return !overflow && colours.size() == 2 && colours.count(kBlack) == 1 && colours.count(kWhite) == 1;
}

void CollectRasterColours(const CRasterImage& image, SheetColours& out) {
  const int bpp = image.GetBytesPerPixel();
  if (image.GetBits() == nullptr || bpp < 3) return;
  for (int y = 0; y < image.GetHeight() && !out.overflow; ++y) {
    const uint8_t* row = image.GetBits() + static_cast<size_t>(y) * image.GetStride();
    // No 24-bit colour equals this start value, so the first pixel of a row is always inserted;
    // later repeats skip the set.
    uint32_t last = 0xFFFFFFFF;
    for (int x = 0; x < image.GetWidth(); ++x) {
      const uint8_t* p = row + x * bpp;
      const uint32_t colour = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
      if (colour == last) continue;
      last = colour;
      out.colours.insert(colour);
      if (out.colours.size() > kPaletteLimit) {
        // Set by the 257th colour; it also ends the row loop.
        out.overflow = true;
        break;
      }
    }
  }
}

int ChooseBitsPerPixel(const DepthChoice& choice, const SheetColours& sheet) {
  if (choice.compression == kTiffGroup4) return 1;
  if (choice.compression == kTiffJpeg) return 24;
  const size_t count = sheet.colours.size();
  int palette = 0;
  // Three colours give 2, raised to 4 below; 17 give 8.
  if (!sheet.overflow && count <= kPaletteLimit && count > 0) palette = count <= 4 ? 2 : count <= 16 ? 4 : 8;
  if (sheet.IsBlackAndWhite()) palette = 1;
  if (palette == 2) palette = 4;
  const int limit = choice.limit;
  // A fixed limit wins even over black and white: limit 8 gives 8.
  if (!choice.automatic && limit != 0) return Capped(limit);
  // Palette 4 under limit 24 stays 4; palette 8 under limit 4 becomes 4.
  if (palette != 0) return palette < limit || limit == 0 ? palette : Capped(limit);
  return limit == 0 ? 24 : Capped(limit);
}

int DecideColourType(int depth, int compression, const ColourModes& modes, bool pageHasMarkups) {
  if (depth == 1) return kTiffBilevel;
  const auto monochrome = [](int mode) { return mode == 0 || mode == 1; };
  const bool jpeg = compression == kTiffJpeg;
  // Tested before the palette, so a monochrome sheet of depth 4 is grey; the markup mode counts
  // only when the page has markups.
  if (monochrome(modes.vector) && monochrome(modes.raster) && (!pageHasMarkups || monochrome(modes.markup)) && !jpeg)
    return kTiffGrey;
  if (depth >= 2 && depth <= 8 && !jpeg) return kTiffPalette;
  return kTiffRgb;
}

int BandRows(int pixelWidth, int compression) {
  // The inner max avoids dividing by zero for an empty width; the outer one leaves at least one
  // row to round.
  int rows = std::max(1, 8388608 / std::max(1, pixelWidth * 3));
  if (compression == kTiffJpeg) return (rows + 7) / 8 * 8;
  return rows + (rows % 2);
}

}  // namespace OXU
