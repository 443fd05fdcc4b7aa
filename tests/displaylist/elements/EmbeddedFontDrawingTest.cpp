// Embedded text drawn by the screen renderer through the document's font manager: small text
// from the glyph pictures, large text as outlines, both where the glyph's outline puts them.
#include <cmath>

#include <gtest/gtest.h>

#include "displaylist/elements/ZODFontManager.h"
#include "platform/gdi/GdiTypes.h"
#include "render/StandardRendererFixture.h"

namespace OXU::testing {
namespace {

class EmbeddedFontDrawing : public StandardRendererFixture {
 protected:
  void SetUp() override {
    StandardRendererFixture::SetUp();
    renderer.Begin(dc, &target, hitMap.GetMemoryDC(), &hitMap, &view, nullptr, &fonts, nullptr);
    renderer.BeginDraw(dc);
    ZODFontDescription description;
    description.name = DLString(u"DLFONT:Block");
    font = static_cast<ZODFont*>(fonts.SetCurrentFont(description).Get());
    // A square from 0.1 to 0.6 em across and from the baseline up to half an em.
    const DLPoint square[4] = {{0.1f, 0}, {0.6f, 0}, {0.6f, 0.5f}, {0.1f, 0.5f}};
    const uint8_t types[4] = {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE};
    font->AddGlyphFromPoints(u'A', square, types, 4, 0.75f);
    renderer.SetTextFontName(&description.name);
    const DLColor black(0, 0, 0);
    renderer.SetTextColor(&black);
  }

  // Draws "A" at page (10, 20) and checks the square's device pixels: inked inside, white
  // around it.
  void DrawAndCheck(float height) {
    renderer.SetTextHeight(height);
    const DLString text(u"A");
    const DLPoint origin(10, 20);
    float advance = 0;
    renderer.GetCharAdvances(text.GetData(), &advance, 1);
    renderer.DrawText(&text, &origin, &advance, false, 0, false, nullptr, nullptr);
    const float em = height * font->GetHeightFactor();
    const int left = static_cast<int>(std::lround(10 + 0.1f * em));
    const int right = static_cast<int>(std::lround(10 + 0.6f * em));
    const int top = static_cast<int>(std::lround(kHeight - (20 + 0.5f * em)));
    const int bottom = kHeight - 20;
    EXPECT_EQ(InkIn(left + 2, top + 2, right - 2, bottom - 2), (right - left - 4) * (bottom - top - 4)) << height;
    EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), InkIn(left - 2, top - 2, right + 2, bottom + 2)) << height;
  }

  ZODFontManager fonts;
  ZODFont* font = nullptr;
};

TEST_F(EmbeddedFontDrawing, SmallTextComesFromTheGlyphPicture) { DrawAndCheck(40.0f); }

TEST_F(EmbeddedFontDrawing, LargeTextIsFilledAsOutlines) { DrawAndCheck(150.0f); }

}  // namespace
}  // namespace OXU::testing
