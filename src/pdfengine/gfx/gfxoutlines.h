// The glyph outlines the device base fills, kept while the device draws: a page shows the same
// glyphs of a few fonts again and again, and every outline asked of a font costs its program a
// glyph load. An outline depends on the font, the code and the matrix it is asked at, which is
// the same for every outline: a scale fine enough that its rounding never shows. Fonts are held
// until the device ends, so that no font made later can come to stand at a kept font's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/pth.h"

namespace pdfengine {

// Outlines are asked at this many units per em (then in 1/64 of them).
constexpr double kGfxOutlineScale = 256;
// The outlines' units in an em.
constexpr double kGfxOutlineUnits = 64 * kGfxOutlineScale;

// Adds the outline's contours to the path, each closed: moves, lines, and curves where the
// outline marks three points as one. `place` gives the place of the point of an index.
template <class Place>
void GfxAppendOutline(const FntOutline* outline, Pth* path, const Place& place) {
  int first = 0;
  for (int c = 0; c < outline->contourCount; ++c) {
    const int n = outline->pointCounts[c];
    if (n <= 0) continue;
    const PointRecord start = place(first);
    path->MoveTo(start.x, start.y);
    for (int k = 1; k < n; ++k) {
      if (outline->flags && outline->flags[first + k] && k + 2 < n) {
        const PointRecord c1 = place(first + k), c2 = place(first + k + 1), c3 = place(first + k + 2);
        path->CurveTo(c1.x, c1.y, c2.x, c2.y, c3.x, c3.y);
        k += 2;
      } else {
        const PointRecord p = place(first + k);
        path->LineTo(p.x, p.y);
      }
    }
    path->ClosePath();
    first += n;
  }
}

// A glyph of a font, as the glyph stores know it.
struct GfxGlyphKey {
  const Fnt* font;
  int code;
  bool operator==(const GfxGlyphKey& other) const { return font == other.font && code == other.code; }
};
struct GfxGlyphKeyHash {
  size_t operator()(const GfxGlyphKey& key) const {
    return std::hash<const void*>()(key.font) ^ (static_cast<size_t>(key.code) * 0x9E3779B97F4A7C15ULL);
  }
};

class GfxGlyphOutlines {
 public:
  GfxGlyphOutlines() = default;
  ~GfxGlyphOutlines();  // gives each outline back to its font, then the font
  GfxGlyphOutlines(const GfxGlyphOutlines&) = delete;
  GfxGlyphOutlines& operator=(const GfxGlyphOutlines&) = delete;

  // The font's outline of the code, asked of the font the first time (its matrix then set to
  // kGfxOutlineScale); null when the font has none (asked again next time: a font given its program
  // later has one then). Owned here.
  const FntOutline* Get(Fnt* font, int code);

 private:
  void Forget();  // every outline kept goes back to its font

  std::unordered_map<GfxGlyphKey, FntOutline*, GfxGlyphKeyHash> fOutlines;
  std::vector<Fnt*> fFonts;  // each referenced once
};

}  // namespace pdfengine
