/*
 * Combines two equally sized page rasters into one picture, row by row, through each image's own
 * stride. CanCombine is the gate both combining functions pass first, so their loops check no
 * bounds. Blending weighs each channel through the shared table; classification compares pixels
 * within a tolerance and paints one of five palette colours. That palette is prepared beforehand
 * with hidden classes already set to the paper colour, so the pixel loop needs to know neither
 * kind nor level.
 */
#include "view/ZODCompareRaster.h"

#include <algorithm>
#include <cstdlib>

#include "raster/RasterImage.h"

namespace OXU::compare {
namespace {

constexpr int kPixelBytes = 3;
// A paper whose channels add up to more than this is light.
constexpr int kLightPaperSum = 384;
const DLColor kLightUnchanged{170, 170, 170};
const DLColor kDarkUnchanged{85, 85, 85};
// Monochrome output tells the classes apart by grey level.
const DLColor kMonochromeAdded{0, 0, 0};
const DLColor kMonochromeDeleted{85, 85, 85};
const DLColor kMonochromeChanged{43, 43, 43};

// The two weights add up to 255, so the sum of both products stays within a byte and the casts
// lose nothing.
DLColor Mix(const DLColor& a, const DLColor& b, int weightOfA) {
  const BlendTable& t = BlendTable::Get();
  const int other = 255 - weightOfA;
  return DLColor(static_cast<uint8_t>(t(a.red, weightOfA) + t(b.red, other)),
                 static_cast<uint8_t>(t(a.green, weightOfA) + t(b.green, other)),
                 static_cast<uint8_t>(t(a.blue, weightOfA) + t(b.blue, other)));
}

void Put(uint8_t* pixel, const DLColor& c) {
  pixel[0] = c.blue;
  pixel[1] = c.green;
  pixel[2] = c.red;
}

bool Matches(const uint8_t* pixel, const DLColor& c, int tolerance) {
  const uint8_t bgr[kPixelBytes] = {c.blue, c.green, c.red};
  return ColoursMatch(pixel, bgr, tolerance);
}

uint8_t* Row(const CRasterImage& image, int row) {
  return image.GetBits() + static_cast<ptrdiff_t>(row) * image.GetStride();
}

}  // namespace

BlendTable::BlendTable() {
  // Products are cut down, not rounded: mixing 100 with 100 at weights 128 and 127 gives 50 + 49 =
  // 99. Weight 255 returns the value itself and weight 0 gives 0, so the ends of a mixture
  // reproduce one input exactly.
  for (int i = 0; i < 256; ++i)
    for (int j = 0; j < 256; ++j)
      table_[static_cast<size_t>(i) * 256 + j] = static_cast<uint8_t>(static_cast<float>(j) / 255.0f * static_cast<float>(i));
}

const BlendTable& BlendTable::Get() {
  // Built once, on first use; BlendRasters fetches the reference before its loops.
  static const BlendTable table;
  return table;
}

bool ColoursMatch(const uint8_t* a, const uint8_t* b, int tolerance) {
  return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance && std::abs(a[2] - b[2]) <= tolerance;
}

// The limit itself counts as dark: 128 in each channel adds up to 384 and gives 85, while white,
// at 765, gives 170.
DLColor UnchangedGrey(const DLColor& paper) {
  return paper.red + paper.green + paper.blue > kLightPaperSum ? kLightUnchanged : kDarkUnchanged;
}

DifferencePalette BuildDifferencePalette(const DLColor& paper, bool monochrome, DifferenceKind kind, float level,
                                         const DifferenceColours& colours) {
  DifferencePalette p;
  p.paper = paper;
  p.unchanged = UnchangedGrey(paper);
  p.added = monochrome ? kMonochromeAdded : colours.added;
  p.deleted = monochrome ? kMonochromeDeleted : colours.deleted;
  p.changed = monochrome ? kMonochromeChanged : colours.changed;
  switch (kind) {
    case DifferenceKind::kAll: {
      const double clamped = std::clamp(level, 0.0f, 1.0f);
      // At exactly 0.5 neither class fades, since the other branch then mixes added with weight
      // 255. A level of 0.75 gives deleted the weight 255 - 127 = 128, and 1 turns it into paper;
      // 0.25 gives added the weight 127.
      if (clamped > 0.5) {
        p.deleted = Mix(p.deleted, paper, 255 - static_cast<int>((clamped - 0.5) * 2.0 * 255.0));
      } else {
        p.added = Mix(p.added, paper, static_cast<int>(clamped * 2.0 * 255.0));
      }
      break;
    }
    case DifferenceKind::kDeletions: p.added = p.changed = p.unchanged = paper; break;
    case DifferenceKind::kAdditions: p.deleted = p.changed = p.unchanged = paper; break;
    case DifferenceKind::kUnchanged: p.added = p.deleted = p.changed = paper; break;
  }
  return p;
}

bool CanCombine(const CRasterImage& out, const CRasterImage& first, const CRasterImage& second, int xOffset) {
  const auto colour = [](const CRasterImage& image) {
    return image.GetBytesPerPixel() == kPixelBytes && image.GetBits() != nullptr;
  };
  return colour(out) && colour(first) && colour(second) && xOffset >= 0 && first.GetWidth() == second.GetWidth() &&
         first.GetHeight() == second.GetHeight() && out.GetHeight() == first.GetHeight() &&
         out.GetWidth() - xOffset >= first.GetWidth();
}

bool BlendRasters(CRasterImage& out, const CRasterImage& first, const CRasterImage& second, int xOffset, float level) {
  if (!CanCombine(out, first, second, xOffset)) return false;
  const BlendTable& t = BlendTable::Get();
  // Level 0.5 gives the weight 127, so a first byte of 200 and a second of 100 become 100 + 49 =
  // 149.
  const int w = static_cast<int>(std::clamp(level, 0.0f, 1.0f) * 255.0f);
  const int bytes = first.GetWidth() * kPixelBytes;
  for (int row = 0; row < first.GetHeight(); ++row) {
    const uint8_t* a = Row(first, row);
    const uint8_t* b = Row(second, row);
    uint8_t* o = Row(out, row) + xOffset * kPixelBytes;
    for (int i = 0; i < bytes; ++i) o[i] = static_cast<uint8_t>(t(a[i], 255 - w) + t(b[i], w));
  }
  return true;
}

bool ClassifyDifferences(CRasterImage& out, const CRasterImage& primary, const CRasterImage& compare, int xOffset,
                         const DifferencePalette& palette, int tolerance) {
  if (!CanCombine(out, primary, compare, xOffset)) return false;
  for (int row = 0; row < primary.GetHeight(); ++row) {
    const uint8_t* p = Row(primary, row);
    const uint8_t* c = Row(compare, row);
    uint8_t* o = Row(out, row) + xOffset * kPixelBytes;
    for (int x = 0; x < primary.GetWidth(); ++x, p += kPixelBytes, c += kPixelBytes, o += kPixelBytes) {
      if (ColoursMatch(p, c, tolerance)) {
        // Only the primary pixel is held against the paper: with white paper and tolerance 16,
        // greys 250 and 235 match and are painted as paper, although 235 alone would count as ink.
        Put(o, Matches(p, palette.paper, tolerance) ? palette.paper : palette.unchanged);
      } else if (Matches(c, palette.paper, tolerance)) {
        Put(o, palette.deleted);
      } else if (Matches(p, palette.paper, tolerance)) {
        Put(o, palette.added);
      } else {
        Put(o, palette.changed);
      }
    }
  }
  return true;
}

}  // namespace OXU::compare
