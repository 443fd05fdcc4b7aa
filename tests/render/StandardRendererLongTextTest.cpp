#include <gtest/gtest.h>

#include <vector>

#include "render/StandardRendererFixture.h"

namespace OXU::testing {
namespace {

class StandardRendererLongTextTest : public StandardRendererFixture {
 protected:
  // Draws "ABC" with B at 40 and C at `last` device pixels from the origin; answers what the
  // visible part of the page shows.
  std::vector<uint8_t> DrawWithLastAdvance(float last) {
    target.Fill(0xFFFFFF);
    const DLString face(u"Arial");
    renderer.SetTextFontName(&face);
    renderer.SetTextHeight(20.0f);
    const DLString text(u"ABC");
    const float advances[3] = {40.0f, last, last + 20.0f};
    const DLPoint origin = Page(10, 60);
    renderer.DrawText(&text, &origin, advances, false, 0, false, nullptr, nullptr);
    return {target.GetBits(), target.GetBits() + target.GetImageSize()};
  }
};

// Runs of 32,000 device pixels or more are drawn character by character, each at its advance;
// what shows is the same as from the spaced run one pixel shorter.
TEST_F(StandardRendererLongTextTest, VeryLongRunsAreDrawnCharacterByCharacter) {
  const std::vector<uint8_t> spaced = DrawWithLastAdvance(31979.0f);  // 31,999 pixels in all
  EXPECT_GT(InkIn(10, 40, 40, 62), 20);   // A
  EXPECT_GT(InkIn(50, 40, 80, 62), 20);   // B at its advance
  EXPECT_EQ(InkIn(90, 0, kWidth, kHeight), 0);
  const std::vector<uint8_t> split = DrawWithLastAdvance(31980.0f);  // 32,000 pixels
  EXPECT_GT(InkIn(50, 40, 80, 62), 20);
  EXPECT_EQ(split, spaced);
}

}  // namespace
}  // namespace OXU::testing
