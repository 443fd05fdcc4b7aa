// The measurement markup tools driven through the controller's input, in device units: what
// each gesture makes, how it is bound, scaled, undone and drawn, and what a markup document that
// goes mid-gesture leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategory.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineEvent.h"
#include "render/ZODRenderer.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlineMeasureTools.h"

namespace OXU::testing {
namespace {

constexpr float kNear = 0.05f;
constexpr int kEventContextMenu = 22;
constexpr int kEventMeasurementCreated = 36;
const DLColor kBlue{0, 0, 255};
const DLColor kGreen{0, 255, 0};
const DLColor kRed{255, 0, 0};

// What a tool draws: the colour and fill of each shape and count symbol.
class ShapeColours : public ZODRenderer {
 public:
  struct Shape {
    DLColor colour;
    bool filled;
  };
  void DrawMarkupPolyline(const DLPoint*, int, bool, bool filled, const DLColor* colour, const DLColor*, float,
                          DLRect*) override {
    shapes.push_back({*colour, filled});
  }
  void DrawMarkupCircle(const DLPoint*, const DLPoint*, bool filled, const DLColor* colour, const DLColor*, int,
                        DLRect*) override {
    shapes.push_back({*colour, filled});
  }
  void DrawCheckMarker(const DLPoint*, const DLColor* colour, DLRect*) override { shapes.push_back({*colour, false}); }
  std::vector<Shape> shapes;
};

class MeasureMarkupToolTest : public MarkupToolTest {
 protected:
  // A category of the kind (0 length, 1 area, 2 count) made current for new measurements.
  CMeasureCategory* MakeCurrentCategory(int32_t kind, DLColor colour) {
    markups.SetMeasureCategoryList(&categories);
    const GUID guid = categories.CreateCategory({u"Walls", MeasureUnitSettings::Of(kind, 1, 0, 0, 2), colour});
    controller.SetCategoryGuid(System::GuidToHexString(guid), false);
    return categories.FindByGuid(guid);
  }
  std::vector<ShapeColours::Shape> DrawTool() {
    ShapeColours renderer;
    controller.GetCurrentTool()->Draw(nullptr, &renderer, nullptr);
    return renderer.shapes;
  }
  void RightClick(int x, int y) {
    controller.OnMouseMove(x, y);
    controller.OnRButtonDown(x, y);
    controller.OnRButtonUp(x, y);
  }
  int LiveMarkups() { return markups.CountMatchingElements(0, false, false); }
  CRedlineElement* LastCreatedIn(ZODRedlineDocument& document) {
    ZODRedlineEvent* last = document.GetLastUndoEvent();
    return last != nullptr && last->GetElementCount() == 1 ? document.FindElementByGuid(last->GetElementGuids()[0])
                                                           : nullptr;
  }
  void ExpectOnScreen(const CRedlineElement& markup, int index, float x, float y) {
    const DLPoint p = PointOnScreen(markup, index);
    EXPECT_NEAR(p.x, x, kNear) << "point " << index;
    EXPECT_NEAR(p.y, y, kNear) << "point " << index;
  }
};

// Each tool's gesture makes one measurement markup of its type: selected, one undo step, one
// creation record and one host notice; one undo takes it back.
TEST_F(MeasureMarkupToolTest, EachToolMakesItsMeasurementAsOneUndoableCreation) {
  enum Finish { kNone, kDoubleClick };
  const struct Case {
    int tool, cursor;
    int32_t type;
    std::vector<POINT> clicks;
    Finish finish;
    int points;
  } cases[] = {
      {42, 47, kRedlineMeasureLine, {{100, 50}, {200, 80}}, kNone, 2},
      {43, 48, kRedlineMeasurePolyline, {{100, 50}, {200, 50}, {200, 150}}, kDoubleClick, 3},
      {44, 49, kRedlineMeasurePolygon, {{100, 50}, {200, 50}, {200, 150}}, kDoubleClick, 3},
      {45, 50, kRedlineMeasureRectangle, {{100, 50}, {300, 150}}, kNone, 4},
      {46, 51, kRedlineMeasureCircle, {{200, 100}, {260, 100}}, kNone, 2},
      {47, 52, kRedlineMeasureCount, {{120, 60}}, kNone, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    controller.SetMouseTool(c.tool);
    EXPECT_EQ(controller.GetMouseTool(), c.tool);
    EXPECT_EQ(controller.GetCursorId(), c.cursor);
    const int position = markups.GetUndoPosition();
    const int logged = CountLogged(u"RedlineElement_Create");
    host.events.clear();
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      const POINT p = c.clicks[i];
      if (c.finish == kDoubleClick && i + 1 == c.clicks.size()) {
        DoubleClick(p.x, p.y);
      } else {
        Click(p.x, p.y);
      }
    }
    CRedlineElement* made = LastCreated();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTypeId(), c.type);
    ASSERT_EQ(made->GetPointCount(), c.points);
    // A polygon ended by a double click ends where it was double-clicked.
    const POINT last = c.clicks.back();
    if (c.type != kRedlineMeasureRectangle) ExpectOnScreen(*made, c.points - 1, last.x, last.y);
    EXPECT_TRUE(made->IsSelected());
    EXPECT_EQ(markups.GetUndoPosition(), position + 1);
    EXPECT_EQ(CountLogged(u"RedlineElement_Create"), logged + 1);
    EXPECT_EQ(host.Count(kEventMeasurementCreated), 1);
    EXPECT_GT(host.Count(ZODController::kEventMeasurementChanged), 0) << "the live result was announced";
    controller.ZoomCommand(kUndo);
    EXPECT_TRUE(made->IsDeleted());
  }
}

// Escape (the controller's cancel) drops a measurement under way, whatever the measuring tool:
// nothing is made, the release of a held button places nothing, and the next gesture measures
// as usual.
TEST_F(MeasureMarkupToolTest, CancellingDropsAMeasurementUnderWay) {
  const struct Case {
    int tool;
    bool held;  // cancelled with the button down
  } cases[] = {{7, false}, {9, true}, {42, false}, {44, false}, {45, true}, {46, false}, {47, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    controller.SetMouseTool(c.tool);
    const int steps = markups.GetUndoEventCount();
    if (c.held) {
      controller.OnMouseMove(100, 50);
      controller.OnLButtonDown(100, 50);
      controller.OnMouseMove(180, 120);
    } else {
      Click(100, 50);
      MoveTo(180, 120);
    }
    EXPECT_TRUE(controller.CancelToolAction());
    if (c.held) controller.OnLButtonUp(180, 120);
    EXPECT_EQ(markups.GetUndoEventCount(), steps);
    EXPECT_EQ(LiveMarkups(), 0);
    EXPECT_TRUE(DrawTool().empty()) << "the shape went";
    EXPECT_FALSE(controller.CancelToolAction()) << "nothing under way";
  }
  controller.SetMouseTool(42);
  Click(100, 50);
  Click(220, 90);
  EXPECT_NE(LastCreated(), nullptr);
}

TEST_F(MeasureMarkupToolTest, TheLineKeepsTheControllersLiveResultAndSavesItsEnds) {
  controller.SetMouseTool(42);
  Click(100, 50);
  MoveTo(160, 130);
  const ZODController::MeasurementResults& live = controller.GetMeasurementResults();
  const DLPoint start = markupView.GetViewState().GetDeviceToPage().TransformPoint(DLPoint(100, 50));
  const DLPoint end = markupView.GetViewState().GetDeviceToPage().TransformPoint(DLPoint(160, 130));
  EXPECT_NEAR(live.length, start.Distance(end), 1e-3) << "the rubber band is measured";
  EXPECT_NEAR(live.x, end.x, 1e-3);
  EXPECT_NEAR(live.y, end.y, 1e-3);
  Click(160, 130);
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  ExpectOnScreen(*line, 0, 100, 50);
  ExpectOnScreen(*line, 1, 160, 130);
  EXPECT_NEAR(controller.GetMeasurementResults().length, start.Distance(end), 1e-3) << "kept after the markup";
}

// A line whose end is released on its start makes nothing; the next press places the end again.
TEST_F(MeasureMarkupToolTest, ALineEndedOnItsStartWaitsForAnotherEnd) {
  controller.SetMouseTool(42);
  const int steps = markups.GetUndoEventCount();
  Click(100, 50);
  Click(100, 50);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
  EXPECT_EQ(LiveMarkups(), 0);
  Click(220, 90);
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  ExpectOnScreen(*line, 0, 100, 50);
  ExpectOnScreen(*line, 1, 220, 90);
}

// Shift makes the second and later segments horizontal or vertical, whichever is nearer; the
// first point stays where it was pressed.
TEST_F(MeasureMarkupToolTest, ShiftStraightensEverySegmentButNeverTheFirstPoint) {
  controller.SetMouseTool(43);
  Click(103, 47, MK_SHIFT);
  Click(200, 55, MK_SHIFT);
  Click(206, 150, MK_SHIFT);
  controller.SetInputKeys(MK_SHIFT);
  controller.OnLButtonDblClk(206, 150);
  controller.OnLButtonUp(206, 150);
  controller.SetInputKeys(0);
  CRedlineElement* polyline = LastCreated();
  ASSERT_NE(polyline, nullptr);
  ASSERT_EQ(polyline->GetPointCount(), 3);
  ExpectOnScreen(*polyline, 0, 103, 47);
  ExpectOnScreen(*polyline, 1, 200, 47);
  ExpectOnScreen(*polyline, 2, 200, 150);

  controller.SetMouseTool(42);
  Click(100, 100, MK_SHIFT);
  Click(180, 108, MK_SHIFT);
  CRedlineElement* line = LastCreated();
  ASSERT_NE(line, nullptr);
  ExpectOnScreen(*line, 0, 100, 100);
  ExpectOnScreen(*line, 1, 180, 100);
}

// A right press ends the polygon at the vertices placed so far and asks for no context menu.
TEST_F(MeasureMarkupToolTest, ARightPressFinishesThePolygonWithoutAContextRequest) {
  controller.SetMouseTool(44);
  Click(100, 50);
  Click(200, 50);
  Click(200, 150);
  host.events.clear();
  RightClick(300, 150);
  CRedlineElement* polygon = LastCreated();
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->GetTypeId(), kRedlineMeasurePolygon);
  ASSERT_EQ(polygon->GetPointCount(), 3);
  ExpectOnScreen(*polygon, 2, 200, 150);
  EXPECT_EQ(host.Count(kEventContextMenu), 0);
  EXPECT_EQ(host.Count(kEventMeasurementCreated), 1);
}

// The circle markup is drawn, measured and labelled from its first point as centre through its
// second: the tool stores the centre first.
TEST_F(MeasureMarkupToolTest, TheCircleKeepsItsCentreFirst) {
  controller.SetMouseTool(46);
  Click(200, 100);
  Click(200, 160);
  CRedlineElement* circle = LastCreated();
  ASSERT_NE(circle, nullptr);
  ExpectOnScreen(*circle, 0, 200, 100);
  ExpectOnScreen(*circle, 1, 200, 160);
}

// Without a current category the shape is blue and filled, the count symbol green, and the
// markups stay unbound; with one, its colour draws the shape, only an area category fills it,
// and the markup joins it.
TEST_F(MeasureMarkupToolTest, TheCurrentCategoryColoursTheShapeAndBindsTheMarkup) {
  controller.SetMouseTool(45);
  Click(100, 50);
  MoveTo(200, 120);
  std::vector<ShapeColours::Shape> drawn = DrawTool();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, kBlue);
  EXPECT_TRUE(drawn[0].filled);
  Click(200, 120);
  ASSERT_NE(LastCreated(), nullptr);
  EXPECT_EQ(LastCreated()->GetMeasureCategory(), nullptr);
  EXPECT_TRUE(DrawTool().empty()) << "nothing is drawn once the markup is made";

  controller.SetMouseTool(47);
  controller.OnMouseMove(150, 60);
  controller.OnLButtonDown(150, 60);
  drawn = DrawTool();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, kGreen);
  controller.OnLButtonUp(150, 60);
  ASSERT_NE(LastCreated(), nullptr);
  EXPECT_EQ(LastCreated()->GetMeasureCategory(), nullptr);

  CMeasureCategory* walls = MakeCurrentCategory(0, kRed);
  controller.SetMouseTool(44);
  Click(100, 50);
  Click(200, 50);
  MoveTo(200, 150);
  drawn = DrawTool();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, kRed);
  EXPECT_FALSE(drawn[0].filled) << "a length category does not fill";
  DoubleClick(200, 150);
  ASSERT_NE(LastCreated(), nullptr);
  EXPECT_EQ(LastCreated()->GetMeasureCategory(), walls);
  EXPECT_EQ(walls->CountLiveElements(), 1);

  MakeCurrentCategory(1, kRed);
  Click(100, 50);
  Click(200, 50);
  MoveTo(200, 150);
  drawn = DrawTool();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(drawn[0].filled) << "an area category fills";
}

// The markup's scale turns page units into the host's measurement units: the page's unit scale
// times the host's factor for the page.
TEST_F(MeasureMarkupToolTest, TheMarkupsScaleIsThePagesUnitScaleTimesTheHostsFactor) {
  document.GetPage(0)->SetScale(0.5f);
  host.pageScale = 48.0;
  for (int tool : {42, 47}) {
    controller.SetMouseTool(tool);
    Click(100, 50);
    if (tool == 42) Click(200, 50);
    ASSERT_NE(LastCreated(), nullptr) << tool;
    EXPECT_DOUBLE_EQ(LastCreated()->GetMeasureScale(), 24.0) << tool;
  }
}

// A measurement belongs to the page and the markup document it began in: when that document goes
// mid-gesture (also for another one made at the same address), another page is shown or the
// view lets its document go, the shape is dropped and nothing is made.
TEST_F(MeasureMarkupToolTest, AMeasurementWhoseMarkupDocumentGoesMakesNothing) {
  std::optional<ZODRedlineDocument> other;
  const auto reopen = [&] {
    other.reset();
    other.emplace();
    other->SetOwner(&app);
    other->SetAuthorName(u"alice");
    other->SetPageCount(3);
    layer.AttachEditDocument(&*other);
  };
  reopen();
  controller.SetMouseTool(42);
  auto* tool = dynamic_cast<CRedlineMeasureBaseTool<ZODMeasureLineTool>*>(controller.GetCurrentTool());
  ASSERT_NE(tool, nullptr);
  Click(100, 50);
  ASSERT_TRUE(tool->IsInProgress());
  reopen();
  MoveTo(150, 60);
  EXPECT_FALSE(tool->IsInProgress());
  EXPECT_EQ(tool->GetPoints().GetCount(), 0);
  // The next line starts afresh in the new document.
  Click(200, 80);
  Click(260, 90);
  ASSERT_EQ(other->CountMatchingElements(0, false, false), 1);
  ExpectOnScreen(*LastCreatedIn(*other), 0, 200, 80);

  // Closed between the polygon's vertices, with no document after it: the right press that
  // would finish it makes nothing.
  controller.SetMouseTool(44);
  Click(100, 50);
  Click(200, 50);
  layer.DetachRedlineDocument(&*other);
  host.events.clear();
  RightClick(200, 150);
  EXPECT_EQ(other->CountMatchingElements(0, false, false), 1);
  EXPECT_EQ(host.Count(kEventMeasurementCreated), 0);
  other.reset();
  layer.AttachEditDocument(&markups);

  // Another page shown between the line's ends: nothing lands on it.
  controller.SetMouseTool(42);
  Click(100, 50);
  controller.GotoPage(1);
  markupView.FinishAnimation();
  const int position = markups.GetUndoPosition();
  Click(200, 80);
  EXPECT_EQ(markups.GetUndoPosition(), position);
  EXPECT_EQ(LiveMarkups(), 0);

  // The view lets its document go while that press's line waits for its end: the tool starts
  // again afresh.
  controller.DetachView(&markupView);
  controller.AttachView(&markupView);
  controller.SetMouseTool(42);
  Click(150, 70);
  EXPECT_EQ(LiveMarkups(), 0);
  Click(260, 90);
  ASSERT_EQ(LiveMarkups(), 1);
  ExpectOnScreen(*LastCreated(), 0, 150, 70);
}

TEST_F(MeasureMarkupToolTest, TheToolsOfferTheirMarkupsPropertiesButTheFinishedOnes) {
  controller.SetMouseTool(42);
  EXPECT_EQ(controller.GetCurrentTool()->GetPropertyMask(), 0x2000000);
  controller.SetMouseTool(46);
  EXPECT_EQ(controller.GetCurrentTool()->GetPropertyMask(), 0x3000000);
  controller.SetMouseTool(47);
  EXPECT_EQ(controller.GetCurrentTool()->GetPropertyMask(), 0);
}

}  // namespace
}  // namespace OXU::testing
