// The measurement and coordinate members on the live control with the demo package open: the
// paper-space size and device scale they take, pages and targets they refuse, conversions
// between window pixels and page coordinates, and a calibration from the calibrate tool's line
// through the Calibration dialog to the page's scale.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/CDocumentDrawingWnd.h"
#include "control/ViewerControlFixture.h"
#include "control/automation/COxAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"
#include "render/ZODViewState.h"
#include "ui/tasks/ZODCalibrateCtrl.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Put into an out parameter before a call, so that a member which answers S_OK but writes nothing
// can be told from one that wrote a value.
constexpr double kUnwritten = -12345.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class MeasurementMembersTest : public ViewerControlTest {
 protected:
  // Where a page point of the current page shows in the drawing window.
  POINT Pixel(float x, float y) {
    // Reads the view state at the moment of the call, so a pixel holds only until the page or zoom
    // changes: call it after Open. Rounding to whole pixels puts a click up to half a pixel off
    // the page point on each axis.
    const DLPoint d = control->triadManager->GetView()->GetViewState().GetPageToDevice().TransformPoint(DLPoint(x, y));
    return POINT{static_cast<LONG>(std::lround(d.x)), static_cast<LONG>(std::lround(d.y))};
  }
  // Takes the page counted from zero. If the member answers S_OK without writing, the caller gets
  // kUnwritten back, which matches no scale expected here.
  double PageScale(LONG page) {
    double value = kUnwritten;
    EXPECT_EQ(viewer->GetDefaultMeasureScaleForPage(page, &value), S_OK);
    return value;
  }
};

TEST_F(MeasurementMembersTest, PaperSpaceIsTakenOnlyStrictlyBetweenOneAndAHundredInches) {
  double width = 0, height = 0;
  EXPECT_EQ(viewer->get_PaperSpaceWidth(&width), S_OK);
  EXPECT_EQ(viewer->get_PaperSpaceHeight(&height), S_OK);
  EXPECT_DOUBLE_EQ(width, 22.0);
  EXPECT_DOUBLE_EQ(height, 36.0);
  // Both limits are themselves refused. NaN is its own case because every ordered comparison with
  // it is false, so a check that only looks for values too small or too large would let it in. The
  // setters answer S_OK even when they refuse, so only reading the value back shows what happened.
  for (double refused : {1.0, 100.0, kNaN, -3.0}) {
    EXPECT_EQ(viewer->put_PaperSpaceWidth(refused), S_OK);
    EXPECT_EQ(viewer->put_PaperSpaceHeight(refused), S_OK);
  }
  viewer->get_PaperSpaceWidth(&width);
  EXPECT_DOUBLE_EQ(width, 22.0);
  viewer->put_PaperSpaceWidth(1.5);
  viewer->put_PaperSpaceHeight(99.5);
  viewer->get_PaperSpaceWidth(&width);
  viewer->get_PaperSpaceHeight(&height);
  EXPECT_DOUBLE_EQ(width, 1.5);
  EXPECT_DOUBLE_EQ(height, 99.5);
}

TEST_F(MeasurementMembersTest, WithoutADocumentNothingIsConvertedAndPagesScaleOne) {
  Activate();
  double x = kUnwritten, y = kUnwritten, scale = kUnwritten, coordinate = kUnwritten;
  EXPECT_EQ(viewer->GetWorldSpacePoint(10, 10, &x, &y), S_OK);
  EXPECT_EQ(viewer->GetScaleToDevice(&scale), S_OK);
  // Page 1 with target 0 is a valid pair once the demo package is open, so here it is only the
  // lack of a document that keeps the value unwritten.
  EXPECT_EQ(viewer->GetWorldSpaceRectCoordinate(1, 0, &coordinate), S_OK);
  EXPECT_EQ(x, kUnwritten);
  EXPECT_EQ(scale, kUnwritten);
  EXPECT_EQ(coordinate, kUnwritten);
  // Unlike the conversions above, the page scale is written without a document: it reads as 1.
  EXPECT_DOUBLE_EQ(PageScale(0), 1.0);
  // Starts at 1 so that the 0 expected below must have been written by the call.
  LONG complete = 1;
  EXPECT_EQ(viewer->get_CalibrationComplete(&complete), S_OK);
  EXPECT_EQ(complete, 0);
}

TEST_F(MeasurementMembersTest, TheDeviceScaleIsTakenBetweenZeroAndOneHundredThousand) {
  Open();
  double before = 0, after = 0;
  ASSERT_EQ(viewer->GetScaleToDevice(&before), S_OK);
  // The doubling below needs a positive start: twice zero is zero, which is one of the refused
  // values.
  ASSERT_GT(before, 0.0);
  for (double refused : {0.0, 100000.0, -1.0, kNaN}) {
    EXPECT_EQ(viewer->SetScaleToDevice(refused), S_OK);
    viewer->GetScaleToDevice(&after);
    EXPECT_DOUBLE_EQ(after, before) << refused;
  }
  EXPECT_EQ(viewer->SetScaleToDevice(before * 2), S_OK);
  EXPECT_EQ(viewer->GetScaleToDeviceEx(&after), S_OK);
  // The tolerance grows with the scale, one ten-thousandth of the starting value, so the check
  // holds at whatever zoom the page opened.
  EXPECT_NEAR(after, before * 2, before * 1e-4);
}

TEST_F(MeasurementMembersTest, RectCoordinatesNeedAPageOfTheDocumentAndATargetOfTheFour) {
  Open();
  DLRect extents;
  // The document counts pages from zero while GetWorldSpaceRectCoordinate counts from one, so
  // index 0 here is page 1 in the cases below.
  ASSERT_TRUE(control->triadManager->GetCurrentDocument()->GetPageExtents(extents, 0));
  struct Case {
    INT page, target;
    double expected;
  };
  // Targets 0 to 3 stand for maxY, minX, maxX and minY, in that order. Each refused row spoils
  // just one argument: pages 0, 4 and -2 come with a valid target, targets 4 and -1 with a valid
  // page. The demo package has three pages, so 4 is the first number past the end.
  const Case cases[] = {{1, 0, extents.maxY}, {1, 1, extents.minX}, {1, 2, extents.maxX},
                        {1, 3, extents.minY}, {0, 1, kUnwritten},   {1, 4, kUnwritten},
                        {1, -1, kUnwritten},  {4, 1, kUnwritten},   {-2, 0, kUnwritten}};
  for (const Case& c : cases) {
    double coordinate = kUnwritten;
    EXPECT_EQ(viewer->GetWorldSpaceRectCoordinate(c.page, c.target, &coordinate), S_OK);
    EXPECT_DOUBLE_EQ(coordinate, c.expected) << c.page << " " << c.target;
  }
  double width = 0, height = 0;
  EXPECT_EQ(viewer->GetWorldSpaceDimensions(&width, &height), S_OK);
  EXPECT_DOUBLE_EQ(width, extents.maxX - extents.minX);
  EXPECT_DOUBLE_EQ(height, extents.maxY - extents.minY);
}

TEST_F(MeasurementMembersTest, ADevicePointToTheWorldAndBackLandsWithinHalfAPixel) {
  Open();
  for (POINT device : {POINT{100, 80}, POINT{7, 300}, POINT{420, 33}}) {
    double x = 0, y = 0;
    ASSERT_EQ(viewer->GetWorldSpacePoint(device.x, device.y, &x, &y), S_OK);
    const DLPoint back = control->triadManager->GetView()->GetViewState().GetPageToDevice().TransformPoint(
        DLPoint(static_cast<float>(x), static_cast<float>(y)));
    EXPECT_NEAR(back.x, device.x, 0.5);
    EXPECT_NEAR(back.y, device.y, 0.5);
  }
  // The answer-object form writes both or neither.
  com::ComPtr<IOxRealAnswer> worldX = NewRealAnswer();
  // Filled beforehand so that the call with a null second answer can be seen to leave the first
  // one alone too.
  ASSERT_EQ(worldX->put_Answer(kUnwritten), S_OK);
  EXPECT_EQ(viewer->GetWorldSpacePointEx(100, 80, worldX.Get(), nullptr), S_OK);
  double answered = 0;
  worldX->get_Answer(&answered);
  EXPECT_EQ(answered, kUnwritten);
  com::ComPtr<IOxRealAnswer> worldY = NewRealAnswer();
  EXPECT_EQ(viewer->GetWorldSpacePointEx(100, 80, worldX.Get(), worldY.Get()), S_OK);
  double x = 0, y = 0;
  viewer->GetWorldSpacePoint(100, 80, &x, &y);
  worldX->get_Answer(&answered);
  EXPECT_DOUBLE_EQ(answered, x);
}

TEST_F(MeasurementMembersTest, PageScalesCountPagesFromZeroAndRefuseWhatIsNoScale) {
  Open();
  ASSERT_EQ(viewer->SetDefaultMeasureScaleForPage(0, 24.0), S_OK);
  EXPECT_DOUBLE_EQ(PageScale(0), 24.0);
  EXPECT_DOUBLE_EQ(PageScale(1), 1.0);
  for (double refused : {0.0, -2.0, kNaN, std::numeric_limits<double>::infinity()})
    viewer->SetDefaultMeasureScaleForPage(0, refused);
  // Pages count from zero here, so 3 is just past the last of the three pages and -1 just before
  // the first.
  viewer->SetDefaultMeasureScaleForPage(3, 5.0);
  viewer->SetDefaultMeasureScaleForPage(-1, 5.0);
  EXPECT_DOUBLE_EQ(PageScale(0), 24.0);
  viewer->SetDefaultMeasureScale(kNaN);
  viewer->SetDefaultMeasureScale(48.0);
  double scale = 0;
  viewer->GetDefaultMeasureScale(&scale);
  EXPECT_DOUBLE_EQ(scale, 48.0);
  // Page 1 was given no scale of its own, so it follows the document's default from 1 to 48, while
  // page 0 keeps the 24 set for it.
  EXPECT_DOUBLE_EQ(PageScale(1), 48.0);
  EXPECT_DOUBLE_EQ(PageScale(0), 24.0);
  com::Bstr option;
  EXPECT_EQ(viewer->SetMeasurementOption(4, com::Bstr(u"Quarter|48").Get()), S_OK);
  EXPECT_EQ(viewer->GetMeasurementOption(4, option.Receive()), S_OK);
  EXPECT_EQ(std::u16string(com::BstrView(option.Get())), u"Quarter|48");
}

TEST_F(MeasurementMembersTest, TheCalibrateToolsLineAndEightFeetMakeThePagesScale) {
  Open();
  ASSERT_EQ(viewer->put_MouseTool(6), S_OK);
  // The floor plan's inner wall from (120, 520) to (480, 520): 3.6 inches; the ends snap.
  const POINT a = Pixel(120, 520), b = Pixel(480, 520);
  const HWND drawing = control->documentDrawingWnd->GetHwnd();
  // Queued before the clicks, because the dialog comes up while the line is being finished and is
  // answered from this queue. Unit entry 1 is feet, so the line stands for 8 x 12 = 96 inches.
  driver.Answer(Match::Dialog(ZODCalibrateCtrl::kTemplate),
                {Action::Select(ZODCalibrateCtrl::kUnits, 1), Action::SetText(ZODCalibrateCtrl::kLength, u"8"),
                 Action::Click(IDOK)});
  // Both clicks miss their wall ends by a pixel or two on purpose. Only if they snap does the line
  // measure exactly 3.6 inches, which the tight tolerance on the scale depends on.
  driver.Move(drawing, POINT{a.x + 2, a.y + 1});
  driver.Click(drawing, POINT{a.x + 2, a.y + 1});
  driver.Move(drawing, POINT{b.x - 1, b.y - 2});
  driver.Click(drawing, POINT{b.x - 1, b.y - 2});
  driver.PumpUntilIdle();
  // Nothing left in the queue proves that the dialog really appeared and took its answer.
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // Real inches over paper inches: 96 / 3.6 is about 26.667.
  EXPECT_NEAR(PageScale(0), 96.0 / 3.6, 1e-4);
  LONG complete = 0;
  SHORT tool = 0;
  viewer->get_CalibrationComplete(&complete);
  viewer->get_MouseTool(&tool);
  EXPECT_EQ(complete, 1);
  // Finishing the calibration moves the control from tool 6 to the measuring line.
  EXPECT_EQ(tool, 7);
  EXPECT_EQ(log->Count(4), 1);  // CalibrationComplete
}

// The measuring line (7) and the measurement markup line (42) both keep the controller's live
// result that the measurement bars read on engine event 14; the second also leaves its markup.
TEST_F(MeasurementMembersTest, BothLineToolsKeepTheControllersLiveResult) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  MeasureCategoryValues walls;
  walls.name = u"Walls";
  walls.units = MeasureUnitSettings::Of(0, 1, 0, 0, 2);
  // NewMarkup has to come first: the edit markup is dereferenced here unchecked, and the category
  // is created in it before its identifier is made the current one.
  ZODRedlineDocument& markup = *control->markupManager->GetEditMarkup();
  control->markupManager->SetCurrentMeasureCategory(System::GuidToHexString(markup.GetOwnMeasureCategories().Create(walls)), 1);
  // Along the inner wall from (120, 520) to (480, 520), 3.6 inches; without snapping each end
  // lies within a pixel of its click.
  const POINT a = Pixel(120, 520), b = Pixel(480, 520);
  // The page length covered by one pixel at the present zoom, which turns the one-pixel error
  // allowed at each end into page units.
  const double unitsPerPixel =
      control->triadManager->GetView()->GetViewState().GetDeviceToPage().TransformLength(1.0f);
  const HWND drawing = control->documentDrawingWnd->GetHwnd();
  for (SHORT tool : {7, 42}) {
    SCOPED_TRACE(tool);
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    SHORT chosen = 0;
    ASSERT_EQ(viewer->get_MouseTool(&chosen), S_OK);
    ASSERT_EQ(chosen, tool);
    driver.Move(drawing, a);
    driver.Click(drawing, a);
    driver.Move(drawing, b);
    driver.Click(drawing, b);
    driver.PumpUntilIdle();
    // The result is in page units, not inches: 480 - 120 = 360, with one pixel of slack for each
    // end.
    EXPECT_NEAR(control->triadManager->GetController()->GetMeasurementResults().length, 360.0, 2 * unitsPerPixel);
  }
  // Counted after both tools have run, so exactly one also shows that tool 7 added no line to the
  // markup.
  EXPECT_EQ(markup.CountMatchingElements(kRedlineMeasureLine, false, false), 1);
}

}  // namespace
}  // namespace OXU::testing
