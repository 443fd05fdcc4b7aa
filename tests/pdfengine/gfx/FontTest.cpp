/*
 * Checks encodings, the maps between codes and Unicode built on them, and the font that has
 * metrics but no glyphs. Each test creates its objects with New and gives them back with Release.
 * The maps are used after the test has released their encoding, so they must not depend on the
 * caller's reference. The Windows and Mac tables are compared with Python's codecs, and that test
 * is skipped when Python gives no full answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fnt.h"
#include "pdfengine/gfx/unimap.h"
#include "support/CommandOutput.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using FontTest = testsupport::EngineFixture;

std::vector<uint16_t> Unicodes(int id) {
  CharEnc* encoding = CharEnc::New(id);
  std::vector<uint16_t> values(encoding->GetUnicodes(), encoding->GetUnicodes() + 256);
  encoding->Release();
  return values;
}

// Python's code pages as an independent reference for the Windows and Mac upper halves.
std::vector<int> PythonCodePage(const char* codec) {
  // An undecodable byte prints 0 instead of nothing, so there is one number per code and entry
  // code - 128 stays the right one.
  std::string command = std::string("python3 -c \"import sys\nfor b in range(128, 256):\n  try: print(ord(bytes([b]).decode('") +
                        codec + "')))\n  except UnicodeDecodeError: print(0)\"";
  std::istringstream in(testsupport::CommandOutput(command));
  std::vector<int> values;
  // Reading stops at the first word that is not a number, so without python3 the list comes out
  // short, which the caller detects by its size.
  for (int v; in >> v;) values.push_back(v);
  return values;
}

TEST_F(FontTest, UpperHalvesAgreeWithPythonsCodePages) {
  struct Case {
    int id;
    const char* codec;
    std::vector<int> ownCodes;  // where the PDF encoding differs from the code page
  } cases[] = {
      {CharEnc::kWinAnsi, "cp1252", {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xA0, 0xAD}},
      {CharEnc::kMacRoman, "mac_roman", {0xDB, 0xF0}},
  };
  for (const Case& c : cases) {
    std::vector<int> reference = PythonCodePage(c.codec);
    if (reference.size() != 128) GTEST_SKIP() << "python3 is needed for the code-page reference";
    std::vector<uint16_t> ours = Unicodes(c.id);
    for (int code = 128; code < 256; ++code) {
      bool own = std::find(c.ownCodes.begin(), c.ownCodes.end(), code) != c.ownCodes.end();
      if (own) continue;
      EXPECT_EQ(ours[code], reference[code - 128]) << c.codec << " code " << code;
    }
  }
}

TEST_F(FontTest, CodesToUnicodeAndBack) {
  CharEnc* pdfDoc = CharEnc::New(CharEnc::kPDFDoc);
  UniMap* toUnicode = UniMap::New(pdfDoc);
  pdfDoc->Release();
  const uint8_t text[] = {'A', 0x80, 0xA0, 0x18};
  char16_t units[4];
  int32_t written = 0;
  EXPECT_EQ(toUnicode->Map(text, 4, reinterpret_cast<uint8_t*>(units), sizeof units, &written), 8);
  EXPECT_EQ(written, 8);
  EXPECT_EQ(std::u16string(units, 4), u"A\u2022\u20AC\u02D8");
  // Five bytes hold two whole UTF-16 units, so 4 are written; the result is still the 8 bytes the
  // full text needs.
  EXPECT_EQ(toUnicode->Map(text, 4, reinterpret_cast<uint8_t*>(units), 5, &written), 8);
  EXPECT_EQ(written, 4);
  toUnicode->Release();

  CharEnc* winAnsi = CharEnc::New(CharEnc::kWinAnsi);
  FromUniMap* fromUnicode = FromUniMap::New(winAnsi, 1);
  winAnsi->Release();
  // U+0020, U+2022, U+0000, U+20AC and U+4E2D. The bullet comes back as 127, although 0x95 stands
  // for it too, and U+4E2D, which has no code, becomes a space (32).
  const uint8_t bigEndian[] = {0x00, 0x20, 0x20, 0x22, 0x00, 0x00, 0x20, 0xAC, 0x4E, 0x2D};
  uint8_t codes[5];
  EXPECT_EQ(fromUnicode->Map(bigEndian, sizeof bigEndian, codes, sizeof codes, &written), 5);
  EXPECT_EQ(std::vector<uint8_t>(codes, codes + written), (std::vector<uint8_t>{32, 127, 0, 0x80, 32}));
  fromUnicode->Release();
}

TEST_F(FontTest, StandardSubstitutesFollowFlagsAndName) {
  // Encodings 8 and 9 decide before flags and name do. "Sans" outweighs "Serif" in
  // DejaVuSansSerif, a style in the name counts even when the flags are 0, and narrow has no
  // substitute of its own.
  struct Case {
    const char* name;
    uint32_t flags;
    int encoding;
    const char* substitute;
  } cases[] = {
      {"/Anything-BoldOblique", kFntFixedPitch, 1, "Courier-BoldOblique"},
      {"Whatever", kFntFixedPitch | kFntBold, 8, "Symbol"},
      {"Dingbats", 0, 9, "ZapfDingbats"},
      {"DejaVuSerif-Italic", 0, 1, "Times-Italic"},
      {"DejaVuSansSerif", kFntBold, 1, "Helvetica-Bold"},
      {"Plain", kFntNarrow, 1, "Helvetica"},
  };
  for (const Case& c : cases) {
    FntFixed* font = FntFixed::New(c.name, 0.6, c.flags, c.encoding);
    EXPECT_STREQ(font->GetStdFontName(), c.substitute) << c.name;
    font->Release();
  }
  EXPECT_EQ(Fnt::StyleFromName("Arial-CondensedMedium"), kFntNarrow | kFntBold);
}

TEST_F(FontTest, FixedMetricFontAnswersTheBaseDefaults) {
  FntFixed* font = FntFixed::New("/Helvetica", 0.5);
  EXPECT_STREQ(font->GetName(), "Helvetica");
  EXPECT_TRUE(font->HasWidths());
  EXPECT_EQ(font->GetCIDWidth(65), 0.5);
  double w1y = 0, vx = 0, vy = 0;
  font->GetVerticalMetrics(65, &w1y, &vx, &vy);
  EXPECT_EQ(w1y, 1.0);
  // Half the advance width of 0.5.
  EXPECT_EQ(vx, 0.25);
  EXPECT_EQ(vy, 0.86);
  EXPECT_EQ(font->GetEncoding()->GetId(), 1);
  EXPECT_EQ(font->SetFlags(kFntItalic, 1), kFntItalic);
  // Only italic was switched on here, so one matching bit is enough for a query of several.
  EXPECT_TRUE(font->HasFlags(kFntItalic | kFntBold));
  EXPECT_EQ(font->SetFlags(kFntItalic, 0), ~uint32_t{kFntItalic});
  EXPECT_FALSE(font->HasFlags(kFntItalic));
  EXPECT_EQ(font->GetFontMatrix()[0], 0.001);
  EXPECT_EQ(font->RenderGlyph(65, 8), nullptr);
  EXPECT_EQ(gco_Cast<Fnt>(font), font);
  rt_ErrorValues error;
  // This font has no Clone of its own: the call raises an engine error, which rt_Protect catches
  // and reports by returning false.
  EXPECT_FALSE(rt_Protect(error, [font] { font->Clone(); }));
  EXPECT_STREQ(error.name, "AbstractMethod");
  font->Release();
}

}  // namespace
}  // namespace pdfengine
