// The constant font data generated at build time from Debian's glyph list and the metric files
// of the standard fonts' metric-compatible faces (scripts/font_tables.py writes the definitions).
#pragma once

#include <cstdint>

namespace pdfengine::fonttables {

struct GlyphEntry {
  const char* name;
  uint16_t value;
};

// A built-in one-byte encoding: the glyph name of each code (null when unused), the Unicode
// value of each code and the position of each code's glyph in the encoding's base glyph set.
struct EncodingRecord {
  const char* name;
  const char* names[256];
  uint16_t unicodes[256];
  uint16_t baseIndexes[256];
};

// Glyph names with their Unicode values, sorted by the bytes of the names.
extern const int32_t kGlyphCount;
extern const GlyphEntry kGlyphs[];
// Positions in kGlyphs sorted by value, equal values in name order.
extern const uint16_t kGlyphsByValue[];

// The Latin glyph set of the standard fonts: StandardEncoding by code, then the further Latin
// glyphs in byte order.
extern const int32_t kFullStandardCount;
extern const char* const kFullStandardNames[];
extern const uint16_t kFullStandardUnicodes[];

// Encodings 1 to 9 at indexes 0 to 8.
extern const EncodingRecord kEncodings[9];

// Advance widths of the fourteen standard fonts in name order, in font units, by glyph index of
// the font's glyph set (kFullStandardNames, or the names of SymbolEncoding or
// ZapfDingbatsEncoding).
extern const uint16_t* const kStandardWidths[14];

}  // namespace pdfengine::fonttables
