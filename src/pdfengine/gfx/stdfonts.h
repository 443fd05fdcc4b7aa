// What the engine knows about the fourteen standard PDF fonts without any font program: their
// names and the names that stand for them, their metrics and glyph sets, and the glyph-name
// list that turns glyph names into Unicode values and back.
#pragma once

#include <cstdint>

namespace pdfengine {

struct StdFontRecord {
  const char* name;
  int16_t ascent;
  int16_t descent;
  int16_t bbox[4];        // llx, lly, urx, ury in font units
  const uint16_t* widths;  // font units, by glyph index of the glyph-name table
  const char* const* glyphNames;
  int32_t glyphCount;
  uint32_t flags;          // font-descriptor flag bits
};

constexpr int kStdFontCount = 14;
const StdFontRecord* StdFont_Records();  // the fourteen records in name order

// The record of a font name: one leading "/" skipped, the record names first, then the aliases
// (CourierNew, Arial, TimesNewRoman and their styles), both compared after normalisation.
const StdFontRecord* StdFont_Find(const char* name);
const StdFontRecord* StdFont_FindAlias(const char* name);
// Normalises in place (a buffer of 256 bytes): separators dropped, maker suffixes stripped, a
// style suffix kept at the end unless it is "Regular".
void StdFont_NormalizeName(char* name);
// 0 when the names are equal after normalisation, else -1 or 1 by byte order.
int StdFont_CompareNames(const char* a, const char* b);
// True when the name ends with the suffix and has a character before it; the suffix is removed
// unless an upper-case letter from B to Y stands before it.
bool StdFont_StripSuffix(char* name, const char* suffix);
// The position in the name of the first style suffix ("BoldOblique" ... "Regular", case-blind)
// that ends it with a character before it; -1 when none.
int StdFont_FindStyleSuffix(const char* name);

// Glyph names and Unicode values (0 when not known).
uint16_t GlyphName_ToUnicodeExact(const char* name);
// The exact name, else the part before a "." that is not the first character, else a
// "U" followed by a hexadecimal number.
uint16_t GlyphName_ToUnicode(const char* name);
const char* Unicode_ToGlyphName(uint16_t value);  // null when no glyph carries the value
bool Unicode_HasPrivateUse(const char16_t* units, int32_t n);

// Name indexes over arrays of glyph names (null entries allowed). Sort fills index[i] = i and
// orders it by name (nulls first, equal names by position).
void GlyphNames_Sort(const char* const* names, int32_t* index, int32_t n);
// Up to max positions with the key's name, in sorted order; answers how many were written.
int32_t GlyphNames_Find(const char* const* names, const int32_t* index, int32_t n, const char* key, int32_t* out,
                        int32_t max);
// The first substitute of the name that the names hold (its position), or -1.
int32_t GlyphNames_FindWithAlternates(const char* const* names, const int32_t* index, int32_t n, const char* key);
// The substitutes of a glyph name in the order tried, ending with null; null when it has none.
const char* const* GlyphName_Alternates(const char* name);
// 0 to 6 for ff, fi, fl, ffi, ffl, ft, st; else -1.
int GlyphName_LigatureIndex(const char* name);
const char* GlyphName_Ligature(int index);

}  // namespace pdfengine
