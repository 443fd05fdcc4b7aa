// The message box, the pop-up message and the wait for a package's missing part.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContainerFixture.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CWaitOnCompleteXDLDlg.h"
#include "ui/shell/ZODPopUpMessageCtrl.h"
#include "ui/shell/ZODSimpleMessageCtrl.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Driver;
using oxu::win::testing::Match;

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT PlaceIn(HWND dialog, int id) {
  RECT rect = ScreenRect(GetDlgItem(dialog, id));
  // Two points are mapped because the rectangle is treated as its two corners, from the screen
  // into the dialog's client area.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::u16string ItemText(HWND dialog, int id) {
  std::u16string text(256, u'\0');
  GetDlgItemTextW(dialog, id, text.data(), 256);
  // Going through c_str drops the unused zeros after the text, so the result compares equal to a
  // literal. At most 255 characters fit.
  return text.c_str();
}

TEST(MessageBox, CentresOnTheOwnerOnlyWithAText) {
  // The owner's centre is 300 + 400 / 2 = 500 across and 200 + 300 / 2 = 350 down, the point the
  // position is measured against below.
  HWND owner = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 300, 200, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  for (bool withText : {true, false}) {
    Driver driver;
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    ZODSimpleMessageCtrl box(owner);
    if (withText) box.SetText(u"Three pages could not be read.");
    box.SetCaption(u"Loading");
    RECT place{}, close{}, text{}, client{};
    std::u16string shown, caption(32, u'\0');
    bool up = false;
    // The answer has to be in place before DoModal, which returns only when the dialog has closed.
    // The actions run in order: the first measures the open dialog, the click then ends it.
    driver.Answer(Match::Dialog(ZODSimpleMessageCtrl::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     place = ScreenRect(dialog);
                     GetClientRect(dialog, &client);
                     close = PlaceIn(dialog, ZODSimpleMessageCtrl::kClose);
                     text = PlaceIn(dialog, ZODSimpleMessageCtrl::kText);
                     shown = ItemText(dialog, ZODSimpleMessageCtrl::kText);
                     GetWindowTextW(dialog, caption.data(), 32);
                     up = box.IsWindowUp();
                   }),
                   Action::Click(ZODSimpleMessageCtrl::kClose)});
    EXPECT_EQ(box.DoModal(nullptr), IDOK);
    EXPECT_TRUE(up);
    EXPECT_FALSE(box.IsWindowUp());
    const int centreX = (place.left + place.right) / 2, centreY = (place.top + place.bottom) / 2;
    // The comparison with withText works both ways: with a text the box must be centred on the
    // owner, and without one it must not be. One pixel of slack allows for halving odd sizes.
    EXPECT_EQ(std::abs(centreX - 500) <= 1 && std::abs(centreY - 350) <= 1, withText) << "text: " << withText;
    EXPECT_EQ(shown, withText ? u"Three pages could not be read." : u"");
    EXPECT_EQ(std::u16string(caption.c_str()), u"Loading");
    EXPECT_EQ(text.bottom, client.bottom - 40) << "the text leaves 40 pixels for the button";
    EXPECT_EQ(close.bottom, client.bottom - 10);
    // Dividing by 2.0 keeps half pixels, so an odd width does not use up the tolerance.
    EXPECT_NEAR((close.left + close.right) / 2.0, client.right / 2.0, 1);
  }
  DestroyWindow(owner);
}

// Lines of a label, padding and a run of tabs before a value, as the rights are written, show
// every value at one place, right of the widest label.
TEST(MessageBox, LinesUpTheValuesAfterTheTabs) {
  Driver driver;
  driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  ZODSimpleMessageCtrl box(nullptr);
  // The labels differ in width, and only the first has padding. The widest stands last, which is
  // why the end of the last label serves as the limit below.
  const std::u16string text = u"Printing      \t\tYes\r\nCopy to Clipboard\t\tNo\r\nFile Password Protected\t\tNo";
  box.SetText(text.c_str());
  std::vector<int> valueX;
  int labelEnd = 0;
  driver.Answer(Match::Dialog(ZODSimpleMessageCtrl::kTemplate),
                {Action::Run([&](HWND dialog) {
                   HWND edit = GetDlgItem(dialog, ZODSimpleMessageCtrl::kText);
                   const auto x = [&](size_t at) {
                     // The edit control returns the place of a character with x in the low word.
                     // The cast to short keeps the sign, since a character scrolled out to the
                     // left has a negative x.
                     return static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, at, 0)));
                   };
                   // The search finds the first of two tabs, so at + 2 is the first character of
                   // the value. Continuing from there also keeps a pair from being found twice.
                   for (size_t at = text.find(u"\t\t"); at != std::u16string::npos; at = text.find(u"\t\t", at + 2))
                     valueX.push_back(x(at + 2));
                   // The place of the first tab in the last line is where the widest label ends.
                   labelEnd = x(text.rfind(u"\t\t"));
                 }),
                 Action::Click(ZODSimpleMessageCtrl::kClose)});
  box.DoModal(nullptr);
  ASSERT_EQ(valueX.size(), 3u);
  EXPECT_EQ(valueX[0], valueX[1]);
  EXPECT_EQ(valueX[1], valueX[2]);
  EXPECT_GT(valueX[2], labelEnd) << "the values stand right of the widest label";
}

TEST(PopUpMessage, MeasuresEachLineAndPassesClicksOn) {
  TestBar parent;
  ZODPopUpMessageCtrl message(parent.GetHwnd());
  ASSERT_NE(message.GetWindow(), nullptr);
  message.SetText(u"one");
  const int oneLine = message.Height();
  const int narrow = message.Width();
  message.SetText(u"one\nthree lines, the widest\n");
  // The height is one margin plus the lines times the line height, so the margin is taken off
  // before comparing. The text has two line breaks and therefore three lines, the last one empty.
  EXPECT_EQ(message.Height() - ZODPopUpMessageCtrl::kMargin, 3 * (oneLine - ZODPopUpMessageCtrl::kMargin))
      << "the empty last line counts";
  EXPECT_GT(message.Width(), narrow);
  EXPECT_EQ(ItemText(message.GetWindow(), ZODPopUpMessageCtrl::kText), u"one\nthree lines, the widest\n");
  // Imitates a click on the text: a static control reports it to its parent as a command with
  // STN_CLICKED in the high word.
  SendMessageW(message.GetWindow(), WM_COMMAND, MAKEWPARAM(ZODPopUpMessageCtrl::kText, STN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(message.GetWindow(), ZODPopUpMessageCtrl::kText)));
  MSG posted{};
  // The click is passed on as a posted message, so it waits in the queue and has to be fetched.
  // The filter skips whatever else is queued for the parent. It carries neither key flags nor a
  // position.
  ASSERT_TRUE(PeekMessageW(&posted, parent.GetHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(posted.wParam, 0u);
  EXPECT_EQ(posted.lParam, 0);
}

TEST(WaitForPackage, TellsTheControlAndEndsEitherWay) {
  // A control window that records the dialog it was told about.
  static HWND told = nullptr;
  // Windows needs a plain function as window procedure, hence the static member. A local type
  // cannot use the test's automatic variables, which is why the handle it records is static.
  struct Notified {
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == kMessageWaitDialogOpened) told = reinterpret_cast<HWND>(wParam);
      return DefWindowProcW(window, message, wParam, lParam);
    }
  };
  WNDCLASSW type{};
  type.lpfnWndProc = &Notified::Procedure;
  type.lpszClassName = u"WaitTestControl";
  RegisterClassW(&type);
  HWND control = CreateWindowExW(0, u"WaitTestControl", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
  // The two endings: the message that ends the wait from outside gives IDOK, and the user's Cancel
  // gives IDCANCEL.
  struct Case {
    Action end;
    intptr_t result;
  } cases[] = {{Action::Run([](HWND dialog) { SendMessageW(dialog, kMessageWaitDialogEnd, 0, 0); }), IDOK},
               {Action::Click(IDCANCEL), IDCANCEL}};
  for (const Case& c : cases) {
    Driver driver;
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    // Cleared in each round, or the handle from the first dialog could stand in for a notice that
    // the second one did not send.
    told = nullptr;
    HWND seen = nullptr;
    // The dialog's handle is noted before the ending action runs, so it can be compared with the
    // one the control was told.
    driver.Answer(Match::Dialog(CWaitOnCompleteXDLDlg::kTemplate),
                  {Action::Run([&](HWND dialog) { seen = dialog; }), c.end});
    CWaitOnCompleteXDLDlg wait(control);
    EXPECT_EQ(wait.DoModal(control), c.result);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(told, seen);
  }
  DestroyWindow(control);
}

}  // namespace
}  // namespace OXU::test
