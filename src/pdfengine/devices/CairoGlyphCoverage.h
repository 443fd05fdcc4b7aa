// Glyphs of text on the cairo sink, put down from the coverage store before the device base
// makes their outlines into paths. The device announces each glyph with its font, code and
// matrix before it fills the glyph's outline. The sink keeps each glyph's path as the device
// base makes it (its elements, and the glyph-space point of each, from the font's outline at the
// device's own scale): placed at a new origin with the device's own arithmetic, that path gives
// the very points the device's path would hold, so the store finds the very shape it filled.
// A glyph's path is used once the device's first fill of it was seen to be that path.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "pdfengine/devices/CairoShapeCoverage.h"
#include "pdfengine/gfx/gfxoutlines.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class Fnt;
class Pth;

class CairoGlyphCoverage {
 public:
  // A glyph of the font at the matrix (glyph space to device space at its origin) is about to
  // be filled in an opaque colour onto the page, as the store fills shapes: true when it was
  // put down from the store (nothing more is to be drawn); false when its fill is to come.
  bool Begin(Fnt* font, int code, const MatrixRecord& matrix, CairoShapeCoverage& shapes, cairo_surface_t* target,
             const double rgb[3], double tolerance, const PixelBox& inside);
  // A path was filled (with the rule): for the glyph announced last, its outline's path.
  void Filled(const Pth* path, bool evenOdd);
  // The glyph's drawing ended.
  void End();
  // Something else was drawn, or the glyph announced last is not to be learnt from.
  void Abandon() { fPending = {}; }

 private:
  // A glyph's path as the store lays it out, and the glyph-space point of each slot (the
  // outline's, divided as the device base divides it).
  struct GlyphPath {
    enum State { kUnseen, kSeen, kUnusable };
    State state = kUnusable;
    ShapeLayout layout;
    std::vector<PointRecord> points;
  };
  struct Pending {
    GlyphPath* glyph = nullptr;
    MatrixRecord matrix{};
    int fills = 0;
    bool matched = false;
  };
  GlyphPath& PathOf(Fnt* font, int code);
  // The glyph's slots placed by the matrix as the device base places the outline's points.
  const PointRecord* Place(const GlyphPath& glyph, const MatrixRecord& matrix);
  bool IsPathOf(const Pth* path, bool evenOdd, const GlyphPath& glyph, const MatrixRecord& matrix);

  GfxGlyphOutlines fOutlines;  // holds the fonts, so that no font comes to stand at a known one's place
  std::unordered_map<GfxGlyphKey, GlyphPath, GfxGlyphKeyHash> fGlyphs;
  size_t fPathBytes = 0;  // of the paths kept
  Pending fPending;
  std::vector<PointRecord> fPlaced;  // reused for every glyph
  ShapeLayout fFilledLayout;         // of a fill being checked
  std::vector<PointRecord> fFilledPoints;
};

}  // namespace pdfengine
