// The markup creation tools driven through the controller's input, in device units: what each
// gesture makes, what the size rule drops, and what an undo, a tool switch or a lost pointer
// leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Guid.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineElementTypes.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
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

TEST_F(MarkupCreationToolTest, AnEllipseIsInscribedInTheDraggedRectangle) {
  controller.SetMouseTool(14);
  Drag(100, 100, 300, 200);
  CRedlineElement* ellipse = LastCreated();
  ASSERT_NE(ellipse, nullptr);
  ASSERT_EQ(ellipse->GetTypeId(), kRedlineEllipse);
  // Its three points lie left, right and above the centre, on the ellipse.
  const DLPoint left = PointOnScreen(*ellipse, 0), right = PointOnScreen(*ellipse, 1), top = PointOnScreen(*ellipse, 2);
  EXPECT_NEAR((left.x + right.x) / 2, 200.0f, kNear);
  EXPECT_NEAR(left.y, 150.0f, kNear);
  EXPECT_NEAR(right.x - left.x, 200.0f, kNear);
  EXPECT_NEAR(2 * (left.y - top.y), 100.0f, kNear);
  EXPECT_NEAR(top.x, 200.0f, kNear);
}

// The window repaints while a markup grows, from the press on, when it has no size yet.
TEST_F(MarkupCreationToolTest, MarkupsUnderConstructionAreDrawnFromThePressOn) {
  for (int tool : {14, 39, 25, 31, 21, 13, 11}) {
    controller.SetMouseTool(tool);
    controller.ClearSelection(true);
    controller.OnMouseMove(300, 150);
    controller.OnLButtonDown(300, 150);
    DrawView();
    controller.OnMouseMove(300, 151);
    DrawView();
    controller.OnMouseMove(250, 100);
    DrawView();
    controller.OnLButtonUp(250, 100);
    DrawView();
    EXPECT_NE(LastCreated(), nullptr) << tool;
  }
}

TEST_F(MarkupCreationToolTest, ARoundedRectangleRoundsItsCornersByASixthOfItsShorterSide) {
  controller.SetMouseTool(39);
  Drag(100, 100, 220, 160);
  CRedlineElement* rounded = LastCreated();
  ASSERT_NE(rounded, nullptr);
  ASSERT_EQ(rounded->GetPointCount(), 32);
  // The first quarter runs from the right edge 10 above the bottom to the bottom 10 left of
  // the right edge.
  EXPECT_NEAR(PointOnScreen(*rounded, 0).x, 220.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*rounded, 0).y, 150.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*rounded, 7).x, 210.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*rounded, 7).y, 160.0f, kNear);
  const DLRect box = OnScreen(*rounded);
  EXPECT_NEAR(box.maxX - box.minX, 120.0f, kNear);
  EXPECT_NEAR(box.maxY - box.minY, 60.0f, kNear);
}

TEST_F(MarkupCreationToolTest, AnArcIsThreeClicksThatNeitherADoubleClickNorEnterEndsEarly) {
  controller.SetMouseTool(15);
  Click(100, 100);
  DoubleClick(150, 60);
  controller.OnCommand(3, 0);
  auto* tool = static_cast<CRedlineCreateTool*>(controller.FindRedlineTool(15));
  ASSERT_TRUE(tool->IsCreating()) << "only the third click ends an arc";
  const int steps = markups.GetUndoEventCount();
  MoveTo(200, 100);
  Click(200, 100);
  EXPECT_FALSE(tool->IsCreating());
  EXPECT_EQ(markups.GetUndoEventCount(), steps + 1);
  CRedlineElement* arc = LastCreated();
  ASSERT_NE(arc, nullptr);
  ASSERT_EQ(arc->GetTypeId(), kRedlineArc);
  ASSERT_EQ(arc->GetPointCount(), 3);
  const DLPoint expected[3] = {DLPoint(100, 100), DLPoint(150, 60), DLPoint(200, 100)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(PointOnScreen(*arc, i).x, expected[i].x, kNear) << i;
    EXPECT_NEAR(PointOnScreen(*arc, i).y, expected[i].y, kNear) << i;
  }
}

TEST_F(MarkupCreationToolTest, APolylineEndedByADoubleClickEndsThereWithRepeatsMerged) {
  controller.SetMouseTool(17);
  Click(100, 100);
  Click(100, 100);
  MoveTo(160, 120);
  Click(160, 120);
  MoveTo(220, 80);
  DoubleClick(220, 80);
  CRedlineElement* polyline = LastCreated();
  ASSERT_NE(polyline, nullptr);
  ASSERT_EQ(polyline->GetPointCount(), 3);
  EXPECT_NEAR(PointOnScreen(*polyline, 2).x, 220.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*polyline, 2).y, 80.0f, kNear);
  EXPECT_TRUE(polyline->IsSelected());
}

TEST_F(MarkupCreationToolTest, ShiftMakesEachPolygonSegmentHorizontalOrVertical) {
  controller.SetMouseTool(12);
  Click(100, 100);
  MoveTo(200, 110, MK_SHIFT);
  Click(200, 110, MK_SHIFT);
  MoveTo(190, 170, MK_SHIFT);
  Click(190, 170, MK_SHIFT);
  controller.OnCommand(3, 0);
  CRedlineElement* polygon = LastCreated();
  ASSERT_NE(polygon, nullptr);
  ASSERT_EQ(polygon->GetPointCount(), 3);
  EXPECT_NEAR(PointOnScreen(*polygon, 1).y, 100.0f, kNear) << "level with the click before";
  EXPECT_NEAR(PointOnScreen(*polygon, 1).x, 200.0f, kNear);
  EXPECT_NEAR(PointOnScreen(*polygon, 2).x, 200.0f, kNear) << "plumb under the click before";
  EXPECT_NEAR(PointOnScreen(*polygon, 2).y, 170.0f, kNear);
}

TEST_F(MarkupCreationToolTest, UndoBetweenPolygonClicksLeavesNoTraceAndUndoesNothingElse) {
  controller.SetMouseTool(18);
  Drag(20, 20, 80, 20);
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  controller.SetMouseTool(12);
  const int steps = markups.GetUndoEventCount();
  const int live = markups.CountMatchingElements(0, false, false);
  const int logged = CountLogged(u"RedlineElement_Create");
  Click(100, 100);
  Click(200, 100);
  MoveTo(200, 160);
  controller.ZoomCommand(kUndo);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
  EXPECT_EQ(markups.CountMatchingElements(0, false, false), live);
  EXPECT_EQ(CountLogged(u"RedlineElement_Create"), logged);
  EXPECT_FALSE(line->IsDeleted()) << "the line before is not undone";
  EXPECT_FALSE(static_cast<CRedlineCreateTool*>(controller.FindRedlineTool(12))->IsCreating());
  // The next click starts a new polygon.
  Click(100, 150);
  EXPECT_TRUE(static_cast<CRedlineCreateTool*>(controller.FindRedlineTool(12))->IsCreating());
}

TEST_F(MarkupCreationToolTest, SketchesAreLeftUnselectedAndTheOtherShapesSelected) {
  struct Case {
    int tool;
    bool selected;
  } const cases[] = {{11, false}, {20, false}, {16, true}, {27, true}, {50, true}, {31, true}, {19, true}, {41, true}};
  for (const Case& c : cases) {
    controller.SetMouseTool(c.tool);
    controller.ClearSelection(true);
    Drag(60, 40, 140, 120, 0, 8);
    CRedlineElement* made = LastCreated();
    ASSERT_NE(made, nullptr) << c.tool;
    EXPECT_EQ(made->GetTypeId(), controller.FindRedlineTool(c.tool)->GetMarkupType()) << c.tool;
    EXPECT_EQ(made->IsSelected(), c.selected) << c.tool;
  }
}

TEST_F(MarkupCreationToolTest, APressOnTheSelectionOrItsHandleCreatesNothing) {
  controller.SetMouseTool(16);
  Drag(100, 60, 180, 120);
  CRedlineElement* rectangle = LastCreated();
  ASSERT_NE(rectangle, nullptr);
  ASSERT_TRUE(rectangle->IsSelected());
  const int steps = markups.GetUndoEventCount();
  const int live = markups.CountMatchingElements(0, false, false);
  // The handles are where the selection was last drawn.
  const auto redraw = [this] {
    markupView.MarkMarkupsChanged();
    markupView.RequestRedraw();
    DrawView();
  };
  redraw();
  Drag(180, 120, 240, 170);  // from its lower right handle
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventResize);
  redraw();
  Drag(170, 60, 170, 20);  // from the middle of its top side
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventResize);
  EXPECT_EQ(markups.CountMatchingElements(0, false, false), live);
  EXPECT_EQ(markups.GetUndoEventCount(), steps + 2) << "two resizes and no creation";
  // Off the selection a press creates again, on top of an unselected markup too.
  controller.ClearSelection(true);
  Drag(120, 80, 160, 110);
  EXPECT_EQ(markups.CountMatchingElements(0, false, false), live + 1);
}

TEST_F(MarkupCreationToolTest, ADragThatLosesThePointerEndsWhereThePointerWasLastSeen) {
  controller.SetMouseTool(18);
  controller.OnMouseMove(100, 100);
  controller.OnLButtonDown(100, 100);
  controller.OnMouseMove(200, 140);
  controller.OnPointerLost();
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(PointOnScreen(*line, 1).x, 200.0f, kNear);
  EXPECT_FALSE(static_cast<CRedlineCreateTool*>(controller.FindRedlineTool(18))->IsCreating());
  const int steps = markups.GetUndoEventCount();
  controller.OnLButtonUp(210, 150);
  EXPECT_EQ(markups.GetUndoEventCount(), steps) << "a late release finds no gesture";
}

// The tool keeps its markup by GUID: history cleared under a gesture leaves it nothing to
// free, and the gesture still ends cleanly.
TEST_F(MarkupCreationToolTest, ClearingTheHistoryMidGestureLeavesTheToolNothingStale) {
  controller.SetMouseTool(12);
  Click(100, 100);
  Click(200, 100);
  auto* tool = static_cast<CRedlineCreateTool*>(controller.FindRedlineTool(12));
  ASSERT_NE(tool->GetCreatedElement(), nullptr);
  markups.ResetForNewFile();
  EXPECT_EQ(tool->GetCreatedElement(), nullptr) << "its GUID names no markup any more";
  controller.OnCommand(3, 0);
  EXPECT_FALSE(tool->IsCreating());
}

TEST_F(MarkupCreationToolTest, SwitchingToolsMidDragDropsAChangemarkButKeepsOtherShapes) {
  controller.SetMouseTool(25);
  const int steps = markups.GetUndoEventCount();
  const int live = markups.CountMatchingElements(0, false, false);
  controller.OnMouseMove(100, 100);
  controller.OnLButtonDown(100, 100);
  controller.OnMouseMove(160, 160);
  controller.SetMouseTool(16);
  EXPECT_EQ(markups.CountMatchingElements(0, false, false), live);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);

  controller.OnMouseMove(100, 100);
  controller.OnLButtonDown(100, 100);
  controller.OnMouseMove(160, 140);
  controller.SetMouseTool(18);
  EXPECT_EQ(markups.CountMatchingElements(0, false, false), live + 1);
  EXPECT_EQ(markups.GetUndoEventCount(), steps + 1);
}

// What a reviewer draws most: a line, a cloud placed click by click and a text box, saved as a
// markup file that xmllint reads.
TEST_F(MarkupCreationToolTest, ALineACloudAndATextBoxAreSavedAsMarkup) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  controller.SetMouseTool(18);
  Drag(20, 20, 120, 60);
  controller.SetMouseTool(26);
  Click(200, 30);
  MoveTo(300, 30);
  Click(300, 30);
  MoveTo(300, 100);
  Click(300, 100);
  MoveTo(200, 100);
  DoubleClick(200, 100);
  controller.SetMouseTool(13);
  Drag(40, 120, 160, 150);
  for (char16_t c : std::u16string(u"Note")) controller.OnCommand(0, c);
  controller.SetMouseTool(10);

  testsupport::ScratchFolder folder;
  const std::string path = folder.Native("markups.xml");
  ASSERT_TRUE(markups.Save(DLString(path.c_str()), false, nullptr));
  const auto count = [&path](const char* name) {
    return testsupport::CommandOutput("xmllint --xpath \"count(//*[local-name()='" + std::string(name) + "'])\" '" +
                                      path + "' 2>&1");
  };
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + path + "' 2>&1; echo rc=$?"), "rc=0\n");
  EXPECT_EQ(count("Line"), "1\n");
  EXPECT_EQ(count("Cloud"), "1\n");
  EXPECT_EQ(count("Text"), "1\n");
}

// A checkview is a box aligned with the screen; one dragged 5 units or less each way is dropped.
TEST_F(MarkupCreationToolTest, ACheckviewNeedsMoreThanFiveUnitsOneWayAndKeepsItsView) {
  controller.SetMouseTool(56);
  struct Case {
    int dx, dy;
    bool kept;
  } const cases[] = {{4, 3, false}, {6, 0, true}, {0, 6, true}, {5, 5, false}, {-40, 30, true}};
  for (const Case& c : cases) {
    const int steps = markups.GetUndoEventCount();
    Drag(200, 100, 200 + c.dx, 100 + c.dy);
    EXPECT_EQ(markups.GetUndoEventCount(), steps + (c.kept ? 1 : 0)) << c.dx << "x" << c.dy;
  }
  CRedlineElement* checkview = LastCreated();
  ASSERT_NE(checkview, nullptr);
  EXPECT_EQ(checkview->GetTypeId(), kRedlineCheckview);
  const DLRect box = OnScreen(*checkview);
  EXPECT_NEAR(box.minX, 160.0f, kNear);
  EXPECT_NEAR(box.GetWidth(), 40.0f, kNear);
  EXPECT_NEAR(std::fabs(box.GetHeight()), 30.0f, kNear);
  EXPECT_EQ(checkview->GetViewPage(), 0) << "the checkview keeps the page it was drawn on";
}

// A checkview shows only while the controller presents it: the one being drawn is presented
// from the press on, marked new.
TEST_F(MarkupCreationToolTest, ACheckviewBeingDrawnIsPresentedAsANewOne) {
  controller.SetMouseTool(56);
  MoveTo(200, 100);
  controller.OnLButtonDown(200, 100);
  controller.OnMouseMove(240, 130);
  auto* tool = dynamic_cast<CRedlineCreateTool*>(controller.GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(tool->GetCreatedElement());
  ASSERT_NE(checkview, nullptr);
  EXPECT_TRUE(checkview->Active) << "drawn while it is dragged";
  EXPECT_TRUE(checkview->NewElement);
  controller.OnLButtonUp(240, 130);
  EXPECT_EQ(LastCreated(), checkview);
  EXPECT_TRUE(checkview->Active) << "it opens presented";
}

TEST_F(MarkupCreationToolTest, ASignatureBoxIsTheDraggedRectangleAndKeepsItsView) {
  controller.SetMouseTool(55);
  const int steps = markups.GetUndoEventCount();
  Drag(100, 100, 101, 140);
  EXPECT_EQ(markups.GetUndoEventCount(), steps) << "1 unit wide is no box";
  Drag(100, 100, 180, 140);
  CRedlineElement* signature = LastCreated();
  ASSERT_NE(signature, nullptr);
  EXPECT_EQ(signature->GetTypeId(), kRedlineSignature);
  const DLRect box = OnScreen(*signature);
  EXPECT_NEAR(box.GetWidth(), 80.0f, kNear);
  EXPECT_NEAR(std::fabs(box.GetHeight()), 40.0f, kNear);
  EXPECT_EQ(signature->GetViewPage(), 0);
}

// While the host asks for it, a signature is filled by the host at its press and selected;
// otherwise the host is not asked.
TEST_F(MarkupCreationToolTest, TheSignaturePromptHasTheHostFillTheSignatureAtItsPress) {
  controller.SetMouseTool(55);
  for (const bool prompt : {false, true}) {
    host.signRequests.clear();
    controller.SetSignaturePrompt(prompt);
    const int x = prompt ? 220 : 40;
    MoveTo(x, 100);
    controller.OnLButtonDown(x, 100);
    auto* tool = dynamic_cast<CRedlineCreateTool*>(controller.GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    CRedlineElement* signature = tool->GetCreatedElement();
    ASSERT_NE(signature, nullptr);
    if (prompt) {
      ASSERT_EQ(host.signRequests.size(), 1u);
      EXPECT_TRUE(System::SameGuid(host.signRequests[0].first, signature->GetGuid()));
      EXPECT_EQ(host.signRequests[0].second, 1);
      EXPECT_TRUE(signature->IsSelected());
    } else {
      EXPECT_TRUE(host.signRequests.empty());
    }
    controller.OnMouseMove(x + 80, 140);
    controller.OnLButtonUp(x + 80, 140);
    EXPECT_EQ(LastCreated(), signature) << prompt;
  }
}

}  // namespace
}  // namespace OXU::testing
