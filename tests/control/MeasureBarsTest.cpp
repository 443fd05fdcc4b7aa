// The measure and takeoff tools bars and the measure results bar as a user meets them on the
// demo floor plan: "Measure" on the task bar puts the measure bar in the left column with the
// line tool chosen, each button picks its tool; the takeoff bar needs a markup to edit and
// switches a tool its category no longer allows to the category's own; the results bar shows the
// measuring tool's values in the page's units as the pointer moves, the count tool's count and
// remove buttons, and hides for the select tool unless a measurement's category is in play, when
// a selected measurement shows the fields of its kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/Guid.h"
#include "markup/model/CMeasureCategoryList.h"
#include "markup/model/MeasureUnits.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "render/ZODViewState.h"
#include "support/AsciiText.h"
#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/CMeasurebarCtrl.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/CTakeoffbarCtrl.h"
#include "ui/tasks/MeasurementManager.h"
#include "view/IRedlineableController.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

namespace F = MeasureResultFields;
using testsupport::Ascii;

class MeasureBarsTest : public MarkupFilesTest {
 protected:
  bool Shown(const COXControlContainer* bar) { return IsWindowVisible(bar->GetHwnd()) != 0; }
  void Press(HWND window) {
    driver.Click(window, POINT{4, 4});
    driver.Advance(kOpeningAnimation);
  }
  void PressTask(int32_t item) { Press(GetDlgItem(control->taskBar->GetHwnd(), item)); }
  SHORT MouseTool() {
    SHORT tool = 0;
    EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
    return tool;
  }
  void SetToolBarType(const char16_t* type) {
    ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"markuptoolbartype").Get(), com::Bstr(type).Get(), 0), S_OK);
    driver.PumpUntilIdle();
  }
  // The buttons of a bar that are checked once the control has heard of the tool.
  std::vector<int32_t> Checked(const COXControlContainer& bar, std::initializer_list<int32_t> items) {
    driver.Advance(1);
    std::vector<int32_t> checked;
    for (int32_t item : items)
      if (bar.FindControlByDlgId(item)->IsChecked()) checked.push_back(item);
    return checked;
  }
  // Where a page point of the current page shows in the drawing window.
  POINT Pixel(float x, float y) {
    const DLPoint d = control->triadManager->GetView()->GetViewState().GetPageToDevice().TransformPoint(DLPoint(x, y));
    return POINT{static_cast<LONG>(std::lround(d.x)), static_cast<LONG>(std::lround(d.y))};
  }
  HWND Drawing() { return control->documentDrawingWnd->GetHwnd(); }
  void ClickPage(float x, float y) {
    driver.Move(Drawing(), Pixel(x, y));
    driver.Click(Drawing(), Pixel(x, y));
    driver.PumpUntilIdle();
  }
  CMeasureResultsCtrl& Results() { return *control->measureResultsBar; }
  std::string Field(int32_t item) { return Ascii(Results().FieldText(item)); }
  bool ResultShown(int32_t item) {
    const COXControl* control = Results().FindControlByDlgId(item);
    return control != nullptr && control->IsShown();
  }
  // The demo floor plan at scale 48, shown in feet with two decimals.
  void ScaleTheFloorPlan() {
    ASSERT_TRUE(control->measurementManager->SetCurrentPageOptions(Measure::kEnglish, Measure::kFeet, 2, 0));
    ASSERT_TRUE(control->measurementManager->SetPageScaleFactor(48.0, 0));
  }
  ZODMarkupManager& Markups() { return *control->markupManager; }
  // A category of the edit markup, made current; its GUID as 32 hexadecimal digits.
  std::u16string CurrentCategory(const char16_t* name, int32_t kind, bool editable = true) {
    MeasureCategoryValues values;
    values.name = name;
    values.units = MeasureUnitSettings::Of(kind, Measure::kFeet, Measure::kEnglish, 0, 2);
    values.editable = editable;
    const DLString guid =
        System::GuidToHexString(Markups().GetEditMarkup()->GetOwnMeasureCategories().Create(values));
    Markups().SetCurrentMeasureCategory(guid, 1);
    return std::u16string(guid.GetData(), guid.GetLength());
  }
};

TEST_F(MeasureBarsTest, MeasureOnTheTaskBarPutsTheMeasureBarInTheLeftColumnWithTheLineTool) {
  Open();
  EXPECT_FALSE(Shown(control->measureBar.get()));
  PressTask(CTaskbarCtrl::kMeasure);
  ASSERT_TRUE(Shown(control->measureBar.get())) << "a document is all the measure bar needs";
  EXPECT_EQ(MouseTool(), 7);
  const HWND window = control->Window();
  const RECT bar = PlaceIn(control->measureBar->GetHwnd(), window);
  EXPECT_EQ(bar.left, 1);
  EXPECT_EQ(bar.right - bar.left, CMeasurebarCtrl::kThickness);
  EXPECT_EQ(PlaceIn(Drawing(), window).left, bar.right) << "the document moves right of the column";
  for (const COXControlContainer* other :
       {static_cast<const COXControlContainer*>(control->markupToolsBar.get()),
        static_cast<const COXControlContainer*>(control->redactionBar.get()),
        static_cast<const COXControlContainer*>(control->takeoffBar.get())})
    EXPECT_FALSE(Shown(other)) << Ascii(other->GetWindowName());

  using B = CMeasurebarCtrl;
  const struct {
    int32_t item;
    SHORT tool;
    const char* tooltip;
  } buttons[] = {{B::kLine, 7, "Measure Line"},         {B::kPolyline, 35, "Measure Polyline"},
                 {B::kPolygon, 8, "Measure Polygon"},   {B::kRectangle, 9, "Measure Rectangle"},
                 {B::kCircle, 37, "Measure Circle"},    {B::kCount, 32, "Measure Count"}};
  int below = 0;
  for (const auto& b : buttons) {
    COXControl* button = control->measureBar->FindControlByDlgId(b.item);
    ASSERT_NE(button, nullptr) << b.item;
    EXPECT_EQ(Ascii(button->TooltipText()), b.tooltip);
    const RECT place = PlaceIn(button->GetWindow(), control->measureBar->GetHwnd());
    EXPECT_GE(place.top, below) << b.item << " down the column in order";
    below = place.bottom;
    Press(button->GetWindow());
    EXPECT_EQ(MouseTool(), b.tool) << b.item;
    EXPECT_EQ(Checked(*control->measureBar, {B::kLine, B::kPolyline, B::kPolygon, B::kRectangle, B::kCircle, B::kCount}),
              std::vector<int32_t>{b.item});
  }

  // The host hides the bar: it goes, and comes back when shown again.
  ASSERT_EQ(viewer->DisplayCtrl(CMeasurebarCtrl::kOxid, 0), S_OK);
  EXPECT_FALSE(Shown(control->measureBar.get()));
  ASSERT_EQ(viewer->DisplayCtrl(CMeasurebarCtrl::kOxid, 1), S_OK);
  EXPECT_TRUE(Shown(control->measureBar.get()));
}

TEST_F(MeasureBarsTest, TheTakeoffBarNeedsAMarkupToEditAndTakesTheColumnFromTheOthers) {
  Open();
  SetToolBarType(u"3");
  EXPECT_FALSE(Shown(control->takeoffBar.get())) << "no markup file open for editing";
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  driver.PumpUntilIdle();
  ASSERT_TRUE(Shown(control->takeoffBar.get()));
  EXPECT_FALSE(Shown(control->markupToolsBar.get()));
  using B = CTakeoffbarCtrl;
  for (int32_t item : {B::kSelect, B::kLine, B::kPolyline, B::kPolygon, B::kRectangle, B::kCircle, B::kCount})
    EXPECT_TRUE(control->takeoffBar->FindControlByDlgId(item)->IsShown()) << item;
  Press(control->takeoffBar->FindControlByDlgId(B::kSelect)->GetWindow());
  EXPECT_EQ(MouseTool(), 10);
  SetToolBarType(u"0");
  EXPECT_FALSE(Shown(control->takeoffBar.get()));
  EXPECT_TRUE(Shown(control->markupToolsBar.get())) << "the markup tools take the column back";
  SetToolBarType(u"2");
  EXPECT_TRUE(Shown(control->measureBar.get()));
  EXPECT_FALSE(Shown(control->markupToolsBar.get()));
}

TEST_F(MeasureBarsTest, ATakeoffToolTheCategoryNoLongerAllowsGivesWayToTheCategorysTool) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  SetToolBarType(u"3");
  CurrentCategory(u"Walls", Measure::kLength);
  ASSERT_EQ(viewer->put_MouseTool(43), S_OK);
  ASSERT_EQ(MouseTool(), 43) << "a length category allows the takeoff polyline";
  // An area category made current forbids the polyline: the next update takes the polygon.
  CurrentCategory(u"Floors", Measure::kArea);
  control->takeoffBar->Refresh();
  EXPECT_EQ(MouseTool(), 44);
  EXPECT_EQ(Checked(*control->takeoffBar, {CTakeoffbarCtrl::kPolyline, CTakeoffbarCtrl::kPolygon}),
            std::vector<int32_t>{CTakeoffbarCtrl::kPolygon});
  // A count category that may not be edited: no tool of a category, the pan tool.
  CurrentCategory(u"Doors", Measure::kCount, false);
  control->takeoffBar->Refresh();
  EXPECT_EQ(MouseTool(), 2);
  // A tool that is still allowed stays.
  CurrentCategory(u"Slabs", Measure::kArea);
  ASSERT_EQ(viewer->put_MouseTool(45), S_OK);
  control->takeoffBar->Refresh();
  EXPECT_EQ(MouseTool(), 45);
}

// Closing the edit markup leaves nothing to make takeoffs in: a takeoff tool gives way to the
// pan tool, while a plain measuring tool, which needs no markup, stays.
TEST_F(MeasureBarsTest, ClosingTheEditMarkupTakesTheTakeoffToolAway) {
  Open();
  for (SHORT tool : {SHORT{44}, SHORT{47}, SHORT{7}}) {
    SCOPED_TRACE(tool);
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    SetToolBarType(u"3");
    CurrentCategory(tool == 47 ? u"Doors" : u"Floors", tool == 47 ? Measure::kCount : Measure::kArea);
    ASSERT_EQ(viewer->put_MouseTool(tool), S_OK);
    ASSERT_EQ(MouseTool(), tool);
    LONG cancelled = 0;
    ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
    driver.PumpUntilIdle();
    EXPECT_EQ(MouseTool(), tool == 7 ? 7 : 2);
    EXPECT_EQ(control->IsMeasureToolActive(), tool == 7);
  }
}

TEST_F(MeasureBarsTest, TheLineToolsValuesShowInThePagesUnitsAsThePointerMoves) {
  Open();
  ScaleTheFloorPlan();
  PressTask(CTaskbarCtrl::kMeasure);
  ASSERT_TRUE(Results().IsShown()) << "a measuring tool is current";
  EXPECT_TRUE(IsChild(control->infoBar->GetHwnd(), Results().GetHwnd()));
  // The floor plan's inner wall from (120, 520) to (480, 520), 3.6 inches: clicked a pixel or two
  // off each end, the ends snap onto the wall's, snapping being on from the start.
  ASSERT_TRUE(ResultShown(F::kSnap));
  EXPECT_EQ(SendDlgItemMessageW(Results().GetHwnd(), F::kSnap, BM_GETCHECK, 0, 0), BST_CHECKED);
  const POINT a = Pixel(120, 520), b = Pixel(480, 520);
  driver.Move(Drawing(), POINT{a.x + 2, a.y + 1});
  driver.Click(Drawing(), POINT{a.x + 2, a.y + 1});
  driver.Move(Drawing(), POINT{b.x - 1, b.y - 2});
  driver.PumpUntilIdle();
  EXPECT_EQ(Field(F::kFirstValue), "14.40  ft") << "the end follows the pointer";
  driver.Click(Drawing(), POINT{b.x - 1, b.y - 2});
  driver.PumpUntilIdle();
  EXPECT_EQ(Field(F::kFirstValue), "14.40  ft");
  EXPECT_EQ(Field(F::kSecondValue), "0.00 ") << "the angle";
  // The Snap box hands its state to the controller.
  driver.Click(GetDlgItem(Results().GetHwnd(), F::kSnap), POINT{3, 3});
  driver.PumpUntilIdle();
  EXPECT_FALSE(control->triadManager->GetActiveController()->IsSnapEnabled());
  EXPECT_TRUE(ResultShown(F::kAngleIcon));
  EXPECT_FALSE(ResultShown(F::kThirdValue));
  EXPECT_EQ(Ascii(Results().FindControlByDlgId(F::kLengthIcon)->TooltipText()), "Segment Distance ");
  EXPECT_EQ(Ascii(Results().FindControlByDlgId(F::kFirstValue)->GetAccName()), "Segment Distance ")
      << "a field is named by its icon";

  // The rectangle tool: width and height.
  ASSERT_EQ(viewer->put_MouseTool(9), S_OK);
  driver.PumpUntilIdle();
  EXPECT_EQ(Ascii(Results().FindControlByDlgId(F::kLengthIcon)->TooltipText()), "Width");
  EXPECT_TRUE(ResultShown(F::kHeightIcon));
  EXPECT_TRUE(ResultShown(F::kRectangleAreaIcon));
  EXPECT_TRUE(ResultShown(F::kThirdValue));
  EXPECT_FALSE(ResultShown(F::kAngleIcon));
}

// The bar takes the information region's theme: on a dark one the length, rectangle area and
// polyline total icons show their light pictures and the check boxes read light grey; on a
// light one the dark pictures and black. Read from the bar as drawn.
TEST_F(MeasureBarsTest, OnADarkInformationRegionTheIconsAndCheckBoxesTurnLight) {
  Open();
  const auto part = [](const RECT& r) {
    return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" + std::to_string(r.left) +
           "+" + std::to_string(r.top);
  };
  // The lightest or darkest grey of a part of the picture, from 0 to 1.
  const auto brightness = [&](const std::string& picture, const RECT& r, const char* which) {
    return std::atof(testsupport::CommandOutput("convert '" + picture + "' -crop " + part(r) +
                                                " +repage -colorspace gray -format '%[fx:" + which + "]' info:")
                         .c_str());
  };
  for (const auto& [theme, dark] : {std::pair{u"Black", true}, std::pair{u"Silver", false}}) {
    ASSERT_EQ(viewer->ApplyColorCustomization(com::Bstr(theme).Get(), 2), S_OK);
    for (const auto& [tool, icons] : {std::pair{9, std::vector<int32_t>{F::kLengthIcon, F::kRectangleAreaIcon}},
                                      std::pair{35, std::vector<int32_t>{F::kTotalIcon}}}) {
      ASSERT_EQ(viewer->put_MouseTool(static_cast<SHORT>(tool)), S_OK);
      driver.PumpUntilIdle();
      ASSERT_TRUE(Results().IsShown());
      const std::string picture = folder.Native("results.png");
      ASSERT_TRUE(driver.RenderToPng(Results().GetHwnd(), picture));
      for (int32_t icon : icons) {
        ASSERT_TRUE(ResultShown(icon)) << icon;
        const RECT place = PlaceIn(Results().FindControlByDlgId(icon)->GetWindow(), Results().GetHwnd());
        if (dark) EXPECT_GT(brightness(picture, place, "maxima"), 0.6) << "no light ink on icon " << icon;
        else EXPECT_LT(brightness(picture, place, "minima"), 0.35) << "no dark ink on icon " << icon;
      }
      // The label, right of the 13-pixel box and its 4-pixel gap.
      RECT label = PlaceIn(GetDlgItem(Results().GetHwnd(), F::kSnap), Results().GetHwnd());
      label.left += 17;
      const std::string box = part(label);
      EXPECT_EQ(testsupport::ColourShare(picture, box, "#E8E8E8") > 0, dark) << kernel::ToUtf8(theme);
      EXPECT_EQ(testsupport::ColourShare(picture, box, "#000000") > 0, !dark) << kernel::ToUtf8(theme);
    }
  }
}

TEST_F(MeasureBarsTest, TheCountToolShowsItsCountAndItsRemoveButtons) {
  Open();
  ASSERT_EQ(viewer->put_MouseTool(32), S_OK);
  driver.PumpUntilIdle();
  ASSERT_TRUE(Results().IsShown());
  for (int32_t item : {F::kFirstValue, F::kCursor, F::kRemoveLastCount, F::kRemoveAllCounts, F::kCountIcon})
    EXPECT_TRUE(ResultShown(item)) << item;
  for (int32_t item : {F::kSecondValue, F::kThirdValue, F::kSnap}) EXPECT_FALSE(ResultShown(item)) << item;
  for (float x : {150.f, 250.f, 350.f}) ClickPage(x, 300);
  EXPECT_EQ(Field(F::kFirstValue), "3");
  EXPECT_NE(Field(F::kCursor), "") << "the cursor position stays";
  Press(Results().FindControlByDlgId(F::kRemoveLastCount)->GetWindow());
  EXPECT_EQ(Field(F::kFirstValue), "2");
  Press(Results().FindControlByDlgId(F::kRemoveAllCounts)->GetWindow());
  EXPECT_EQ(Field(F::kFirstValue), "0");
  EXPECT_EQ(control->triadManager->GetActiveController()->GetMeasurePointCount(), 0);
}

TEST_F(MeasureBarsTest, WithTheSelectToolTheBarShowsOnlyWhileAMeasurementsCategoryIsInPlay) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(10), S_OK);
  driver.PumpUntilIdle();
  EXPECT_FALSE(Results().IsShown()) << "no measurement selected";
  const std::u16string walls = CurrentCategory(u"Walls", Measure::kLength);
  const std::vector<std::u16string> ids =
      CreateMarkups({{"MeasureRectangle", u"", 0.2, 0.2, 0.4, 0.4, u"categoryguid=\"" + walls + u"\""}});
  ASSERT_EQ(ids.size(), 1u);
  control->GetMarkupController()->ClearSelection(true);
  driver.PumpUntilIdle();
  EXPECT_FALSE(Results().IsShown());
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[0]).Get(), 0, com::Bstr(u"").Get()), S_OK);
  driver.PumpUntilIdle();
  EXPECT_TRUE(Results().IsShown()) << "the selected measurement names its category";
  EXPECT_TRUE(ResultShown(F::kShowLeader)) << "a category is current";
  // The selected rectangle shows the fields of the takeoff polygon tool: perimeter and area.
  for (int32_t item : {F::kPerimeterIcon, F::kSecondValue, F::kPolygonAreaIcon, F::kThirdValue})
    EXPECT_TRUE(ResultShown(item)) << item;
  for (int32_t item : {F::kFirstValue, F::kCursor, F::kHeightIcon}) EXPECT_FALSE(ResultShown(item)) << item;
  control->GetMarkupController()->ClearSelection(true);
  driver.PumpUntilIdle();
  EXPECT_FALSE(Results().IsShown());
}

}  // namespace
}  // namespace OXU::testing
