// Text laid out in one font: a glyph and an advance per UTF-16 unit (the second unit of a
// surrogate pair has no glyph and no advance), and drawing such a run.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"

namespace oxu::gdi {

constexpr unsigned kNoGlyph = 0xFFFFFFFFu;

struct TextRun {
  std::vector<unsigned> glyphs;
  // Device pixels, in fractions where the advances given in logical units map to them so.
  std::vector<double> advances;
  double Width() const;
};

// The font selected into a context as realised on its device, if it has one.
std::optional<FontInstance> CurrentFont(const DeviceContext& dc);

// `glyphIndexes`: the units are glyph indexes already. `extra`: device pixels added to every
// advance.
TextRun LayOutText(const FontInstance& font, const char16_t* text, int count, bool glyphIndexes, int extra);

// Draws (or adds to the open path) a run whose reference point is `origin` in device space,
// aligned by the TA_ flags. ETO_OPAQUE fills `box` with the background colour; ETO_CLIPPED keeps
// the glyphs inside it. `text`: the characters the run was laid out from, whose glyphs the font
// lacks are drawn from a face that has them, in their cells; null for a run of glyph indexes.
// Answers the device point after the run.
DPoint DrawTextRun(DeviceContext& dc, const FontInstance& font, const TextRun& run, const char16_t* text,
                   DPoint origin, UINT align, UINT options, const RECT* box);

}  // namespace oxu::gdi
