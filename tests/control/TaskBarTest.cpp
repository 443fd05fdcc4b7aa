// The task bar of the control: the takeoff button that shows only where takeoff is allowed and
// chosen, and the measure menu's switch that follows it; the exit button the host asks for; the
// review draft's publish that finalises redactions again whatever the publish did; the redact
// split button that readies a markup before its menu opens; and the bar's place on top.
#include <gtest/gtest.h>

#include <string>

#include "ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/COXTBButton.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/CVerifyPanel.h"
#include "ui/tasks/CPDFExportOptionsDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kNotifyButtonPressed = 81;

class TaskBarTest : public ViewerControlTest {
 protected:
  CTaskbarCtrl& Bar() { return *control->taskBar; }
  HWND Item(int item) { return GetDlgItem(Bar().GetHwnd(), item); }
  bool Shows(int item) { return IsWindowVisible(Item(item)) != 0; }
  void SetParam(const char16_t* name, const char16_t* value) {
    EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(name).Get(), com::Bstr(value).Get(), 0), S_OK);
  }
  std::u16string Param(const char16_t* name) {
    const DLString value = control->parameters->GetValue(name).text;
    return std::u16string(value.GetData(), static_cast<size_t>(value.GetLength()));
  }
  std::u16string ExportParam(LONG kind, const char16_t* name) {
    BSTR text = nullptr;
    viewer->GetExportParam(kind, com::Bstr(name).Get(), &text);
    std::u16string value(com::BstrView(text));
    SysFreeString(text);
    return value;
  }
  // The measure menu's items as it would open now.
  std::string MeasureMenu() {
    HMENU menu = Bar().LoadMenuAsShown(CTaskbarCtrl::kMeasureMenu);
    std::string items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
      char16_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
      items += std::string(text, text + std::char_traits<char16_t>::length(text)) + "|";
    }
    DestroyMenu(menu);
    return items;
  }
  void Click(int item) {
    driver.Click(Item(item), POINT{4, 4});
    driver.Advance(kOpeningAnimation);
  }
};

TEST_F(TaskBarTest, TheBarRunsAlongTheTopWithItsOwnHeight) {
  Open();
  RECT bar{};
  GetWindowRect(Bar().GetHwnd(), &bar);
  MapWindowPoints(nullptr, control->Window(), reinterpret_cast<POINT*>(&bar), 2);
  EXPECT_EQ(bar.bottom - bar.top, CTaskbarCtrl::kThickness);
  EXPECT_EQ(bar.top, 1);
  RECT info{};
  GetWindowRect(control->infoBar->GetHwnd(), &info);
  MapWindowPoints(nullptr, control->Window(), reinterpret_cast<POINT*>(&info), 2);
  EXPECT_EQ(info.top, bar.bottom) << "the information bar follows under it";
  for (int item : {CTaskbarCtrl::kMarkup, CTaskbarCtrl::kPrint, CTaskbarCtrl::kAnnotate, CTaskbarCtrl::kPublish})
    EXPECT_TRUE(Shows(item)) << item;
}

TEST_F(TaskBarTest, TakeoffShowsOnlyWhereItIsAllowedAndChosen) {
  Open();
  // The choice persists from control to control: this one starts from measuring.
  control->parameters->GetPersistedSettings().SetDoTakeoff(false);
  Bar().Refresh();
  EXPECT_TRUE(Shows(CTaskbarCtrl::kMeasure));
  EXPECT_FALSE(Shows(CTaskbarCtrl::kTakeoff));
  EXPECT_NE(MeasureMenu().find("Takeoff|"), std::string::npos) << MeasureMenu();

  control->parameters->GetPersistedSettings().SetDoTakeoff(true);
  Bar().Refresh();
  EXPECT_TRUE(Shows(CTaskbarCtrl::kTakeoff));
  EXPECT_FALSE(Shows(CTaskbarCtrl::kMeasure));
  EXPECT_TRUE(Bar().IsTakeoffMode());
  EXPECT_EQ(MeasureMenu().rfind("Measure|", 0), 0u) << "the switch offers measuring: " << MeasureMenu();

  SetParam(u"enabletakeoffpanel", u"false");
  for (int refresh = 0; refresh < 2; ++refresh) {
    Bar().Refresh();
    EXPECT_FALSE(Shows(CTaskbarCtrl::kTakeoff)) << "never with takeoff off";
    EXPECT_TRUE(Shows(CTaskbarCtrl::kMeasure));
    EXPECT_EQ(MeasureMenu().find("Takeoff"), std::string::npos) << MeasureMenu();
    EXPECT_EQ(MeasureMenu().find("Measure|"), std::string::npos) << MeasureMenu();
  }
}

// The switch flips the buttons and stores the choice that the next refresh follows.
TEST_F(TaskBarTest, TheSwitchStoresTheChoice) {
  Open();
  control->parameters->GetPersistedSettings().SetDoTakeoff(false);
  Bar().Refresh();
  Bar().OnCommand(CTaskbarCtrl::kMeasureTakeoffItem);
  EXPECT_TRUE(control->parameters->GetPersistedSettings().GetDoTakeoff());
  EXPECT_TRUE(Shows(CTaskbarCtrl::kTakeoff));
  EXPECT_EQ(Param(u"markuptoolbartype"), u"3");
  Bar().OnCommand(CTaskbarCtrl::kMeasureTakeoffItem);
  EXPECT_FALSE(control->parameters->GetPersistedSettings().GetDoTakeoff());
  EXPECT_TRUE(Shows(CTaskbarCtrl::kMeasure));
  EXPECT_EQ(Param(u"markuptoolbartype"), u"2");
}

TEST_F(TaskBarTest, TheExitButtonIsTheHostsOnlyWhenAskedFor) {
  Open();
  EXPECT_FALSE(Shows(CTaskbarCtrl::kExit));
  Bar().OnControlClicked(CTaskbarCtrl::kExit);
  EXPECT_EQ(log->Count(kNotifyButtonPressed), 0) << "a hidden exit button fires nothing";

  SetParam(u"showexitbutton", u"true");
  Bar().Refresh();
  ASSERT_TRUE(Shows(CTaskbarCtrl::kExit));
  Click(CTaskbarCtrl::kExit);
  ASSERT_EQ(log->Count(kNotifyButtonPressed), 1);
  EXPECT_EQ(log->events.back().number, CTaskbarCtrl::kExitButtonId);
}

// The draft publishes with its redactions unapplied, and finalising is on again afterwards even
// when the user cancels the publish.
TEST_F(TaskBarTest, TheReviewDraftFinalisesRedactionsAgainWhateverThePublishDid) {
  Open();
  std::u16string during;
  driver.Answer(Match::Dialog(CPDFExportOptionsDlg::kTemplate),
                {Action::Run([&](HWND) { during = ExportParam(1, u"FinalizeRedactions"); }), Action::Click(IDCANCEL)});
  Bar().OnCommand(42072);
  EXPECT_EQ(during, u"false") << "the options dialog opened while finalising was off";
  EXPECT_EQ(ExportParam(1, u"FinalizeRedactions"), u"true");
}

TEST_F(TaskBarTest, TheRedactArrowReadiesAMarkupBeforeItsMenu) {
  Open();
  LONG loaded = 1;
  viewer->get_MarkupEditLoaded(&loaded);
  ASSERT_EQ(loaded, 0);
  auto* redact = static_cast<COXTBButton*>(Bar().FindControlByDlgId(CTaskbarCtrl::kRedact));
  ASSERT_NE(redact, nullptr);
  driver.AnswerMenu(0);
  driver.Click(Item(CTaskbarCtrl::kRedact), POINT{(redact->ArrowPart().left + redact->ArrowPart().right) / 2, 4});
  ASSERT_FALSE(driver.MenuSnapshots().empty());
  EXPECT_NE(driver.MenuSnapshots().back().find("PDF (not redacted)"), std::string::npos) << driver.MenuSnapshots().back();
  EXPECT_EQ(Param(u"markuptoolbartype"), u"1");
  viewer->get_MarkupEditLoaded(&loaded);
  EXPECT_EQ(loaded, 1);
}

// The two verification items open the search-and-review panel on their kind of verification,
// whichever kind it showed before.
TEST_F(TaskBarTest, TheVerifyItemsOpenThePanelOnTheirKind) {
  Open();
  struct Case {
    int item;
    int kind;
  };
  for (const Case& item : {Case{42077, CVerifyPanel::kImageAreas}, Case{42076, CVerifyPanel::kRedactions},
                           Case{42077, CVerifyPanel::kImageAreas}}) {
    Bar().OnCommand(item.item);
    LONG shown = 0;
    ASSERT_EQ(viewer->GetDisplayPanel(CPanelContainerCtrl::kVerify, &shown), S_OK);
    EXPECT_EQ(shown, 1) << item.item;
    ASSERT_NE(control->panelContainer->GetVerifyPanel(), nullptr);
    EXPECT_EQ(control->panelContainer->GetVerifyPanel()->GetTarget(), item.kind) << item.item;
  }
}


}  // namespace
}  // namespace OXU::testing
