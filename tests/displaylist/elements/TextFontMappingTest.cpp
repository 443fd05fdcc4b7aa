/*
 * Checks how a text request becomes a GDI font and what advances are measured with it. A small
 * helper runs strings through MeasureTextWithFontLink in Arial, and the tests compare the results
 * with known face metrics, with the device context's own extent, or with worked numbers. Tests
 * that create a font do so in a memory device context, where the new font stays selected: they
 * select the previous one back before deleting the new one, and delete the context last.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "displaylist/elements/TextFontMapping.h"
#include "platform/gdi/Gdi.h"

namespace OXU::testing {
namespace {

const DLString kArial(u"Arial");

std::vector<float> Measure(const std::u16string& text, float height, bool glyphText = false) {
  // Each slot starts at -1, so an entry the call leaves unwritten can't pass for the zero advance
  // a line feed is expected to have.
  std::vector<float> advances(text.size(), -1.0f);
  MeasureTextWithFontLink(text.c_str(), advances.data(), height, static_cast<int>(text.size()), 1.0f, 1.0f, false,
                          false, false, 3, 0, kArial, glyphText, false, nullptr);
  return advances;
}

TEST(TextFontMapping, DescriptionFollowsTheRequest) {
  struct Case {
    float weight;
    int32_t lfWeight;
  } weights[] = {{1.0f, 400}, {2.0f, 700}, {3.0f, 1000}, {5.0f, 1000}, {-1.0f, 0}};
  // The rows fit 100 + 300 x weight, held between 0 and 1000: a weight of 5 would give 1600 and
  // one of -1 would give -200.
  for (const Case& c : weights)
    EXPECT_EQ(DescribeTextFont(false, c.weight, false, false, 0, 0, kArial).lfWeight, c.lfWeight) << c.weight;

  // Pairs of charset index and expected lfCharSet. Indices 20 and -1 give 1, the Windows default
  // charset, just as index 3 does.
  const int32_t charsets[][2] = {{3, 1}, {20, 1}, {-1, 1}, {0, 0}, {10, 204}};
  for (const auto& c : charsets) EXPECT_EQ(DescribeTextFont(false, 1, false, false, c[0], 0, kArial).lfCharSet, c[1]);

  // Forty characters. lfFaceName holds 32 UTF-16 units including the terminating null, so 31
  // remain: the 26 capitals and "a" to "e".
  const DLString longName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn");
  const LOGFONTW font = DescribeTextFont(true, 1, true, false, 3, 0x22, longName);
  EXPECT_EQ(std::u16string(font.lfFaceName), std::u16string(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"));
  EXPECT_EQ(font.lfHeight, 100);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(font.lfPitchAndFamily, 0x22);
  EXPECT_EQ(font.lfOutPrecision, 7);
}

TEST(TextFontMapping, FontWidthIsTheAverageWidthTimesTheFactor) {
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW plain{}, nearlyOne{}, half{};
  auto make = [&](float factor, LOGFONTW* out) {
    // CreateTextFont returns the font that was selected before. Selecting it back yields the new
    // font, which can then be deleted because no context holds it.
    HFONT previous = CreateTextFont(dc, false, factor, 1.0f, false, false, 3, 0, kArial, false, out);
    DeleteObject(SelectObject(dc, previous));
  };
  make(1.0f, &plain);
  // The next float above 1, so an exact comparison with 1 would miss it; the width must still be
  // the plain one.
  make(1.0000001f, &nearlyOne);
  make(0.5f, &half);
  DeleteDC(dc);
  EXPECT_GT(plain.lfWidth, 0);
  EXPECT_EQ(nearlyOne.lfWidth, plain.lfWidth);
  // Integer division: an odd plain width such as 45 must give 22.
  EXPECT_EQ(half.lfWidth, plain.lfWidth / 2);
}

// Liberation Sans carries Arial's advance widths: 1366 units of 2048 for "A", 455 for "i",
// with a cell of 1854 + 434 units.
TEST(TextFontMapping, ArialAdvancesAreTheMetricCompatibleFacesWidths) {
  // The height spans the whole cell, ascent plus descent, so "A" at height 100 is 1366 x 100 /
  // 2288 = 59.7 wide and "i" is 19.9. A tolerance of one unit leaves room for whole-unit device
  // widths.
  const float cell = 1854.0f + 434.0f;
  const std::vector<float> advances = Measure(u"AiA", 100.0f);
  EXPECT_NEAR(advances[0], 1366.0f * 100 / cell, 1.0f);
  EXPECT_NEAR(advances[1], 455.0f * 100 / cell, 1.0f);
  EXPECT_NEAR(advances[2], advances[0], 1e-4f);
  // Measured per 100 units and scaled to the requested height.
  EXPECT_NEAR(Measure(u"A", 10.0f)[0], advances[0] / 10, 1e-4f);
}

TEST(TextFontMapping, LineFeedsTakeNoWidthExceptAsGlyphIndices) {
  EXPECT_EQ(Measure(u"A\nB", 10.0f)[1], 0.0f);
  // With glyphText set, the value 10 is a glyph index and has that glyph's width.
  EXPECT_GT(Measure(u"A\nB", 10.0f, true)[1], 0.0f);
  std::vector<float> none = Measure(u"", 10.0f);
  EXPECT_TRUE(none.empty());
}

// Liberation Sans has no ideographs; the linked face supplies them.
TEST(TextFontMapping, MissingCharacterIsMeasuredInTheLinkedFace) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT previous = CreateTextFont(dc, false, 1.0f, 1.0f, false, false, 3, 0, kArial, false, nullptr);
  const char16_t ideograph = 0x4E2D;
  EXPECT_FALSE(FontHasGlyph(dc, ideograph));
  HFONT substitute = nullptr, before = nullptr;
  // On success the linked face is selected into dc. Both handles must go back to
  // ReleaseLinkedFont, which reselects the first face; the check after it relies on that.
  ASSERT_TRUE(GetFontLinkedFont(dc, ideograph, &substitute, &before));
  EXPECT_TRUE(FontHasGlyph(dc, ideograph));
  SIZE linked{};
  // Has to be read while the linked face is still selected.
  GetTextExtentPoint32W(dc, &ideograph, 1, &linked);
  ReleaseLinkedFont(dc, substitute, before);
  EXPECT_FALSE(FontHasGlyph(dc, ideograph));
  DeleteObject(SelectObject(dc, previous));
  DeleteDC(dc);

  const std::vector<float> advances = Measure(u"A\u4E2D", 100.0f);
  EXPECT_NEAR(advances[1], static_cast<float>(linked.cx), 1.0f);
}

// A length of 0 is replaced by the sum of the advances, and 6.003 is close enough to 6 to change
// nothing. The last advance stays as it is: for 7.2 the others are scaled by (7.2 - 3) / 3 = 1.4.
// At 12, twice the sum, the missing 6 is shared equally instead, 3 to each of the first two. A
// single advance is left alone.
TEST(TextFontMapping, FittingFollowsTheRatioOfLengthToSum) {
  struct Case {
    std::vector<float> advances;
    float length;
    std::vector<float> expected;
    float expectedLength;
  } cases[] = {
      {{1, 2, 3}, 0.0f, {1, 2, 3}, 6.0f},
      {{1, 2, 3}, 6.003f, {1, 2, 3}, 6.003f},
      {{1, 2, 3}, 7.2f, {1.4f, 2.8f, 3}, 7.2f},
      {{1, 2, 3}, 12.0f, {4, 5, 3}, 12.0f},
      {{4}, 9.0f, {4}, 9.0f},
      // Nothing before the last advance to scale: the rest of the length is shared out.
      {{0, 0, 3}, 4.0f, {0.5f, 0.5f, 3}, 4.0f},
      {{0, 0}, 4.0f, {4, 0}, 4.0f},
  };
  for (Case& c : cases) {
    float length = c.length;
    FitAdvancesToLength(static_cast<int>(c.advances.size()), c.advances.data(), length);
    EXPECT_EQ(length, c.expectedLength);
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(c.advances[i], c.expected[i], 1e-5f) << i;
  }
}

TEST(TextFontMapping, FaceMetricsAreFractionsOfTheHeight) {
  const TextFontMetrics m = GetTextFontMetrics(kArial, 3, 1.0f, 0, false, false, false);
  const float cell = 1854.0f + 434.0f;
  // 1854 / 2288 is about 0.81 and 434 / 2288 about 0.19.
  EXPECT_NEAR(m.ascent, 1854.0f / cell, 0.02f);
  EXPECT_NEAR(m.descent, 434.0f / cell, 0.02f);
  EXPECT_GT(m.heightFactor, 0.5f);
  EXPECT_LE(m.heightFactor, m.charHeightFactor);
}

}  // namespace
}  // namespace OXU::testing
