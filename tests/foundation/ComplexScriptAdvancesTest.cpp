#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ComplexScriptAdvances.h"
#include "support/CommandOutput.h"
#include "support/FontContext.h"

namespace OXU::System {
namespace {

using testsupport::CommandOutput;
using testsupport::FontContext;

struct Shaped {
  std::u16string text;
  std::vector<float> widths;
  std::u16string glyphs;
};

Shaped Shape(const char16_t* face, std::u16string text, float size) {
  // A cell 100 units high, as text measuring selects its fonts.
  FontContext context(face, 100);
  Shaped out{text, std::vector<float>(text.size(), 7.0f), {}};
  DLString glyphs;
  GetComplexScriptAdvances(context.dc(), out.text.data(), size, glyphs, out.widths.data(),
                           static_cast<int>(out.text.size()));
  out.glyphs.assign(glyphs.GetData(), static_cast<size_t>(glyphs.GetLength()));
  return out;
}

TEST(ComplexScriptAdvances, PlainTextIsLeftAlone) {
  const Shaped shaped = Shape(u"DejaVu Sans", u"Hello", 10.0f);
  EXPECT_EQ(shaped.text, u"Hello");
  EXPECT_EQ(shaped.widths, std::vector<float>(5, 7.0f));
  EXPECT_TRUE(shaped.glyphs.empty());
}

// hb-shape (HarfBuzz's own tool) shapes the Arabic word independently: its glyphs, in display
// order, are what the shaping hands back, with advances scaled from the face's units.
TEST(ComplexScriptAdvances, ArabicGivesTheShapedGlyphsInDisplayOrder) {
  const std::string font = CommandOutput("fc-match -f '%{file}' 'DejaVu Sans'");
  const std::string reference =
      CommandOutput("hb-shape --no-glyph-names --no-clusters --no-positions '" + font + "' '\u0633\u0644\u0627\u0645' 2>/dev/null");
  std::vector<int> expected;
  const std::regex id(R"(\d+)");
  for (std::sregex_iterator it(reference.begin(), reference.end(), id), end; it != end; ++it)
    expected.push_back(std::stoi(it->str()));
  if (expected.empty()) GTEST_SKIP() << "hb-shape is not installed";

  const Shaped shaped = Shape(u"DejaVu Sans", u"\u0633\u0644\u0627\u0645", 20.0f);
  ASSERT_EQ(shaped.glyphs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shaped.glyphs[i], expected[i]) << i;
  EXPECT_EQ(shaped.text, u"\u0645\u0627\u0644\u0633");  // right to left: the last letter shows first
  // Slots with a glyph have its width at the font size; the lam-alef ligature leaves one empty.
  float total = 0;
  for (float width : shaped.widths) total += width;
  EXPECT_GT(total, 10.0f);
  EXPECT_LT(total, 60.0f);
  EXPECT_EQ(shaped.widths.back(), 0.0f);
}

TEST(ComplexScriptAdvances, RightToLeftItemsMirrorTheirBrackets) {
  const Shaped shaped = Shape(u"DejaVu Sans", u"\u05D0(\u05D1)\u05D2", 10.0f);
  EXPECT_EQ(shaped.text, u"\u05D2(\u05D1)\u05D0");
  EXPECT_EQ(shaped.glyphs.size(), 5u);
}

TEST(ComplexScriptAdvances, AMissingGlyphChangesNothing) {
  // DejaVu Sans has the Hebrew letters but not the accent U+0591.
  const Shaped shaped = Shape(u"DejaVu Sans", u"\u05E9\u05DC\u0591\u05DD", 10.0f);
  EXPECT_EQ(shaped.text, u"\u05E9\u05DC\u0591\u05DD");
  EXPECT_EQ(shaped.widths, std::vector<float>(4, 7.0f));
  EXPECT_TRUE(shaped.glyphs.empty());
}

}  // namespace
}  // namespace OXU::System
