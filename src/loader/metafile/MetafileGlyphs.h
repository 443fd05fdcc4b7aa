// The comment that gives the next text record the glyphs of a PDF font (written by the PDF
// engine's metafile sink, laid out in pdfengine/devices/EmfGlyphComment.h), read and checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OXU::emf {

struct CommentGlyph {
  char16_t character = 0;
  float advance = 0;            // em units
  std::vector<float> points;    // x, y pairs in em units, y upward
  std::vector<uint8_t> types;   // path point types: move-to, line-to, Bezier-to, ored with close
};

struct GlyphComment {
  std::u16string font;  // the display-list font's name without its prefix
  float em = 0;         // logical units
  std::vector<CommentGlyph> glyphs;
};

enum class GlyphCommentRead { kOther, kRead, kDamaged };

// An EMR_GDICOMMENT record (its bytes from the type on): kOther for comments of other kinds;
// kDamaged when it is one but does not hold what it claims (counts, a name, finite coordinates,
// figures that begin with a move and curves of three points).
GlyphCommentRead ReadGlyphComment(const uint8_t* record, uint32_t size, GlyphComment& out);

}  // namespace OXU::emf
