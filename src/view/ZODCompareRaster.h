// The pixel arithmetic of comparing two drawings: each page is rendered into a 24-bit raster
// (bytes blue, green, red) of the same size, and the two rasters are combined into a third one
// pixel by pixel, either blended with a mixture level or classified as paper, unchanged, added,
// deleted or changed content and painted in a fixed colour. Every product of a channel and a
// weight is looked up in one table, so no pixel costs a division.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/DLColor.h"

namespace OXU {

class CRasterImage;

namespace compare {

// The colours of content found in only one of the drawings, or in both in different colours.
struct DifferenceColours {
  DLColor added{0, 255, 128};
  DLColor deleted{255, 0, 0};
  DLColor changed{255, 224, 0};
};

// Which classes of content a difference picture keeps; the others are painted as paper.
enum class DifferenceKind { kAll = 1, kDeletions = 2, kAdditions = 3, kUnchanged = 4 };

// The five colours a classification paints, after hiding and fading by kind and level.
struct DifferencePalette {
  DLColor paper;
  DLColor unchanged;
  DLColor deleted;
  DLColor added;
  DLColor changed;
};

// t[i][j] = int(j / 255.0f x i): t[a][w] + t[b][255 - w] mixes a and b with weight w / 255.
class BlendTable {
 public:
  static const BlendTable& Get();
  uint8_t operator()(int value, int weight) const { return table_[static_cast<size_t>(value) * 256 + weight]; }

 private:
  BlendTable();
  std::array<uint8_t, 256 * 256> table_;
};

// Every channel of the two pixels (three bytes each) differs by at most the tolerance.
bool ColoursMatch(const uint8_t* a, const uint8_t* b, int tolerance);
// Content that is the same in both drawings: grey 170 on a light paper, 85 on a dark one.
DLColor UnchangedGrey(const DLColor& paper);
// The colours of a classification: with kind kAll the level fades deleted content into the paper
// above 0.5 and added content below it; the other kinds hide what they do not keep. Monochrome
// output uses fixed greys for the three difference classes.
DifferencePalette BuildDifferencePalette(const DLColor& paper, bool monochrome, DifferenceKind kind, float level,
                                         const DifferenceColours& colours);

// The rasters can be combined: three bytes a pixel, pixel memory, first and second of one size,
// out as high and wide enough for first's width from column xOffset.
bool CanCombine(const CRasterImage& out, const CRasterImage& first, const CRasterImage& second, int xOffset);
// out = first x (1 - level) + second x level, the level kept within [0, 1], from column xOffset
// of out. False, nothing written, when the rasters cannot be combined.
bool BlendRasters(CRasterImage& out, const CRasterImage& first, const CRasterImage& second, int xOffset, float level);
// Each pixel of out (from column xOffset) becomes: paper or unchanged where the two match,
// deleted where only the primary has ink, added where only the compare raster has, changed
// where both have ink that differs. Channels within the tolerance count as equal.
bool ClassifyDifferences(CRasterImage& out, const CRasterImage& primary, const CRasterImage& compare, int xOffset,
                         const DifferencePalette& palette, int tolerance);

}  // namespace compare
}  // namespace OXU
