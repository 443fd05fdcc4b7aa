/*
 * Follows text through the Uniscribe calls in the order a caller makes them: ScriptItemize splits
 * it into items, ScriptShape turns an item into glyphs and clusters, and ScriptPlace gives their
 * advances. The item's analysis and one SCRIPT_CACHE are carried from shaping to placing. Arabic
 * results are compared with hb-shape on the same font file, Latin widths with GDI's text extents.
 * Tests that depend on tools or fonts skip themselves where these do not fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/uniscribe/Uniscribe.h"
#include "support/CommandOutput.h"
#include "support/FontContext.h"

namespace {

using testsupport::CommandOutput;
using testsupport::FontContext;

// The environment variable wins over the folder compiled in.
std::string Fixtures() { return std::getenv("OXU_FIXTURES") ? std::getenv("OXU_FIXTURES") : OXU_FIXTURES; }

// S_FALSE is also a success code, so the answers are compared exactly. Digits count as complex
// only when SIC_ASCIIDIGIT asks for it.
TEST(ScriptIsComplex, RightToLeftAndShapedScriptsAreComplex) {
  struct Case {
    std::u16string text;
    DWORD flags;
    HRESULT expected;
  } cases[] = {{u"Hello, world", SIC_COMPLEX, S_FALSE},
               {u"Grüße 中文", SIC_COMPLEX, S_FALSE},
               {u"abc \u05E9\u05DC\u05D5\u05DD", SIC_COMPLEX, S_OK},
               {u"\u0915\u093F", SIC_COMPLEX, S_OK},
               {u"page 12", SIC_COMPLEX, S_FALSE},
               {u"page 12", SIC_COMPLEX | SIC_ASCIIDIGIT, S_OK}};
  for (const Case& c : cases)
    EXPECT_EQ(ScriptIsComplex(c.text.data(), static_cast<int>(c.text.size()), c.flags), c.expected);
}

TEST(ScriptItemize, ItemsFollowScriptAndLevelAndEndWithAClosingItem) {
  std::u16string text = u"abc \u05E9\u05DC\u05D5\u05DD def";
  int n = static_cast<int>(text.size());
  SCRIPT_ITEM items[8];
  int count = 0;
  // Three items need four places, because the closing item takes one as well; a maximum of 3 is
  // therefore too small.
  EXPECT_EQ(ScriptItemize(text.data(), n, 3, nullptr, nullptr, items, &count), E_OUTOFMEMORY);
  ASSERT_EQ(ScriptItemize(text.data(), n, 4, nullptr, nullptr, items, &count), S_OK);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(items[0].iCharPos, 0);
  // The Hebrew word starts at 4, after "abc ", and the space behind it at 8 already belongs to the
  // last item. The closing item stands at the text's length, 12, so each item's length is the next
  // position minus its own.
  EXPECT_EQ(items[1].iCharPos, 4);
  EXPECT_EQ(items[2].iCharPos, 8);
  EXPECT_EQ(items[3].iCharPos, n);
  EXPECT_FALSE(items[0].a.fRTL);
  EXPECT_TRUE(items[1].a.fRTL);
  EXPECT_EQ(items[1].a.s.uBidiLevel, 1);
  EXPECT_NE(items[0].a.eScript, items[1].a.eScript);
  EXPECT_EQ(items[0].a.eScript, items[2].a.eScript);
  // There must be room for at least one item and the closing one, so a maximum of 1 is an invalid
  // argument rather than a lack of space.
  EXPECT_EQ(ScriptItemize(text.data(), n, 1, nullptr, nullptr, items, &count), E_INVALIDARG);
}

TEST(ScriptLayout, OrdersRunsForDisplay) {
  BYTE levels[] = {0, 1, 1, 2, 0};
  int visual[5], logical[5];
  ASSERT_EQ(ScriptLayout(5, levels, visual, logical), S_OK);
  // visual[i] is the display place of run i. Runs 1 to 3 have level 1 or higher and are reversed
  // as a group, so they land at 3, 2 and 1; the level 0 runs stay. logical is the inverse mapping.
  int expectedVisual[] = {0, 3, 2, 1, 4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(visual[i], expectedVisual[i]);
    EXPECT_EQ(logical[visual[i]], i);
  }
}

struct ReferenceGlyph {
  int glyph;
  int cluster;
  int advance;  // font units
};

// hb-shape's "[gid=cluster+advance|...]" output.
std::vector<ReferenceGlyph> ParseHbShape(const std::string& out) {
  std::vector<ReferenceGlyph> glyphs;
  // The optional @x,y offset is matched but not kept: "5=3@10,-2+700" gives glyph 5, cluster 3,
  // advance 700.
  std::regex item(R"((\d+)=(\d+)(?:@-?\d+,-?\d+)?\+(-?\d+))");
  for (std::sregex_iterator it(out.begin(), out.end(), item), end; it != end; ++it)
    glyphs.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])});
  return glyphs;
}

TEST(ScriptShape, ArabicShapesRightToLeftAsHarfBuzzToolsSay) {
  // Both sides must use the same font file, so fontconfig is asked for the path that hb-shape then
  // reads.
  std::string font = CommandOutput("fc-match -f '%{file}' 'DejaVu Sans'");
  std::string reference = CommandOutput("hb-shape --no-glyph-names '" + font + "' --text-file=" + Fixtures() +
                                     "/platform/uniscribe/arabic-salam.txt 2>/dev/null");
  std::vector<ReferenceGlyph> expected = ParseHbShape(reference);
  if (expected.empty()) GTEST_SKIP() << "hb-shape is not installed";
  std::string upemText = CommandOutput("/usr/bin/python3 -c \"from fontTools.ttLib import TTFont; print(TTFont('" + font +
                                    "')['head'].unitsPerEm)\" 2>/dev/null");
  // Without Python or fontTools the scale falls back to 2048 units per em.
  int upem = upemText.empty() ? 2048 : std::stoi(upemText);

  // A negative height sets the em size, so one em is 100 pixels.
  FontContext context(u"DejaVu Sans", -100);
  std::u16string text = u"\u0633\u0644\u0627\u0645";
  SCRIPT_ITEM items[4];
  int count = 0;
  ASSERT_EQ(ScriptItemize(text.data(), 4, 3, nullptr, nullptr, items, &count), S_OK);
  ASSERT_EQ(count, 1);
  ASSERT_TRUE(items[0].a.fRTL);
  SCRIPT_CACHE cache = nullptr;
  WORD glyphs[32], clusters[4];
  SCRIPT_VISATTR attributes[32];
  int glyphCount = 0;
  // One glyph place is too few for this word. E_OUTOFMEMORY tells the caller to try again with
  // larger arrays, and the same cache serves the second call.
  EXPECT_EQ(ScriptShape(context.dc(), &cache, text.data(), 4, 1, &items[0].a, glyphs, clusters, attributes, &glyphCount),
            E_OUTOFMEMORY);
  ASSERT_EQ(ScriptShape(context.dc(), &cache, text.data(), 4, 32, &items[0].a, glyphs, clusters, attributes, &glyphCount),
            S_OK);
  ASSERT_EQ(glyphCount, static_cast<int>(expected.size()));
  for (int g = 0; g < glyphCount; ++g) {
    // Glyphs are in display order, left to right, as hb-shape prints them.
    EXPECT_EQ(glyphs[g], expected[g].glyph) << g;
    // Each character points at the glyph of its cluster.
    EXPECT_EQ(clusters[expected[g].cluster], g);
  }
  int advances[32];
  GOFFSET offsets[32];
  ABC abc{};
  // The cache carries the font: no context is needed any more.
  ASSERT_EQ(ScriptPlace(nullptr, &cache, glyphs, glyphCount, attributes, &items[0].a, advances, offsets, &abc), S_OK);
  int total = 0;
  for (int g = 0; g < glyphCount; ++g) {
    // Advances are rounded one by one: with 2048 units per em, 1024 units become 50 pixels. The
    // total below is the sum of rounded values, not a rounded sum.
    EXPECT_EQ(advances[g], static_cast<int>(std::lround(expected[g].advance * 100.0 / upem))) << g;
    total += advances[g];
  }
  EXPECT_EQ(static_cast<int>(abc.abcB), total);
  EXPECT_EQ(ScriptFreeCache(&cache), S_OK);
  EXPECT_EQ(cache, nullptr);
}

TEST(ScriptShape, MissingScriptsAndMissingFontsAreReported) {
  std::u16string arabic = u"\u0633\u0644\u0627\u0645";
  SCRIPT_ITEM items[4];
  int count = 0;
  ScriptItemize(arabic.data(), 4, 3, nullptr, nullptr, items, &count);
  WORD glyphs[16], clusters[4];
  int glyphCount = 0;
  SCRIPT_CACHE cache = nullptr;
  // With neither a device context nor a filled cache there is no font to shape with, and E_PENDING
  // asks for the context.
  EXPECT_EQ(ScriptShape(nullptr, &cache, arabic.data(), 4, 16, &items[0].a, glyphs, clusters, nullptr, &glyphCount),
            E_PENDING);
  // The test needs a font that lacks Arabic, so it skips where the installed one covers U+0633.
  if (CommandOutput("fc-list ':family=Liberation Sans:charset=0633' family").find("Liberation") != std::string::npos)
    GTEST_SKIP() << "this Liberation Sans has Arabic";
  FontContext context(u"Liberation Sans", -40);
  // This code is distinct from other failures, so a caller can try another font.
  EXPECT_EQ(ScriptShape(context.dc(), &cache, arabic.data(), 4, 16, &items[0].a, glyphs, clusters, nullptr, &glyphCount),
            USP_E_SCRIPT_NOT_IN_FONT);
  ScriptFreeCache(&cache);
}

TEST(ScriptPlace, LatinAdvancesAgreeWithTextExtents) {
  FontContext context(u"Arial", -100);
  std::u16string text = u"Wave";
  SCRIPT_ITEM items[3];
  int count = 0;
  ScriptItemize(text.data(), 4, 2, nullptr, nullptr, items, &count);
  SCRIPT_CACHE cache = nullptr;
  WORD glyphs[16], clusters[4];
  SCRIPT_VISATTR attributes[16];
  int glyphCount = 0;
  ASSERT_EQ(ScriptShape(context.dc(), &cache, text.data(), 4, 16, &items[0].a, glyphs, clusters, attributes, &glyphCount),
            S_OK);
  int advances[16];
  ASSERT_EQ(ScriptPlace(context.dc(), &cache, glyphs, glyphCount, attributes, &items[0].a, advances, nullptr, nullptr),
            S_OK);
  // Kerning may move glyphs; unkerned widths are those of the text extents.
  int shaped = 0;
  for (int g = 0; g < glyphCount; ++g) shaped += advances[g];
  SIZE size{};
  GetTextExtentPoint32W(context.dc(), text.data(), 4, &size);
  // Allows four pixels of difference per glyph, 16 for four glyphs.
  EXPECT_NEAR(shaped, size.cx, 4 * glyphCount);
  for (int g = 0; g < glyphCount; ++g) EXPECT_TRUE(attributes[g].fClusterStart);
  ScriptFreeCache(&cache);
}

}  // namespace
