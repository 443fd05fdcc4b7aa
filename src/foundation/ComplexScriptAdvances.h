// Shaping a run of complex-script text (right-to-left or joined scripts) for display: the
// glyphs in display order and the width of each display slot, from the font selected in a
// device context.
#pragma once

#include "foundation/DLString.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU::System {

// With the text's font selected in dc at a height of 100 units: when the text needs complex
// processing, its items are shaped in display order. The glyph indices are appended to glyphs,
// the text becomes its display order (right-to-left items reversed, brackets mirrored) and
// widths the advance of each display slot at fontSize. A character without a glyph leaves the
// text and widths as they were and glyphs empty. Text that needs no shaping is left alone.
void GetComplexScriptAdvances(HDC dc, char16_t* text, float fontSize, DLString& glyphs, float* widths, int count);

}  // namespace OXU::System
