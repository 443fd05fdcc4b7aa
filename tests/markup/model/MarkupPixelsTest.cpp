// Text markups and blockouts drawn by the screen renderer into a 200 x 100 back buffer (page
// units one to one onto pixels, page y up).
#include <gtest/gtest.h>

#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "render/StandardRendererFixture.h"

using namespace OXU;

namespace {

class MarkupPixelsTest : public OXU::testing::StandardRendererFixture {
 protected:
  MarkupPixelsTest() {
    page.SetExtents(0, 0, 200, 100);
    page.SetBasePageKnown(true);
  }
  ZODRedlineDocument document;
  ZODRedlinePage page{&document, 0};
};

TEST_F(MarkupPixelsTest, TextInksOnlyInsideItsBox) {
  CRedlineTextElement text;
  text.SetOwner(&page);
  text.SetFontName(u"Arial");
  text.SetFontSize(2.0f);  // 20 units high
  const DLColor blue(0, 0, 200);
  text.SetColor(blue);
  for (DLPoint p : {DLPoint(20, 80), DLPoint(180, 80), DLPoint(180, 60), DLPoint(20, 60)}) text.AddPoint(p);
  text.SetTextDroppingCR(u"Wide words wrap");
  std::vector<DLString> lines;
  ASSERT_TRUE(text.GetLines(lines));
  text.BeginRender(renderer);
  text.Draw(&renderer, 1.0f);
  text.EndRender(renderer);
  // Device rows: the box spans page y 80 down to its bottom, one or two lines of 20 units.
  const int bottom = kHeight - static_cast<int>(text.GetPoints()[3].y);
  EXPECT_GT(InkIn(20, 20, 180, bottom), 50);
  EXPECT_EQ(InkIn(0, 0, 200, 18), 0);
  EXPECT_EQ(InkIn(0, bottom + 2, 200, kHeight), 0);
}

TEST_F(MarkupPixelsTest, AnOpaqueBlockoutFillsItsOutlineLessItsPeekThrough) {
  document.SetRedactionPreview(false);
  CRedlineBlockoutElement blockout;
  blockout.SetOwner(&page);
  for (DLPoint p : {DLPoint(40, 20), DLPoint(160, 20), DLPoint(160, 80), DLPoint(40, 80)}) blockout.AddPoint(p);
  const DLPoint peek[4] = {DLPoint(60, 40), DLPoint(90, 40), DLPoint(90, 60), DLPoint(60, 60)};
  blockout.AddPeekThrough(peek);
  blockout.SetBlockoutColor(DLColor(0, 0, 0));
  blockout.SetBlockoutEdge(false);
  blockout.BeginRender(renderer);
  blockout.Draw(&renderer, 1.0f);
  blockout.EndRender(renderer);
  // Device rows run down: the outline covers rows 20 to 80, the peek-through rows 40 to 60.
  for (auto [x, y] : {std::pair{45, 25}, std::pair{150, 75}, std::pair{100, 50}, std::pair{58, 50}})
    EXPECT_TRUE(Pixel(x, y) == DLColor(0, 0, 0)) << x << "," << y;
  EXPECT_EQ(InkIn(62, 42, 88, 58), 0);  // the peek-through keeps the page
  EXPECT_EQ(InkIn(0, 0, 200, 18), 0);   // 2-pixel margin around the outline
  EXPECT_EQ(InkIn(0, 82, 200, 100), 0);
  EXPECT_EQ(InkIn(0, 0, 38, 100), 0);
  EXPECT_EQ(InkIn(162, 0, 200, 100), 0);
}

}  // namespace
