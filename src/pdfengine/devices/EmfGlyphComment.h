// The comment record that puts a PDF font's own glyphs beside the text record after it: the
// text keeps its letters (for search, selection and redaction) and is drawn with the outlines of
// the display-list font the comment names. The metafile sink writes it; the metafile player reads it.
//
// An EMR_GDICOMMENT whose data is, field by field in little-endian order:
//   u32 kGlyphCommentTag
//   f32 em              the text's em in the metafile's logical units (the font record's height
//                       rounded it to a whole unit)
//   u16 n, n UTF-16 units  the font's name, without the display-list prefix; 0 to 3 zero bytes
//                       after it pad the name to four bytes
//   u32 count           glyphs given here: those of the font's characters the metafile uses for
//                       the first time
//   count times:
//     u16 character, u16 0
//     f32 advance       em units
//     u32 points
//     points times f32 x, f32 y   em units, y upward, from the glyph's origin
//     points times u8 type        kGlyphMove, kGlyphLine or kGlyphCurve, ored with kGlyphClose
//                                 on a figure's last point; 0 to 3 zero bytes pad them to four
//
// A curve is three points: two control points and its end.
#pragma once

#include <cstdint>

namespace pdfengine::glyphcomment {

constexpr uint32_t kCommentRecord = 70;       // EMR_GDICOMMENT
constexpr uint32_t kGlyphCommentTag = 0x4C47584F;  // "OXGL"
constexpr uint8_t kGlyphClose = 0x01, kGlyphLine = 0x02, kGlyphCurve = 0x04, kGlyphMove = 0x06;
// No glyph of a font program comes near this many points, nor further from its origin than this
// many ems; a comment claiming more is damaged.
constexpr uint32_t kMaxGlyphPoints = 16384;
constexpr float kMaxGlyphReach = 64;
constexpr uint32_t kMaxNameUnits = 64;

}  // namespace pdfengine::glyphcomment
