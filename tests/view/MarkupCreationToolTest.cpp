// The markup creation tools driven through the controller's input, in device units: what each
// gesture makes, what the size rule drops, and what an undo, a tool switch or a lost pointer
// leave behind.
#include <gtest/gtest.h>

#include <cmath>

#include "markup/model/RedlineElementTypes.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlineCreateTools.h"

namespace OXU::testing {
namespace {

constexpr float kNear = 0.05f;

class MarkupCreationToolTest : public MarkupToolTest {};

// A gesture the size rule drops leaves no markup and no undo step, but its creation is logged;
// one that passes it is one undo step, logged once.
TEST_F(MarkupCreationToolTest, TheSizeRuleDropsTinyGesturesButLogsEveryCreation) {
  struct Case {
    int tool;
    int dx, dy;
    bool kept;
  } const cases[] = {
      {16, 1, 40, false},  // a rectangle 1 unit wide
      {16, 0, 0, false},   // a click with the rectangle tool
      {16, 30, 20, true},
      {18, 5, 0, true},    // a line 5 units long in x only
      {18, 3, 3, false},
      {14, 40, 4, false},  // an ellipse 4 units high
      {39, 40, 4, false},  // so is a rounded rectangle
      {21, 30, 20, true},  // a cross-out
  };
  for (const Case& c : cases) {
    controller.SetMouseTool(c.tool);
    controller.ClearSelection(true);
    const int steps = markups.GetUndoEventCount();
    const int created = CountLogged(u"RedlineElement_Create");
    const int live = markups.CountMatchingElements(0, false, false);
    Drag(100, 100, 100 + c.dx, 100 + c.dy);
    EXPECT_EQ(markups.GetUndoEventCount(), steps + (c.kept ? 1 : 0)) << c.tool << " " << c.dx << "x" << c.dy;
    EXPECT_EQ(CountLogged(u"RedlineElement_Create"), created + 1) << c.tool;
    EXPECT_EQ(markups.CountMatchingElements(0, false, false), live + (c.kept ? 1 : 0)) << c.tool;
  }
}

TEST_F(MarkupCreationToolTest, ALineFollowsTheDragIsSelectedAndOneUndoTakesItBack) {
  controller.SetMouseTool(18);
  Drag(100, 100, 220, 130);
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetTypeId(), kRedlineLine);
  ASSERT_EQ(line->GetPointCount(), 2);
  EXPECT_NEAR(PointOnScreen(*line, 0).x, 100.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*line, 1).x, 220.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*line, 1).y, 130.0f, kNear);
  EXPECT_TRUE(line->IsSelected());
  controller.ZoomCommand(kUndo);
  EXPECT_TRUE(line->IsDeleted());

  // Shift keeps the line horizontal or vertical, whichever the drag is nearer.
  Drag(100, 100, 200, 110, MK_SHIFT);
  line = LastCreated();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(PointOnScreen(*line, 1).y, 100.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*line, 1).x, 200.0f, kNear);
}

}  // namespace
}  // namespace OXU::testing
