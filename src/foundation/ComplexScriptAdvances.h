// Shaping a line of complex-script text (right-to-left, joining scripts) in the font selected
// into a device context: the glyphs to draw, the characters reordered for display and their
// widths at a font size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace OXU::System {

// The font selected in dc must be 100 units high; widths come out at fontSize. Text that needs
// no complex-script processing (or fewer than two characters) is left alone. Otherwise, when
// every character has a glyph, the glyphs are appended to `glyphs`, `text` is rewritten in
// display order (right-to-left items reversed, brackets mirrored) and `widths` holds each
// reordered character's width; when a glyph is missing, `glyphs` is emptied and text and widths
// stay as they were.
void GetComplexScriptAdvances(HDC dc, char16_t* text, float fontSize, std::vector<uint16_t>& glyphs, float* widths,
                              int count);

}  // namespace OXU::System
