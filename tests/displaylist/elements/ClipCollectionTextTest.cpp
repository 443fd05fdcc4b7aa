#include <gtest/gtest.h>

#include "displaylist/elements/ZODFontManager.h"
#include "render/ZODClipCollector.h"
#include "render/ZODViewState.h"

namespace OXU::testing {
namespace {

// Display-list fonts hand their glyph outlines, under the glyph's own matrix, to the collector.
TEST(ClipCollection, TextIsTestedByTheOutlinesOfItsGlyphs) {
  ZODFontManager fonts;
  ZODViewState view;
  ZODClipCollector collector;
  collector.Begin(nullptr, nullptr, nullptr, nullptr, &view, nullptr, &fonts, nullptr);
  collector.BeginDraw(nullptr);
  const DLString face(u"Arial");
  collector.SetTextFontName(&face);
  collector.SetTextHeight(10);
  const DLPoint clip[4] = {{0, 0}, {100, 0}, {100, 30}, {0, 30}};
  collector.ModifyClipRegion(0, 4, clip);
  const DLString text(u"Hm");
  const float advances[2] = {8, 16};
  const DLPoint inside(10, 10);
  collector.DrawText(&text, &inside, advances, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(collector.IsDrawn());
  EXPECT_FALSE(collector.NeedsClip());
  // Glyphs of height 10 standing on a baseline 3 units below the clip's top reach out of it.
  const DLPoint high(10, 27);
  collector.DrawText(&text, &high, advances, false, 0, false, nullptr, nullptr);
  EXPECT_TRUE(collector.NeedsClip());
}

}  // namespace
}  // namespace OXU::testing
