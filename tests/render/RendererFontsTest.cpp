#include <gtest/gtest.h>

#include "render/FixedFontManager.h"
#include "render/RecordingRenderer.h"

namespace OXU {
namespace {

class RendererFontsTest : public ::testing::Test {
 protected:
  void Bind(ZODRendererFontManager* fonts) {
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fonts, nullptr);
    renderer.BeginDraw(nullptr);
  }
  void SetFont(const char16_t* name) {
    const DLString text(name);
    renderer.SetTextFontName(&text);
  }

  RecordingRenderer renderer;
  FixedFontManager fonts{0.5f};
};

TEST_F(RendererFontsTest, WithoutFontManagerThereIsNoFontAndTheStateStaysChanged) {
  Bind(nullptr);
  EXPECT_FALSE(renderer.GetCurrentFont());
  EXPECT_TRUE(renderer.IsFontDirty());
  float below = 0, above = 0, line = 0;
  renderer.SetTextHeight(10.0f);
  renderer.GetTextAscentDescent(u"Ag", 2, &below, &above, &line);
  EXPECT_FLOAT_EQ(below, 0.2f);
  EXPECT_FLOAT_EQ(above, 0.8f);
  EXPECT_FLOAT_EQ(line, 10.0f);
  renderer.GetFontExtents(&below, &above);
  EXPECT_FLOAT_EQ(below, 0.2f);
  EXPECT_FLOAT_EQ(above, 0.8f);
}

TEST_F(RendererFontsTest, FontIsRealisedOnceForEachChangeOfTheTextState) {
  Bind(&fonts);
  SetFont(u"DLFONT:Demo");
  renderer.SetTextWeight(2.0f);
  renderer.SetTextItalic(true);
  renderer.SetTextCharset(5);
  renderer.SetTextGlyphText(true);
  ZODFontRef font = renderer.GetCurrentFont();
  ASSERT_TRUE(font);
  const ZODFontDescription& d = font->GetDescription();
  EXPECT_EQ(d.name.Compare(u"DLFONT:Demo"), 0);
  EXPECT_FLOAT_EQ(d.weight, 2.0f);
  EXPECT_TRUE(d.italic);
  EXPECT_EQ(d.charsetIndex, 5);
  EXPECT_TRUE(d.glyphIndexFont);
  EXPECT_TRUE(font->IsEmbedded());
  EXPECT_FALSE(renderer.IsFontDirty());

  renderer.GetCurrentFont();
  EXPECT_EQ(fonts.GetSetCurrentFontCalls(), 1);
  renderer.SetTextHeight(30.0f);  // every text attribute marks the font changed
  EXPECT_EQ(renderer.GetCurrentFont().Get(), font.Get());
  EXPECT_EQ(fonts.GetSetCurrentFontCalls(), 2);

  // The renderer's reference goes with the pass; the manager's and ours stay.
  EXPECT_EQ(font.GetCount(), 3);
  renderer.EndDraw(nullptr);
  EXPECT_EQ(font.GetCount(), 2);
}

TEST_F(RendererFontsTest, EmbeddedFontsAreMeasuredByTheManagerOtherFacesByTheSystem) {
  Bind(&fonts);
  renderer.SetTextHeight(10.0f);
  renderer.SetTextWidthX(2.0f);
  SetFont(u"DLFONT:Demo");
  renderer.GetCurrentFont();  // the manager measures only fonts it has
  float advances[3] = {-1, -1, -1};
  renderer.GetCharAdvances(u"abc", advances, 3);
  for (float advance : advances) EXPECT_FLOAT_EQ(advance, 0.5f * 10.0f * 2.0f);

  SetFont(u"Demo");
  SetSystemTextMeasurer([](const char16_t*, float* out, int count, const ZODTextMeasureRequest& request) {
    for (int i = 0; i < count; ++i) out[i] = request.font.name.GetLength() + request.height;
  });
  renderer.GetCharAdvances(u"abc", advances, 3);
  SetSystemTextMeasurer(nullptr);
  EXPECT_FLOAT_EQ(advances[2], 4.0f + 10.0f);

  const auto calls = renderer.CallsNamed("GetCharAdvances");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].text.Compare(u"abc"), 0);
}

TEST_F(RendererFontsTest, TextBoxAndFontExtentsComeFromTheCurrentFont) {
  // Observed extents get 5 % more, except those equal to the face's own or taller than 1.5 em.
  struct Case {
    ZODFontExtents extents;
    float descent, ascent;
  };
  const Case cases[] = {
      {{0.25f, 0.9f, 0.2f, 0.8f}, 0.25f * 1.05f, 0.9f * 1.05f},
      {{0.2f, 0.8f, 0.2f, 0.8f}, 0.2f, 0.8f},
      {{0.1f, 1.6f, 0.2f, 0.8f}, 0.1f, 1.6f},
  };
  for (const Case& c : cases) {
    FixedFontManager manager(0.5f, c.extents);
    RecordingRenderer r;
    r.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &manager, nullptr);
    float descent = 0, ascent = 0;
    r.GetFontExtents(&descent, &ascent);
    EXPECT_FLOAT_EQ(descent, c.descent);
    EXPECT_FLOAT_EQ(ascent, c.ascent);
  }

  Bind(&fonts);
  renderer.SetTextHeight(20.0f);
  float below = 0, above = 0, line = 0;
  renderer.GetTextAscentDescent(u"Ag", 2, &below, &above, &line);
  EXPECT_FLOAT_EQ(below, 0.25f);
  EXPECT_FLOAT_EQ(above, 0.9f);
  EXPECT_FLOAT_EQ(line, 20.0f);
}

TEST_F(RendererFontsTest, FitTextHeightSpansTheDirectionAndStaysInsideTheBox) {
  Bind(&fonts);
  SetFont(u"DLFONT:Demo");
  renderer.GetCurrentFont();
  const DLString text(u"WXYZ");  // 200 long at height 100
  struct Case {
    DLVector direction;
    DLRect box;
    int lines;
    float height;
  };
  const Case cases[] = {
      // Spans the box's width exactly: one line of 400 is 200 high.
      {DLVector(400, 0), DLRect::FromBounds(0, 0, 400, 1000), 1, 200.0f},
      // The box is only 100 high: the line is halved.
      {DLVector(400, 0), DLRect::FromBounds(0, 0, 400, 100), 1, 100.0f},
      // Two lines of 200 each make a block of 400 in a box 200 high.
      {DLVector(400, 0), DLRect::FromBounds(0, 0, 400, 200), 2, 100.0f},
      // Along the diagonal of a square, corner two meets the sides.
      {DLVector(300, 300), DLRect::FromBounds(0, 0, 300, 300), 1, 0.0f},
  };
  for (const Case& c : cases) {
    DLVector direction = c.direction;
    const float height = renderer.FitTextHeight(&text, &direction, &c.box, c.lines);
    if (c.height > 0.0f) {
      EXPECT_NEAR(height, c.height, 1e-3f);
    } else {
      // A line along the diagonal whose block corners stay within the square.
      EXPECT_GT(height, 0.0f);
      EXPECT_LT(height, 300.0f * 1.4142f / 2.0f);
    }
    EXPECT_FLOAT_EQ(renderer.GetRenderState().textHeight, 100.0f);
  }
  // Nothing to measure: no height, and no division by zero.
  const DLString empty;
  DLVector direction(400, 0);
  const DLRect box = DLRect::FromBounds(0, 0, 400, 400);
  EXPECT_EQ(renderer.FitTextHeight(&empty, &direction, &box, 1), 0.0f);
}

TEST(RendererReservedTest, BaseRendererAnswersTheFixedValues) {
  RecordingRenderer renderer;
  EXPECT_FALSE(renderer.QueryReservedA());
  EXPECT_FALSE(renderer.QueryReservedB());
  EXPECT_EQ(renderer.QueryReservedC(), 0);
  EXPECT_EQ(renderer.BeginBlockArrayPattern(0, 0, 1, 1), 0);
}

}  // namespace
}  // namespace OXU
