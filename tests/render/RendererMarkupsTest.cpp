// The renderer base around markups: the drawing state kept over one markup, and output groups.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "render/RecordingRenderer.h"

namespace OXU {
namespace {

// Each EndMarkup gives back the pen as it stood at the matching BeginMarkup. The width goes 2, 9,
// 4 on the way in, so the two ends answer 9 and then 2.
TEST(RendererMarkupsTest, AMarkupsPenDoesNotReachTheNextOne) {
  RecordingRenderer renderer;
  const DLColor red(255, 0, 0);
  renderer.SetPenWidth(2.0f);
  EXPECT_TRUE(renderer.BeginMarkup(nullptr));
  renderer.SetPenColor(&red);
  renderer.SetPenWidth(9.0f);
  renderer.SetLinestyleIndex(-3);
  EXPECT_TRUE(renderer.BeginMarkup(nullptr));  // a stamp's contents nest
  renderer.SetPenWidth(4.0f);
  renderer.EndMarkup(nullptr);
  EXPECT_FLOAT_EQ(renderer.GetRenderState().penWidth, 9.0f);
  renderer.EndMarkup(nullptr);
  EXPECT_FLOAT_EQ(renderer.GetRenderState().penWidth, 2.0f);
  // Line style and colour were changed only after the outer BeginMarkup, so they return to their
  // defaults.
  EXPECT_EQ(renderer.GetRenderState().linestyleIndex, -1);
  EXPECT_TRUE(renderer.GetRenderState().penColor == DLColor());
  renderer.EndMarkup(nullptr);  // unmatched: nothing to give back
  EXPECT_EQ(renderer.CallsNamed("BeginMarkup").size(), 2u);
}

TEST(RendererMarkupsTest, OutputGroupsAreCountedOnlyWithADevice) {
  RecordingRenderer renderer;
  ZODOutputGroup body;
  body.kind = 4;
  body.index = -1;
  // With no device the push assigns no index, but it is still recorded, which makes it one of the
  // four pushes counted below.
  renderer.PushGroup(&body);
  EXPECT_EQ(body.index, -1);

  HDC dc = CreateCompatibleDC(nullptr);
  renderer.Begin(dc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  ZODOutputGroup label;
  label.kind = 5;
  renderer.PushGroup(&body);
  renderer.PushGroup(&label);
  EXPECT_EQ(body.index, 0);
  EXPECT_EQ(label.index, 1);
  renderer.PopGroup();
  // The index is the nesting depth, not a running count: after the pop one group is still open, so
  // this push gets 1 again and not 2.
  renderer.PushGroup(&label);
  EXPECT_EQ(label.index, 1);
  const auto pushed = renderer.CallsNamed("PushGroup");
  ASSERT_EQ(pushed.size(), 4u);
  EXPECT_EQ(pushed[2].value, 5.0f);
  DeleteDC(dc);

  EXPECT_EQ(renderer.FindDrawnMarkup(nullptr), -1);
  EXPECT_EQ(renderer.GetBackgroundImage(), nullptr);
  EXPECT_EQ(renderer.GetOverlayAlpha(), 128);
}

}  // namespace
}  // namespace OXU
