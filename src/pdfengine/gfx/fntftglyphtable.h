// Whether a TrueType face's glyph locations lie inside its glyph data. FreeType opens a face
// whose location table points past the glyph table and draws those glyphs as nothing; such a
// face is not used, so that its text is drawn by a substitute and the reader is told.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace pdfengine {

// True for a face without TrueType outlines, or one whose every glyph with data starts inside
// the glyph table.
bool GlyphLocationsFit(FT_Face face);

}  // namespace pdfengine
