/*
 * Checks the lookups behind the standard fonts: font names to records, glyph names to Unicode and
 * back, and glyph names to their places in an encoding. The name tests run tables of cases through
 * the engine's functions, and the record test reads fields of what StdFont_Find returns. A failed
 * lookup shows as null, 0 or -1 depending on the function, so a caller has to test for the right
 * one. Position 0 is a valid hit in the index searches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/gfx/stdfonts.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using StandardFontTest = testsupport::EngineFixture;

// Normalizing rewrites the name in place, hence the writable copy. Copying one byte less than the
// buffer holds keeps the final zero from the initializer, so a longer name is cut but still
// terminated.
std::string Normalized(const char* name) {
  char buffer[256] = {};
  std::strncpy(buffer, name, sizeof buffer - 1);
  StdFont_NormalizeName(buffer);
  return buffer;
}

TEST_F(StandardFontTest, NamesResolveToTheStandardFonts) {
  struct Case {
    const char* name;
    const char* normalized;
    const char* font;  // null: no standard font
  } cases[] = {
      {"ArialMT", "Arial", "Helvetica"},
      {"/ArialMT", "/Arial", "Helvetica"},
      {"Arial-BoldMT", "ArialBold", "Helvetica-Bold"},
      {"Arial,Regular", "Arial", "Helvetica"},
      {"Arial,BoldItalic", "ArialBoldItalic", "Helvetica-BoldOblique"},
      {"Arial-BoldItalicMT", "ArialBoldItalic", "Helvetica-BoldOblique"},
      {"CourierNewPSMT", "CourierNew", "Courier"},
      {"TimesNewRomanPSMT", "TimesNewRoman", "Times-Roman"},
      {"TimesNewRomanPS-BoldItalicMT", "TimesNewRomanBoldItalic", "Times-BoldItalic"},
      {"Times-Roman", "TimesRoman", "Times-Roman"},
      {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats"},
      {"Bold", "Bold", nullptr},       // a style word alone keeps it
      {"ABCMT", "ABCMT", nullptr},     // "C" protects the suffix
      {"ABZMT", "ABZ", nullptr},       // "Z" does not
      {"ABAMT", "ABA", nullptr},
      {"Garamond", "Garamond", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Normalized(c.name), c.normalized) << c.name;
    // The lookup gets the raw name, not the normalized one, so it must cope with prefixes and
    // styles itself: "/ArialMT" finds Helvetica although its normalized form keeps the slash.
    const StdFontRecord* record = StdFont_Find(c.name);
    if (c.font) {
      ASSERT_NE(record, nullptr) << c.name;
      EXPECT_STREQ(record->name, c.font) << c.name;
    } else {
      EXPECT_EQ(record, nullptr) << c.name;
    }
  }
  EXPECT_EQ(StdFont_CompareNames("Arial-Bold", "ArialBold"), 0);
  // The result is compared with exactly -1, not just any negative number.
  EXPECT_EQ(StdFont_CompareNames("Arial", "Courier"), -1);
}

TEST_F(StandardFontTest, RecordsCarryMetricsAndWidths) {
  const StdFontRecord* helvetica = StdFont_Find("Helvetica");
  ASSERT_NE(helvetica, nullptr);
  EXPECT_EQ(helvetica->ascent, 718);
  EXPECT_EQ(helvetica->bbox[2], 1000);
  EXPECT_EQ(helvetica->glyphCount, 422);
  // Widths are indexed by character code, not by glyph number.
  EXPECT_EQ(helvetica->widths['A'], 667);
  EXPECT_EQ(helvetica->widths[1], 0);  // an unused code of StandardEncoding
  EXPECT_EQ(StdFont_Find("Courier")->widths['i'], 600);
  const StdFontRecord* symbol = StdFont_Find("Symbol");
  EXPECT_EQ(symbol->glyphCount, 256);
  // Symbol and ZapfDingbats have encodings of their own: the code of 'a' is "alpha" in Symbol.
  EXPECT_STREQ(symbol->glyphNames[0x61], "alpha");
  EXPECT_STREQ(StdFont_Find("ZapfDingbats")->glyphNames[0x21], "a1");
}

// A suffix after a dot is dropped, and "U" or "U0x" introduces a hexadecimal code, but the "uni"
// form is not read and gives 0, the same value as an unknown name.
TEST_F(StandardFontTest, GlyphNamesGiveUnicode) {
  struct Case {
    const char* name;
    uint16_t value;
  } cases[] = {
      {"A", 0x41},          {"a", 0x61},           {"A.swash", 0x41},   {".notdef", 0},
      {"U20AC", 0x20AC},    {"U0x20AC", 0x20AC},   {"uni20AC", 0},      {"Euro", 0x20AC},
      {"controlSTX", 0x01}, {"nbspace", 0xA0},     {"Omega", 0x2126},   {"apple", 0xF8FF},
      {"a1", 0x2701},       {"a191", 0x27BE},      {"Asmall", 0xF761},  {"copyrightserif", 0x24B8},
      {"nosuchglyph", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GlyphName_ToUnicode(c.name), c.value) << c.name;
  // The exact lookup keeps the suffix, so the name is unknown to it.
  EXPECT_EQ(GlyphName_ToUnicodeExact("A.swash"), 0);
  EXPECT_STREQ(Unicode_ToGlyphName(0x41), "A");
  EXPECT_EQ(GlyphName_ToUnicode(Unicode_ToGlyphName(0x20AC)), 0x20AC);
  EXPECT_EQ(Unicode_ToGlyphName(0x4E2D), nullptr);
  // 0xF761, the value of "Asmall" above, lies in the private use area. With a length of 1 only the
  // letter before it is examined.
  const char16_t privateUse[] = {u'a', 0xF761};
  EXPECT_TRUE(Unicode_HasPrivateUse(privateUse, 2));
  EXPECT_FALSE(Unicode_HasPrivateUse(privateUse, 1));
}

TEST_F(StandardFontTest, NameIndexesFindCodesAndSubstitutes) {
  const char* names[6] = {"minus", nullptr, "b", "a", "b", nullptr};
  int32_t index[6];
  GlyphNames_Sort(names, index, 6);
  // The index lists positions in name order and leaves the names where they are: nulls first (1,
  // 5), then "a" (3), both "b" in their original order (2, 4) and "minus" (0). The searches below
  // need this index.
  EXPECT_EQ(std::vector<int32_t>(index, index + 6), (std::vector<int32_t>{1, 5, 3, 2, 4, 0}));
  int32_t found[4];
  EXPECT_EQ(GlyphNames_Find(names, index, 6, "b", found, 4), 2);
  EXPECT_EQ(found[0], 2);
  EXPECT_EQ(found[1], 4);
  // Two entries are null, but the limit of 1 stops both the count and the writing after the first.
  EXPECT_EQ(GlyphNames_Find(names, index, 6, nullptr, found, 1), 1);
  EXPECT_EQ(found[0], 1);
  EXPECT_EQ(GlyphNames_Find(names, index, 6, "c", found, 4), 0);
  EXPECT_EQ(GlyphNames_FindWithAlternates(names, index, 6, "hyphen"), 0);  // hyphen: minus
  EXPECT_EQ(GlyphNames_FindWithAlternates(names, index, 6, "emdash"), 0);
  // "a" is itself at position 3, yet the answer is -1: this search reports substitutes, not the
  // name asked for.
  EXPECT_EQ(GlyphNames_FindWithAlternates(names, index, 6, "a"), -1);
  // The numbers match the offsets of Unicode's Latin ligatures from U+FB00: fi is U+FB01 and st is
  // U+FB06.
  EXPECT_EQ(GlyphName_LigatureIndex("fi"), 1);
  EXPECT_EQ(GlyphName_LigatureIndex("st"), 6);
  EXPECT_EQ(GlyphName_LigatureIndex("fj"), -1);
  EXPECT_EQ(GlyphName_LigatureIndex("ae"), -1);
}

}  // namespace
}  // namespace pdfengine
