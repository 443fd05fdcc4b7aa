// The redaction tools bar as a user meets it: "Redact" on the task bar puts it in the left
// column with its nine buttons, "Annotate" takes it away again, and without a markup or with the
// host hiding it, it stays away; its tool buttons select their tools and the current tool's
// button is the checked one; each dialog button opens its dialog with the Redact Area tool
// chosen, so that the area tool's button is checked afterwards; F6 and Ctrl+6 bring the keyboard
// to it; and on a picture the buttons whose commands need text grey.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "platform/com/Bstr.h"
#include "platform/win/Input.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/shell/CPanelToggleCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/tasks/CFindAndRedactDlg.h"
#include "ui/tasks/CFindAndRedactFromToDlg.h"
#include "ui/tasks/CRedactPagesDlg.h"
#include "ui/tasks/CRedactPatternDlg.h"
#include "ui/tasks/CRedactScriptManagerDlg.h"
#include "ui/tasks/CRedactionbarCtrl.h"

namespace OXU::testing {
namespace {

using Bar = CRedactionbarCtrl;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr int32_t kColumn[] = {Bar::kSelectTool,    Bar::kAreaTool,      Bar::kTextTool,
                               Bar::kAllowAreaTool, Bar::kPrivacyInfo,   Bar::kFindAndRedact,
                               Bar::kFindAndRedactFromTo, Bar::kScripts, Bar::kPages};

class RedactionBarTest : public MarkupFilesTest {
 protected:
  Bar& RedactionBar() { return *control->redactionBar; }
  bool BarShown() { return IsWindowVisible(RedactionBar().GetHwnd()) != 0; }
  COXControl& Button(int32_t item) { return *RedactionBar().FindControlByDlgId(item); }
  void Press(HWND window) {
    driver.Click(window, POINT{4, 4});
    driver.Advance(kOpeningAnimation);
  }
  void PressTask(int32_t item) { Press(GetDlgItem(control->taskBar->GetHwnd(), item)); }
  void PressBar(int32_t item) { Press(Button(item).GetWindow()); }
  SHORT MouseTool() {
    SHORT tool = 0;
    EXPECT_EQ(viewer->get_MouseTool(&tool), S_OK);
    return tool;
  }
  // The buttons that are checked once the control has heard of the tool.
  std::vector<int32_t> Checked() {
    driver.Advance(1);
    std::vector<int32_t> checked;
    for (int32_t item : kColumn)
      if (Button(item).IsChecked()) checked.push_back(item);
    return checked;
  }
  void OpenForRedacting() {
    Open();
    PressTask(CTaskbarCtrl::kRedact);
    ASSERT_TRUE(BarShown());
  }
};

TEST_F(RedactionBarTest, RedactOnTheTaskBarPutsTheBarInTheLeftColumnAndAnnotateTakesItAway) {
  Open();
  EXPECT_FALSE(BarShown());
  PressTask(CTaskbarCtrl::kRedact);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1) << "a markup to redact in was made";
  ASSERT_TRUE(BarShown());
  const HWND window = control->Window();
  const RECT bar = PlaceIn(RedactionBar().GetHwnd(), window);
  EXPECT_EQ(bar.left, 1);
  EXPECT_EQ(bar.right - bar.left, Bar::kThickness);
  const HWND info = control->infoBar->GetHwnd();
  const HWND above = IsWindowVisible(info) ? info : control->taskBar->GetHwnd();
  EXPECT_EQ(bar.top, PlaceIn(above, window).bottom);
  EXPECT_EQ(PlaceIn(control->GetDocumentDrawingWindow()->GetHwnd(), window).left, bar.right)
      << "the document moves right of the column";
  // The nine buttons down the column in their order, each named for assistive tools by its tip.
  int below = 0;
  for (int32_t item : kColumn) {
    ASSERT_TRUE(Button(item).IsShown()) << item;
    const RECT place = PlaceIn(Button(item).GetWindow(), RedactionBar().GetHwnd());
    EXPECT_EQ(place.left, 2) << item;
    EXPECT_GE(place.top, below) << item;
    below = place.bottom;
  }
  EXPECT_LE(below, bar.bottom - bar.top) << "the column fits the bar";
  EXPECT_EQ(Button(Bar::kFindAndRedact).TooltipText().Compare(u"Find & Redact"), 0);
  EXPECT_EQ(Button(Bar::kFindAndRedactFromTo).TooltipText().Compare(u"Find & Redact From/To"), 0);

  PressTask(CTaskbarCtrl::kAnnotate);
  EXPECT_FALSE(BarShown()) << "the markup tools take the column";
  ASSERT_TRUE(IsWindowVisible(control->markupToolsBar->GetHwnd()));
  EXPECT_EQ(PlaceIn(control->GetDocumentDrawingWindow()->GetHwnd(), window).left,
            PlaceIn(control->markupToolsBar->GetHwnd(), window).right);
}

TEST_F(RedactionBarTest, TheBarStaysAwayWithoutAMarkupOrWhenTheHostHidesIt) {
  Open();
  EXPECT_EQ(viewer->SetOrlixXParam(com::Bstr(u"markuptoolbartype").Get(), com::Bstr(u"1").Get(), 0), S_OK);
  EXPECT_FALSE(BarShown()) << "no markup to redact in";
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  EXPECT_TRUE(BarShown());
  ASSERT_EQ(viewer->DisplayCtrl(Bar::kOxid, 0), S_OK);
  EXPECT_FALSE(BarShown());
  ASSERT_EQ(viewer->DisplayCtrl(Bar::kOxid, 1), S_OK);
  EXPECT_TRUE(BarShown());
  // A single button the host hides goes at the next refresh (here a change of tool); the others
  // close up.
  ASSERT_EQ(viewer->DisplayCtrl(2005, 0), S_OK);
  ASSERT_EQ(viewer->put_MouseTool(33), S_OK);
  driver.Advance(1);
  EXPECT_FALSE(Button(Bar::kFindAndRedact).IsShown());
  EXPECT_TRUE(Button(Bar::kFindAndRedactFromTo).IsShown());
  EXPECT_EQ(PlaceIn(Button(Bar::kFindAndRedactFromTo).GetWindow(), RedactionBar().GetHwnd()).top,
            PlaceIn(Button(Bar::kPrivacyInfo).GetWindow(), RedactionBar().GetHwnd()).bottom + 2);
}

TEST_F(RedactionBarTest, ToolButtonsSelectTheirToolsAndTheCurrentToolsButtonIsChecked) {
  OpenForRedacting();
  const struct {
    int32_t item;
    SHORT tool;
  } tools[] = {{Bar::kAreaTool, 33}, {Bar::kTextTool, 54}, {Bar::kAllowAreaTool, 40}, {Bar::kSelectTool, 10}};
  for (const auto& tool : tools) {
    PressBar(tool.item);
    EXPECT_EQ(MouseTool(), tool.tool) << tool.item;
    EXPECT_EQ(Checked(), std::vector<int32_t>{tool.item});
  }
  ASSERT_EQ(viewer->put_MouseTool(2), S_OK);
  EXPECT_TRUE(Checked().empty()) << "no button for the pan tool";
}

TEST_F(RedactionBarTest, EachDialogButtonOpensItsDialogWithTheAreaToolChosen) {
  OpenForRedacting();
  const struct {
    int32_t item;
    int dialog;
    int close;
  } dialogs[] = {{Bar::kPrivacyInfo, CRedactPatternDlg::kTemplate, IDCANCEL},
                 {Bar::kFindAndRedact, CFindAndRedactDlg::kTemplate, CFindAndRedactDlg::kClose},
                 {Bar::kFindAndRedactFromTo, CFindAndRedactFromToDlg::kTemplate, CFindAndRedactDlg::kClose},
                 {Bar::kScripts, CRedactScriptManagerDlg::kTemplate, IDCANCEL},
                 {Bar::kPages, CRedactPagesDlg::kTemplate, IDCANCEL}};
  for (const auto& d : dialogs) {
    ASSERT_EQ(viewer->put_MouseTool(10), S_OK);
    SHORT toolWhileShown = 0;
    driver.Answer(Match::Dialog(d.dialog), {Action::Run([&](HWND) { toolWhileShown = MouseTool(); }),
                                            Action::Click(d.close)});
    PressBar(d.item);
    EXPECT_EQ(driver.PendingAnswers(), 0u) << "dialog " << d.dialog << " was not shown";
    EXPECT_EQ(toolWhileShown, Bar::kAreaToolNumber) << d.dialog;
    EXPECT_EQ(Checked(), std::vector<int32_t>{Bar::kAreaTool}) << d.dialog;
  }
}

// The bar takes its turn in the keyboard's walk over the control: F6 from the panel bar beside
// the side panels reaches it and goes on to the document, and Ctrl+6 reaches it from the document
// as the bar of the left column.
TEST_F(RedactionBarTest, F6AndCtrl6ReachTheBar) {
  OpenForRedacting();
  // The releases as the host's key translation hands them to the control.
  const auto release = [&](WPARAM key) {
    MSG up{};
    up.hwnd = GetFocus();
    up.message = WM_KEYUP;
    up.wParam = key;
    return control->OnNavigationKeyUp(up);
  };
  const auto holdCtrl = [&](bool down) {
    oxu::win::input::RawInput ctrl;
    ctrl.kind = down ? oxu::win::input::Kind::KeyDown : oxu::win::input::Kind::KeyUp;
    ctrl.vk = VK_CONTROL;
    oxu::win::input::Inject(ctrl);
    driver.PumpUntilIdle();
  };
  const auto inBar = [&] { return IsChild(RedactionBar().GetHwnd(), GetFocus()) != 0; };
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(control->panelToggle->GetHwnd());
  ASSERT_TRUE(release(VK_F6));
  EXPECT_TRUE(inBar());
  ASSERT_TRUE(release(VK_F6));
  EXPECT_EQ(GetFocus(), drawing);
  holdCtrl(true);
  EXPECT_TRUE(release('6'));
  holdCtrl(false);
  EXPECT_TRUE(inBar());
}

// On a scanned page there is no text to search: the buttons of Find & Redact and its From/To
// form (both command 228), of the privacy patterns (227), of the scripts (226) and the Redact
// Text tool grey but stay, while whole pages and the area tools go on.
TEST_F(RedactionBarTest, OnAPictureTheButtonsThatSearchTextGrey) {
  Open();
  const std::string picture = folder.Native("scan.png");
  ASSERT_TRUE(driver.RenderToPng(control->Window(), picture));
  PutFilename(picture);
  ASSERT_TRUE(control->IsDocumentLoaded());
  PressTask(CTaskbarCtrl::kRedact);
  ASSERT_TRUE(BarShown());
  for (int32_t item :
       {Bar::kFindAndRedact, Bar::kFindAndRedactFromTo, Bar::kPrivacyInfo, Bar::kScripts, Bar::kTextTool}) {
    EXPECT_FALSE(Button(item).IsEnabled()) << item;
    EXPECT_TRUE(Button(item).IsShown()) << item;
  }
  for (int32_t item : {Bar::kPages, Bar::kSelectTool, Bar::kAreaTool, Bar::kAllowAreaTool})
    EXPECT_TRUE(Button(item).IsEnabled()) << item;
}

}  // namespace
}  // namespace OXU::testing
