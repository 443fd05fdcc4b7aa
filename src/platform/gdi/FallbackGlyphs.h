// Characters a run's font has no glyph for, drawn from an installed face that has them
// (fontconfig's choice near the font's family), in the cells the run gives those characters:
// the run's advances stay, only the source of the glyphs changes. A piece of such characters,
// with the spaces between them, is shaped as a whole, so that a joining script joins and a
// right-to-left one reads from the right.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/TextRun.h"

namespace oxu::gdi {

// A glyph placed from the pen position at its piece's first unit: `along` the baseline and
// `up` from it, in device pixels.
struct FallbackGlyph {
  unsigned glyph = 0;
  double along = 0;
  double up = 0;
};

struct FallbackPiece {
  FallbackPiece(size_t firstUnit, size_t unitCount, FontInstance pieceFont)
      : first(firstUnit), count(unitCount), font(pieceFont) {}
  size_t first;  // the piece's units in the run
  size_t count;
  FontInstance font;  // the fallback face at the run's size, fitted to the piece's cells
  std::vector<FallbackGlyph> glyphs;
};

// The pieces of a run laid out from the characters `text` (one unit a glyph of `font`) whose
// glyphs the font lacks and another face has, in the order of the run.
std::vector<FallbackPiece> FindFallbackPieces(const FontInstance& font, const TextRun& run, const char16_t* text);

}  // namespace oxu::gdi
