// Anti-aliased text coverage glyph by glyph: each glyph's outline is filled once per face, size
// and quarter-pixel position and kept, so that the letters of a page, and the page drawn again,
// cost copies of coverage already filled. A run's coverage is the sum of its glyphs', each
// placed at its position rounded to the nearest quarter pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/Coverage.h"
#include "platform/gdi/Font.h"

namespace oxu::gdi {

// Whether the font's glyphs are covered one at a time: upright text of a size whose glyphs are
// small enough to keep. Other text fills its run's outline as one.
bool CoversGlyphByGlyph(const FontInstance& font);

// The coverage of the glyphs within `within`, each glyph's coverage added to what the run
// already covers there (up to full).
CoverageMask GlyphRunCoverage(const std::vector<PlacedGlyph>& glyphs, const RECT& within);

// The most bytes of glyph coverage kept for the process (beyond it, the kept coverage starts
// again); 0 fills every glyph afresh. Answers the bound before.
size_t SetGlyphCoverageBudget(size_t bytes);

}  // namespace oxu::gdi
