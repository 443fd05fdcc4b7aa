// Which device pixels an outline covers, without anti-aliasing. Pixel centres decide: interiors
// come from the scan converter (the same rule as regions), wide strokes from cairo's aliased
// rasteriser, except that one round-ended segment (the round dot of a wide pen) is measured as
// the one shape it is; one-pixel lines are stepped pixel by pixel with the end pixel of every
// segment left out.
#pragma once

#include <vector>

#include "platform/gdi/Outline.h"
#include "platform/gdi/Painter.h"
#include "platform/gdi/Region.h"

namespace oxu::gdi {

PixelSet FillCoverage(const Outline& outline, int polyFillMode, const RECT& within);

// How much of each pixel of `box` an outline covers, anti-aliased (0 to 255 a pixel, row by
// row): the coverage of text drawn in anti-aliased quality.
struct CoverageMask {
  RECT box{0, 0, 0, 0};
  std::vector<uint8_t> alpha;
};
CoverageMask SmoothFillCoverage(const Outline& outline, const RECT& within);

struct StrokeGeometry {
  double width = 1;
  UINT endCap = PS_ENDCAP_ROUND;
  UINT join = PS_JOIN_ROUND;
  double miterLimit = 10;
  std::vector<double> dashes;  // on, off, ... in device pixels; empty for solid
};

PixelSet StrokeCoverage(const Outline& outline, const StrokeGeometry& stroke, const RECT& within);

// One-pixel lines with a repeating on/off pattern counted in pixels (empty: solid). The pattern
// runs on across the segments of a call. Pixels outside `within` are left out.
std::vector<LinePixel> CosmeticLines(const std::vector<Figure>& figures, const std::vector<int>& pattern,
                                     const RECT& within);

}  // namespace oxu::gdi
