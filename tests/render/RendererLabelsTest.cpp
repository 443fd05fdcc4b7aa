/*
 * Draws contrast and plain labels through a recording renderer and checks the DrawText call that
 * each one leads to. The assertions read the render state and the arguments captured with that
 * call, so they cover colour, font and weight as they stood at the moment of drawing. Each case
 * builds its own renderer, which keeps the recorded calls of one case out of the next.
 */
#include <gtest/gtest.h>

#include "render/RecordingRenderer.h"

namespace OXU {
namespace {

// Reports the printer pen mapping, as the print path's renderers do.
class PrinterMappedRenderer : public RecordingRenderer {
 public:
  bool UsesPrinterPenMapping() override { return true; }
};

TEST(RendererLabelsTest, ContrastLabelColourFollowsTheBackgroundBrightness) {
  struct Case {
    uint8_t grey;
    bool printer;
    DLColor text;
    bool box;
  };
  // Without the printer flag the text is a grey that falls as the background rises: 0 gives 255,
  // 100 gives 192, 200 gives 128. With it the text is pure white or black, and 63 and 64 sit on
  // either side of the switch.
  const Case cases[] = {
      {0, false, DLColor(255, 255, 255), false}, {100, false, DLColor(192, 192, 192), false},
      {200, false, DLColor(128, 128, 128), false}, {63, true, DLColor(255, 255, 255), true},
      {64, true, DLColor(0, 0, 0), true},
  };
  for (const Case& c : cases) {
    PrinterMappedRenderer renderer;
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    renderer.SetCCR(false);  // keep white text white on this test's white paper
    const DLColor background(c.grey, c.grey, c.grey);
    const DLColor red(200, 0, 0);
    const DLString font(u"Arial");
    const DLString text(u"A-1");
    const DLPoint at(5, 5);
    const float advances[3] = {1, 2, 3};
    renderer.DrawContrastLabel(c.printer, 12.0f, &font, &text, &at, advances, &background, true, &red, true, false,
                               true);
    const auto calls = renderer.CallsNamed("DrawText");
    ASSERT_EQ(calls.size(), 1u);
    const ZODRenderState& s = calls[0].state;
    EXPECT_EQ(s.textColor, c.text) << int(c.grey);
    EXPECT_EQ(calls[0].flag, c.box) << int(c.grey);
    EXPECT_FLOAT_EQ(s.textHeight, 12.0f);
    EXPECT_FLOAT_EQ(s.textWeight, 2.0f);
    EXPECT_TRUE(s.textUnderline);
    EXPECT_TRUE(s.textHeightByCharHeight);
    EXPECT_EQ(s.fontName.Compare(u"Arial"), 0);
    EXPECT_EQ(calls[0].text.Compare(u"A-1"), 0);
  }
}

TEST(RendererLabelsTest, PlainLabelIsWhiteOnlyOnVeryDarkColours) {
  const DLString font(u"Arial");
  const DLString text(u"x");
  const DLPoint at(0, 0);
  const float advance = 1.0f;
  // The second colour is darker on average than the first, yet it gets black text: green reaching
  // 50 is enough, even with blue at 0.
  for (const auto& [color, white] : {std::pair{DLColor(49, 49, 49), true}, std::pair{DLColor(49, 50, 0), false}}) {
    RecordingRenderer renderer;
    renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    renderer.SetBackgroundColor(&color);  // so that neither label colour collides
    renderer.DrawPlainLabel(8.0f, &font, &text, &at, &advance, &color);
    const auto calls = renderer.CallsNamed("DrawText");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state.textColor, white ? DLColor(255, 255, 255) : DLColor(0, 0, 0));
    EXPECT_FALSE(calls[0].flag);
  }
}

}  // namespace
}  // namespace OXU
