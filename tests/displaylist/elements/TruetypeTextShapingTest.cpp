// Right-to-left text is shaped into glyphs of the system face ("Arial", a Liberation face here)
// and drawn as glyphs; erasing characters erases the glyphs drawn for them.
#include <gtest/gtest.h>

#include <string>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "render/RecordingRenderer.h"

namespace OXU::testing {
namespace {

class ShapingFixture : public ::testing::Test {
 protected:
  ShapingFixture() {
    renderer.SetCullingDisabled(true);
    renderer.SetTextHeight(10.0f);
    const DLString face(u"Arial");
    renderer.SetTextFontName(&face);
    renderer.SetTextRightToLeft(true);
  }

  void Draw(const std::u16string& characters) {
    const DLInsertTruetypeText insert{static_cast<int32_t>(characters.size()), characters.c_str(), 0, 0,
                                      10.0f * characters.size(), 0, {0, 0, 0}, 0, nullptr};
    text.Initialize(&insert, DLMatrix(), nullptr);
    text.Render(renderer, nullptr);
  }

  RecordingRenderer renderer;
  ZODDrawTruetypeText text;
};

TEST_F(ShapingFixture, HebrewIsDrawnAsGlyphsInDisplayOrderWithoutItsLineFeed) {
  Draw(u"\u05E9\u05DC\u05D5\u05DD\n");
  EXPECT_EQ(text.GetText().Compare(u"\u05DD\u05D5\u05DC\u05E9"), 0);
  EXPECT_EQ(text.GetLogicalText().Compare(u"\u05E9\u05DC\u05D5\u05DD"), 0);
  ASSERT_EQ(text.GetGlyphs().GetLength(), 4);
  ASSERT_EQ(text.GetAdvances().size(), 4u);
  EXPECT_EQ(text.GetGlyphAdvances(), text.GetAdvances());

  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].state.textGlyphText);
  EXPECT_EQ(drawn[0].text.Compare(text.GetGlyphs().GetData()), 0);
  EXPECT_FALSE(renderer.GetRenderState().textGlyphText);  // restored after drawing
}

TEST_F(ShapingFixture, LeftToRightTextKeepsItsLineFeedAndCharacters) {
  Draw(u"abc\n");
  EXPECT_EQ(text.GetText().Compare(u"abc\n"), 0);
  EXPECT_EQ(text.GetGlyphs().GetLength(), 0);
  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FALSE(drawn[0].state.textGlyphText);
}

TEST_F(ShapingFixture, ErasedCharactersLeaveNoGlyphBehind) {
  Draw(u"\u05E9\u05DC\u05D5\u05DD");
  const DLString before = text.GetGlyphs();
  const float end = text.GetGlyphAdvances()[2];
  int index = 0;
  text.EraseTextRange(index, 1, 2);
  renderer.ClearCalls();
  text.Render(renderer, nullptr);
  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  const DLString& glyphs = drawn[0].text;
  ASSERT_EQ(glyphs.GetLength(), 4);
  EXPECT_EQ(glyphs.GetAt(0), before.GetAt(0));
  EXPECT_EQ(glyphs.GetAt(3), before.GetAt(3));
  // The erased glyphs became the same blank glyph, taking no width.
  EXPECT_EQ(glyphs.GetAt(1), glyphs.GetAt(2));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NE(glyphs.GetAt(i), before.GetAt(1));
    EXPECT_NE(glyphs.GetAt(i), before.GetAt(2));
  }
  EXPECT_FLOAT_EQ(drawn[0].advances[1], end);
  EXPECT_FLOAT_EQ(drawn[0].advances[2], end);
  EXPECT_EQ(text.GetText().Compare(u"\u05DD\uFFFF\uFFFF\u05E9"), 0);
}

TEST_F(ShapingFixture, ShapedTextIsStoredInLogicalOrderWithItsErasures) {
  Draw(u"\u05E9\u05DC\u05D5\u05DD(");
  ASSERT_EQ(text.GetGlyphs().GetLength(), 5);
  const float bracket = text.GetAdvance(0);  // the closing bracket, drawn first, leftmost
  int index = 0;
  text.EraseTextRange(index, 1, 1);  // the final mem, drawn next to it
  std::unique_ptr<ZODElement> back = ReadRecord(WriteStream({&text}, 0));
  ASSERT_NE(back, nullptr);
  const auto& stored = static_cast<const ZODDrawTruetypeText&>(*back);
  EXPECT_EQ(stored.GetText().Compare(u"\u05E9\u05DC\u05D5\uFFFF("), 0);
  EXPECT_NEAR(stored.GetAdvances()[4], bracket, 0.05f);
}

}  // namespace
}  // namespace OXU::testing
