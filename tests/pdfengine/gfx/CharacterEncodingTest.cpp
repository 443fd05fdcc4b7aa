/*
 * These tests pin the glyph-name side of the engine: encodings that turn a byte code into a glyph
 * name and a Unicode value, maps between two encodings, and maps from codes to the glyph numbers
 * of a font program. Most of them fill a 256-entry array of names indexed by code, hand it to a
 * factory, and compare what comes back for a few codes. Where a name is missing from the target,
 * the expectations show substitutes, split ligatures or the space standing in. Failed
 * preconditions are caught as assertion text through FatalOf, and objects from New are released by
 * the test that made them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charencmap.h"
#include "pdfengine/gfx/charglyphmap.h"
#include "pdfengine/gfx/stdfonts.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using CharacterEncodingTest = testsupport::EngineFixture;

TEST_F(CharacterEncodingTest, EncodingNamesGiveIds) {
  struct Case {
    const char* name;
    int id;
  } cases[] = {
      {"identity-h", 0},     {"Identity-V", 0},        {"SymbolEncoding", 8},        {"SymbolWhatever", 8},
      {"AdobeStandardEncoding", 1}, {"winansiencoding", 3}, {"ZapfDingbatsEncoding", 9}, {"MacExpertEncoding", 7},
      {"Latin2Encoding", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CharEnc::IdFromName(c.name), c.id) << c.name;
  EXPECT_STREQ(CharEnc::NameFromId(5), "PDFDocEncoding");
  // Id 9 is the highest one named above, and 10 already falls outside the encoding table, so New
  // stops with the assertion instead of returning null.
  EXPECT_EQ(FatalOf([] { CharEnc::New(10); }), "assert: encoding > 0 && encoding < numberof(gCharacterEncodings)");
}

TEST_F(CharacterEncodingTest, BuiltInEncodingsNameTheirCodes) {
  struct Case {
    int id;
    int code;
    const char* name;  // null: unused
    uint16_t unicode;
  } cases[] = {
      {CharEnc::kStandard, 0, ".notdef", 0},        {CharEnc::kStandard, 0xAE, "fi", 0xFB01},
      {CharEnc::kStandard, 0x27, "quoteright", 0x2019}, {CharEnc::kWinAnsi, 0x80, "Euro", 0x20AC},
      {CharEnc::kWinAnsi, 0x27, "quotesingle", 0x27}, {CharEnc::kWinAnsi, 5, "bullet", 0},
      {CharEnc::kWinAnsi, 0x81, "bullet", 0x2022},  {CharEnc::kWinAnsiMS, 0x81, nullptr, 0},
      {CharEnc::kPDFDoc, 0x0A, nullptr, 0x0A},      {CharEnc::kPDFDoc, 0xA0, "Euro", 0x20AC},
      {CharEnc::kMacRoman, 0xDB, "currency", 0xA4}, {CharEnc::kSymbol, 0x61, "alpha", 0x03B1},
      {CharEnc::kZapfDingbats, 0x21, "a1", 0x2701},
  };
  for (const Case& c : cases) {
    CharEnc* encoding = CharEnc::New(c.id);
    const char* name = encoding->GetNames()[c.code];
    // A null name and ".notdef" are different answers: Standard gives the string for code 0, while
    // WinAnsiMS gives null for 0x81.
    if (c.name) {
      EXPECT_STREQ(name, c.name) << c.id << " code " << c.code;
    } else {
      EXPECT_EQ(name, nullptr) << c.id << " code " << c.code;
    }
    EXPECT_EQ(encoding->GetUnicodes()[c.code], c.unicode) << c.id << " code " << c.code;
    encoding->Release();
  }
}

TEST_F(CharacterEncodingTest, DifferencesTakeBaseGlyphsOrTheGlyphList) {
  CharEnc* standard = CharEnc::New(CharEnc::kStandard);
  EXPECT_EQ(standard->FindCode("bullet"), 0xB7);
  EXPECT_EQ(standard->SetName(200, "bullet"), 0x2022);
  // The glyph index is the code where the base encoding already holds that glyph: bullet sits at
  // 0xB7, so code 200 points there.
  EXPECT_EQ(standard->GetGlyphIndexes()[200], 0xB7);
  EXPECT_EQ(standard->FindCode("bullet"), 0xB7);  // the smallest code
  int32_t codes[4];
  EXPECT_EQ(standard->FindCodes("bullet", codes, 4), 2);
  EXPECT_EQ(standard->SetName(201, "eacute"), 0xE9);  // further Latin glyph of the base set
  // An index above 255 marks a glyph that the base font set has but that no base code reaches.
  EXPECT_GT(standard->GetGlyphIndexes()[201], 255);
  EXPECT_EQ(standard->GetUnmappedCount(), 0);
  EXPECT_EQ(standard->SetName(202, "uni4E2D"), 0xFFFF);  // absent from every table
  // An unknown name falls back to index 32, the space, and is counted as unmapped; its Unicode
  // value is 0xFFFF.
  EXPECT_EQ(standard->GetGlyphIndexes()[202], 32);
  EXPECT_EQ(standard->GetUnmappedCount(), 1);
  EXPECT_EQ(standard->SetName(203, "Lcommaaccent"), 0x013B);
  EXPECT_EQ(standard->SetName(204, "afii10017"), 0x0410);  // the glyph list, not the base set
  EXPECT_EQ(standard->GetGlyphIndexes()[204], 32);
  EXPECT_TRUE(standard->IsCustom());
  // 256 is the first code past the table, so the upper bound is exclusive.
  EXPECT_EQ(FatalOf([standard] { standard->SetName(256, "A"); }), "assert: charNum >= 0 && charNum < 256");
  standard->Release();
}

TEST_F(CharacterEncodingTest, CodeNamesAreReadAsHexadecimalOrDecimal) {
  struct Case {
    const char* format;
    int first;
    int last;
    int base;
  } cases[] = {{"g%02X", 0x41, 0x5A, 16}, {"c%d", 65, 90, 10}};
  for (const Case& c : cases) {
    // The names array keeps pointers into these strings, so the vector gets its full size first;
    // growing it later could move the strings and leave the pointers dangling.
    std::vector<std::string> texts(256);
    const char* names[256] = {};
    for (int value = c.first; value <= c.last; ++value) {
      char name[16];
      std::snprintf(name, sizeof name, c.format, value);
      texts[value] = name;
      names[value] = texts[value].c_str();
    }
    // Names such as "g41" and "c65" say nothing but a code, so the encoding has to read them as
    // numbers: 0x41 and 65 both become "A".
    CharEnc* encoding = CharEnc::NewFromNames(names);
    EXPECT_STREQ(encoding->GetNames()[c.first], "A") << c.format;
    EXPECT_STREQ(encoding->GetNames()[c.last], "Z") << c.format;
    EXPECT_EQ(encoding->GetUnicodes()[c.first], 'A') << c.format;
    EXPECT_EQ(encoding->GetNameCount(), c.last - c.first + 1);
    encoding->Release();
  }
  uint16_t value = 0;
  EXPECT_EQ(GlyphName_ParseHexCode("g3F", &value), 1);
  EXPECT_EQ(value, 0x3F);
  EXPECT_EQ(GlyphName_ParseHexCode("/uni20AC", &value), 1);
  EXPECT_EQ(value, 0x20AC);
  // The digits of "G12" are valid in both bases, and the parser answers -1, apart from 1 for an
  // accepted code and 0 for an ordinary name.
  EXPECT_EQ(GlyphName_ParseHexCode("G12", &value), -1);
  EXPECT_EQ(GlyphName_ParseHexCode("space", &value), 0);
  EXPECT_TRUE(GlyphName_ParseDecimalCode("cid065", &value) == false);  // three letters
  // The leading zero does not make the number octal: "G065" is 65.
  EXPECT_TRUE(GlyphName_ParseDecimalCode("G065", &value));
  EXPECT_EQ(value, 65);
}

TEST_F(CharacterEncodingTest, EncodingMapsTranslateByGlyphName) {
  const char* names[256] = {};
  names['a'] = "fi";
  names['b'] = "quotedblleft";  // WinAnsi has it
  names['c'] = "A";
  names['d'] = "copyrightsans";  // a substitute: copyright
  CharEnc* winAnsi = CharEnc::New(CharEnc::kWinAnsi);
  CharEncMap* map = CharEncMap::NewFromNames(names, winAnsi);
  ASSERT_NE(map, nullptr);
  const uint8_t text[] = {'a', 'b', 'c', 'd', 'e'};
  uint8_t out[16];
  int32_t written = 0;
  // Five codes give six bytes: "fi" is spelled as two letters, then come 0x93, "A", 0xA9 and a
  // space for the unnamed 'e'.
  EXPECT_EQ(map->Map(text, 5, out, sizeof out, &written), 6);
  // The literal is split after \x93 because the following A is a hexadecimal digit and would
  // otherwise join the escape.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), written), "fi\x93" "A\xA9 ");
  EXPECT_EQ(out[6], 0);
  // The return value is the full length needed, 6, even when the buffer takes only 3 bytes;
  // written tells how many were stored.
  EXPECT_EQ(map->Map(text, 5, out, 3, &written), 6);  // what fits, no terminator
  EXPECT_EQ(written, 3);
  map->Release();

  const char* nothing[256] = {};
  // An array without a single name gives no map, so callers have to expect null.
  EXPECT_EQ(CharEncMap::NewFromNames(nothing, winAnsi), nullptr);
  winAnsi->Release();

  CharEnc* symbol = CharEnc::New(CharEnc::kSymbol);
  EXPECT_EQ(CharEnc::BestForNames(symbol->GetNames()), CharEnc::kSymbol);
  symbol->Release();
}

TEST_F(CharacterEncodingTest, CodesFindTheGlyphsOfAFontProgram) {
  // A glyph's number is its position here: space is 1, A is 2, f is 3, i is 4 and quotesingle is
  // 5.
  const char* glyphs[] = {".notdef", "space", "A", "f", "i", "quotesingle"};
  CharGlyphMap* map = CharGlyphMap::New(6, glyphs);
  ASSERT_NE(map, nullptr);
  const char* names[256] = {};
  names['A'] = "A";
  names['B'] = "fi";          // a ligature the font lacks: its letters
  names['C'] = "quoteright";  // a substitute
  names['D'] = "nosuchglyph"; // the space glyph
  names['f'] = "f";
  names['i'] = "i";
  map->SetCodeNames(names);
  const uint8_t text[] = {'A', 'B', 'C', 'D', 0};
  uint16_t out[8];
  int32_t written = 0;
  // Lengths are in bytes, two for each glyph number. The five codes give 2, then 3 and 4 for the
  // split ligature, 5, 1, and 1 for the unnamed code 0: six glyphs, 12 bytes.
  EXPECT_EQ(map->Map(text, 5, reinterpret_cast<uint8_t*>(out), sizeof out, &written), 12);
  EXPECT_EQ(std::vector<uint16_t>(out, out + written / 2), (std::vector<uint16_t>{2, 3, 4, 5, 1, 1}));
  EXPECT_EQ(FatalOf([map] { map->SetGlyphName(6, "x"); }), "assert: index < self->NGlyphs");
  map->Release();
  EXPECT_EQ(CharGlyphMap::New(-1), nullptr);  // a count from a font program never stops the process
  EXPECT_EQ(CharGlyphMap::New(CharGlyphMap::kMaxGlyphs + 1), nullptr);
}

TEST_F(CharacterEncodingTest, StandardFontEncodingsCarryWidths) {
  StdFontEnc* helvetica = StdFontEnc::New("Arial,Bold");
  ASSERT_NE(helvetica, nullptr);
  EXPECT_STREQ(helvetica->GetFontName(), "Helvetica-Bold");
  EXPECT_EQ(helvetica->GetFontFlags(), 0x40020u);
  EXPECT_EQ(helvetica->GetWidths()['A'], 722);
  helvetica->Release();
  const char* names[256] = {};
  names[0x41] = "eacute";
  StdFontEnc* times = StdFontEnc::New("Times-Roman", names);
  // The width follows the new name and not the code: eacute is 444 wide in Times-Roman, while the
  // A it replaces is 722. The id still reports the base encoding.
  EXPECT_EQ(times->GetWidths()[0x41], 444);
  EXPECT_EQ(times->GetId(), CharEnc::kStandard);
  times->Release();
  StdFontEnc* symbol = StdFontEnc::New("Symbol");
  EXPECT_EQ(symbol->GetId(), CharEnc::kSymbol);
  symbol->Release();
  EXPECT_EQ(StdFontEnc::New("Garamond"), nullptr);
}

}  // namespace
}  // namespace pdfengine
