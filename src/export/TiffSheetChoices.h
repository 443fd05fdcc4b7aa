// How a TIFF export writes one sheet: the smallest colour representation that keeps the
// sheet's colours, within the caller's compression and bit-depth choice.
#pragma once

#include <cstdint>
#include <set>

namespace OXU {

class CRasterImage;

// libtiff compression codes of the export.
constexpr int kTiffPackBits = 32773;
constexpr int kTiffLzw = 5;
constexpr int kTiffGroup4 = 4;
constexpr int kTiffJpeg = 7;

enum TiffColourType : int { kTiffBilevel = 0, kTiffGrey = 1, kTiffPalette = 2, kTiffRgb = 3 };

// The colours of a sheet, 0x00RRGGBB; more than 256 make an overflow.
struct SheetColours {
  std::set<uint32_t> colours;
  bool overflow = false;
  bool IsBlackAndWhite() const;
};

// Adds the colours of every pixel, stopping once more than 256 are found.
void CollectRasterColours(const CRasterImage& image, SheetColours& out);

struct DepthChoice {
  int compression = kTiffPackBits;
  bool automatic = true;
  int limit = 0;  // 0 none; 1, 2, 4, 8 or 24 (2 counts as 4)
};

// Bits per pixel of the sheet: 1 for Group 4, 24 for JPEG, otherwise the palette depth its
// colours need (1 for exactly black and white) within the limit, or the limit itself when the
// depth is not automatic.
int ChooseBitsPerPixel(const DepthChoice& choice, const SheetColours& colours);

struct ColourModes {
  int vector = 2;
  int raster = 2;
  int markup = 2;
};

// Bilevel for depth 1; grey when every mode that applies is one colour or greyscale (and not
// JPEG); a palette for depths 2 to 8 (not JPEG); RGB otherwise.
int DecideColourType(int depth, int compression, const ColourModes& modes, bool pageHasMarkups);

// Rows of one band of a sheet drawn in bands, so that a band raster holds at most 8 MiB of RGB:
// a multiple of 8 for JPEG, otherwise even.
int BandRows(int pixelWidth, int compression);

}  // namespace OXU
