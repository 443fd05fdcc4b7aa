// The renderer measures, sizes and realises embedded fonts through the document's font manager.
#include <vector>

#include <gtest/gtest.h>

#include "displaylist/elements/ZODFontManager.h"
#include "platform/gdi/GdiTypes.h"
#include "render/RecordingRenderer.h"

namespace OXU::testing {
namespace {

// The fixture is itself the listener its font manager reports to, so a test can check through the
// reports counter that measuring text announces the font as used.
class EmbeddedFontRenderer : public ::testing::Test, public ZODFontUseListener {
 protected:
  void SetUp() override {
    fonts.SetListener(this);
    ZODFontDescription description;
    description.name = DLString(u"DLFONT:Block");
    font = static_cast<ZODFont*>(fonts.SetCurrentFont(description).Get());
    // "A" reaches 0.9 em up, "g" 0.3 em down; "A" has its own advance, "g" answers its width.
    const DLPoint a[3] = {{0, 0}, {0.6f, 0}, {0.3f, 0.9f}};
    const DLPoint g[3] = {{0, -0.3f}, {0.4f, -0.3f}, {0.2f, 0.5f}};
    const uint8_t types[3] = {PT_MOVETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    font->AddGlyphFromPoints(u'A', a, types, 3, 0.75f);
    // An advance of 0 means none was given, so "g" answers the width of its outline, 0.4 em from x
    // = 0 to x = 0.4.
    font->AddGlyphFromPoints(u'g', g, types, 3, 0.0f);
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fonts, nullptr);
    renderer.SetTextFontName(&description.name);
    renderer.SetTextHeight(10.0f);
    renderer.SetTextWidthX(2.0f);
  }
  void NoteFontUsed(const ZODFontRef&) override { ++reports; }

  // The renderer is given the address of this manager. Members are destroyed in reverse order, so
  // declaring it before the renderer keeps it alive for as long as the renderer exists.
  ZODFontManager fonts;
  ZODFont* font = nullptr;
  RecordingRenderer renderer;
  int reports = 0;
};

TEST_F(EmbeddedFontRenderer, MeasuresWithTheGlyphsAdvances) {
  float advances[3] = {};
  renderer.GetCharAdvances(u"Agx", advances, 3);
  const float factor = font->GetHeightFactor();
  // Each advance is ems times height times horizontal width times the font's height factor. Before
  // that factor "A" gives 0.75 * 10 * 2 = 15, "g" gives 8, and the missing "x" falls back to half
  // an em, 10.
  EXPECT_FLOAT_EQ(advances[0], 0.75f * 10 * 2 * factor);
  EXPECT_FLOAT_EQ(advances[1], 0.4f * 10 * 2 * factor);
  EXPECT_FLOAT_EQ(advances[2], 0.5f * 10 * 2 * factor);  // a character the font lacks
  EXPECT_EQ(renderer.GetCurrentFont().Get(), font);
  EXPECT_GT(reports, 0);
}

TEST_F(EmbeddedFontRenderer, TextBoxReachesTheDeepestAndTallestGlyph) {
  float below = 0, above = 0, line = 0;
  renderer.GetTextAscentDescent(u"Ag", 2, &below, &above, &line);
  const ZODFontExtents extents = font->GetExtents();
  EXPECT_FLOAT_EQ(extents.largestAscent, std::max(0.9f, extents.nominalAscent));
  EXPECT_FLOAT_EQ(extents.largestDescent, std::max(0.3f, extents.nominalDescent));
  // The ascent is expected in ems, without the text height of 10, while the line height below
  // carries it. The extra 5 percent applies only when a glyph rises above the nominal ascent.
  EXPECT_FLOAT_EQ(above, extents.largestAscent != extents.nominalAscent ? extents.largestAscent * 1.05f
                                                                         : extents.largestAscent);
  EXPECT_FLOAT_EQ(line, 10.0f * font->GetHeightFactor());
}

TEST(EmbeddedFont, OnlyEmptyGlyphsAreToldApart) {
  ZODFont font;
  ZODFontDescription description;
  description.name = DLString(u"DLFONT:Empty");
  font.SetDescription(description);
  EXPECT_FALSE(font.HasOnlyEmptyGlyphs());  // nothing but blanks yet
  font.AddGlyphFromPoints(u' ', nullptr, nullptr, 0, 0.3f);
  EXPECT_FALSE(font.HasOnlyEmptyGlyphs());
  // A character other than the blank, added without points, is what turns the answer to true.
  font.AddGlyphFromPoints(u'Q', nullptr, nullptr, 0, 0.6f);
  EXPECT_TRUE(font.HasOnlyEmptyGlyphs());
}

}  // namespace
}  // namespace OXU::testing
