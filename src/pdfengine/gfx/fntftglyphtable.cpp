/*
 * Compares where each glyph's data starts, as the location table says, with the length of the
 * glyph table. A face that lacks these tables or its head table has nothing to compare and passes;
 * a location table that cannot be read fails.
 */
#include "pdfengine/gfx/fntftglyphtable.h"

#include <cstdint>
#include <vector>

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

namespace pdfengine {

bool GlyphLocationsFit(FT_Face face) {
  if (!FT_IS_SFNT(face)) return true;
  FT_ULong glyphLength = 0;
  FT_ULong locationLength = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyphLength) != 0 ||
      FT_Load_Sfnt_Table(face, TTAG_loca, 0, nullptr, &locationLength) != 0) {
    return true;  // outlines of another kind (CFF), or none
  }
  const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
  if (head == nullptr) return true;
  const bool longOffsets = head->Index_To_Loc_Format != 0;
  const FT_ULong entrySize = longOffsets ? 4 : 2;
  std::vector<FT_Byte> locations(locationLength);
  if (locationLength > 0 && FT_Load_Sfnt_Table(face, TTAG_loca, 0, locations.data(), &locationLength) != 0) {
    return false;
  }
  auto offset = [&](FT_ULong index) -> uint64_t {
    const FT_Byte* at = locations.data() + index * entrySize;
    if (longOffsets) return uint64_t{at[0]} << 24 | uint64_t{at[1]} << 16 | uint64_t{at[2]} << 8 | at[3];
    // Short entries hold half the offset: the bytes 01 00 give 256, which stands for offset 512.
    return (uint64_t{at[0]} << 8 | at[1]) * 2;
  };
  // A table shorter than the glyph count says ends the glyphs it has (FreeType reads it so).
  const FT_ULong entries = locationLength / entrySize;
  // Each glyph needs its own entry and the next one, so 5 entries describe 4 glyphs and
  // offset(glyph + 1) stays inside the table.
  const FT_ULong glyphs = entries > 0 ? entries - 1 : 0;
  for (FT_ULong glyph = 0; glyph < glyphs && glyph < static_cast<FT_ULong>(face->num_glyphs); ++glyph) {
    const uint64_t start = offset(glyph);
    if (offset(glyph + 1) > start && start >= glyphLength) return false;
  }
  return true;
}

}  // namespace pdfengine
