// The compare bar of the control with the demo package compared with its revision, driven on the
// headless window system: shown only while a compare document is attached, the mode buttons and
// their checks, the slider that only the overlay modes show, the alignment the align tool made,
// the row that drops Help when narrow, and Compare Settings with its default colours and its
// size text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RevisionComparedFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/CControlParameters.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/Controls.h"
#include "support/PaletteChoice.h"
#include "ui/customisation/options/CCompareOptions.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/CCompareSettingsDlg.h"
#include "ui/tasks/ZODCompareCtrl.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

class CompareBarTest : public RevisionComparedTest {
 protected:
  ZODCompareCtrl& Bar() { return *control->compareBar; }
  HWND Item(int32_t item) { return GetDlgItem(Bar().GetHwnd(), item); }
  // Where an item of the bar stands, in the bar's client coordinates.
  RECT Place(int32_t item) {
    RECT place{};
    GetWindowRect(Item(item), &place);
    MapWindowPoints(nullptr, Bar().GetHwnd(), reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  void ClickButton(int32_t item) { driver.Click(Item(item), POINT{6, 6}); }
  CCompareOptions& Options() { return control->parameters->GetCompareOptions(); }
};

// Every button but Help (which shows the information bar's) has a picture of its own, and a
// second one for dark themes.
TEST_F(CompareBarTest, EachButtonHasPicturesOfItsOwn) {
  constexpr std::pair<int, int> kPictures[] = {{3025, 3005}, {3024, 3006}, {3026, 3007}, {3027, 3008}, {3023, 3009},
                                               {3020, 3010}, {3019, 3011}, {3021, 3012}, {3028, 3013}, {3629, 3628},
                                               {3401, 3400}, {3022, 3014}, {3015, 3001}, {3018, 3000}};
  const auto bytes = [](int id) {
    const HRSRC found = FindResourceW(ShellModule(), MAKEINTRESOURCEW(id), u"PNG");
    const void* data = found != nullptr ? LockResource(LoadResource(ShellModule(), found)) : nullptr;
    return data != nullptr ? std::string(static_cast<const char*>(data), SizeofResource(ShellModule(), found))
                           : std::string();
  };
  std::set<std::string> seen;
  for (const auto& [light, dark] : kPictures) {
    const std::string forLight = bytes(light), forDark = bytes(dark);
    ASSERT_FALSE(forLight.empty()) << light;
    ASSERT_FALSE(forDark.empty()) << dark;
    EXPECT_NE(forLight, forDark) << light;
    EXPECT_TRUE(seen.insert(forLight).second) << light << " shares its picture";
    EXPECT_TRUE(seen.insert(forDark).second) << dark << " shares its picture";
  }
}

TEST_F(CompareBarTest, TheBarIsShownOnlyWhileACompareDocumentIsAttached) {
  EXPECT_TRUE(IsWindowVisible(Bar().GetHwnd()));
  EXPECT_EQ(viewer->CloseCompareFile(), S_OK);
  driver.Advance(kOpeningAnimation);
  EXPECT_FALSE(IsWindowVisible(Bar().GetHwnd()));
}

TEST_F(CompareBarTest, InTheSingleDocumentModesTheSliderGoesAndTheButtonsRightOfItMoveLeft) {
  ClickButton(ZODCompareCtrl::kOverlay);
  ASSERT_TRUE(Bar().IsSliderShown());
  const int sliderWidth = Place(ZODCompareCtrl::kSlider).right - Place(ZODCompareCtrl::kSlider).left;
  const int reportBefore = Place(ZODCompareCtrl::kReport).left;
  for (const int32_t single : {ZODCompareCtrl::kOpenFile, ZODCompareCtrl::kCompareFile}) {
    ClickButton(single);
    EXPECT_FALSE(Bar().IsSliderShown());
    EXPECT_FALSE(IsWindowVisible(Item(ZODCompareCtrl::kSlider)));
    EXPECT_FALSE(IsWindowVisible(Item(ZODCompareCtrl::kSliderSeparator)));
    EXPECT_EQ(Place(ZODCompareCtrl::kReport).left, reportBefore - sliderWidth - 24) << single;
  }
}

TEST_F(CompareBarTest, TextCompareChecksItsButtonAndUnchecksThePreviousMode) {
  ClickButton(ZODCompareCtrl::kSideBySide);
  ASSERT_TRUE(Bar().Button(ZODCompareCtrl::kSideBySide)->IsChecked());
  ClickButton(ZODCompareCtrl::kTextCompare);
  SHORT mode = 0;
  viewer->get_CompareViewMode(&mode);
  EXPECT_EQ(mode, 10);
  EXPECT_TRUE(Bar().Button(ZODCompareCtrl::kTextCompare)->IsChecked());
  EXPECT_FALSE(Bar().Button(ZODCompareCtrl::kSideBySide)->IsChecked());
}

// A line drawn with the align tool on each document lies them over each other anew: the bar
// offers to clear the alignment once the second line is done, and its hint goes.
TEST_F(CompareBarTest, AligningByALineOnEachDocumentOffersToClearTheAlignment) {
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  const auto drawLine = [&](int32_t document, POINT from, POINT to) {
    ClickButton(document);
    ClickButton(ZODCompareCtrl::kAlign);
    for (const POINT at : {from, to}) {
      driver.Advance(kOpeningAnimation);  // apart from the click before: no double click
      driver.Click(drawing, at);
      driver.PumpUntilIdle();
    }
  };
  drawLine(ZODCompareCtrl::kOpenFile, POINT{200, 200}, POINT{300, 200});
  EXPECT_FALSE(Bar().Button(ZODCompareCtrl::kClearAlign)->IsShown()) << "one document's line aligns nothing";
  EXPECT_TRUE(IsWindowVisible(Item(ZODCompareCtrl::kHint)));
  drawLine(ZODCompareCtrl::kCompareFile, POINT{210, 220}, POINT{310, 230});
  EXPECT_TRUE(Bar().Button(ZODCompareCtrl::kClearAlign)->IsShown());
  EXPECT_FALSE(IsWindowVisible(Item(ZODCompareCtrl::kHint)));
}

TEST_F(CompareBarTest, ANarrowControlHidesHelpRatherThanOverlapping) {
  RECT bar{};
  GetClientRect(Bar().GetHwnd(), &bar);
  EXPECT_TRUE(Bar().Button(ZODCompareCtrl::kHelp)->IsShown()) << "room at 640 pixels";
  MoveWindow(Bar().GetHwnd(), 0, 0, 300, bar.bottom, TRUE);
  EXPECT_FALSE(Bar().Button(ZODCompareCtrl::kHelp)->IsShown());
  MoveWindow(Bar().GetHwnd(), 0, 0, bar.right, bar.bottom, TRUE);
  EXPECT_TRUE(Bar().Button(ZODCompareCtrl::kHelp)->IsShown());
  EXPECT_GE(Place(ZODCompareCtrl::kHelp).left, Place(ZODCompareCtrl::kReport).right);
}

TEST_F(CompareBarTest, DefaultColoursStayAfterCancelAndASizeThatIsNoNumberIsStoredAsZero) {
  Options().SetAddColor(0x123456);
  Options().SetDeleteColor(0x654321);
  driver.Answer(Match::Dialog(CCompareSettingsDlg::kTemplate),
                {Action::Click(CCompareSettingsDlg::kDefaultColours), Action::Click(IDCANCEL)});
  ClickButton(ZODCompareCtrl::kSettings);
  const CCompareOptions defaults;
  EXPECT_EQ(Options().GetAddColor(), defaults.GetAddColor());
  EXPECT_EQ(Options().GetDeleteColor(), defaults.GetDeleteColor());
  EXPECT_EQ(Options().GetChangeColor(), defaults.GetChangeColor());

  driver.Answer(Match::Dialog(CCompareSettingsDlg::kTemplate),
                {Action::SetText(CCompareSettingsDlg::kSize, u"large"), Action::Click(IDOK)});
  ClickButton(ZODCompareCtrl::kSettings);
  EXPECT_EQ(Options().GetFontSize(), 0);
  EXPECT_EQ(CCompareSettingsDlg::ParseFontSize(u"14pt"), 14);
}

// A colour picked from a button's palette is that kind's colour after OK; the others stay.
TEST_F(CompareBarTest, APaletteColourIsTheColourOfItsKindOfChange) {
  Options().SetAddColor(0x123456);
  Options().SetChangeColor(0x654321);
  driver.Answer(Match::Dialog(CCompareSettingsDlg::kTemplate),
                {testsupport::PickFromPalette(driver, CCompareSettingsDlg::kDeletions), Action::Click(IDOK)});
  ClickButton(ZODCompareCtrl::kSettings);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(Options().GetDeleteColor(), testsupport::kPaletteBlue);
  EXPECT_EQ(Options().GetAddColor(), 0x123456u);
  EXPECT_EQ(Options().GetChangeColor(), 0x654321u);
}

}  // namespace
}  // namespace OXU::testing
