// Dialogs from templates: the three-way question of the viewer, the dialog manager's keys,
// dialog units, and the failures.
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

#include "WinTest.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win::test {
namespace {

// BS_PUSHBUTTON is zero, so adding BS_DEFPUSHBUTTON to this gives a default button with no
// conflict.
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// Template 267, "Yes, No, or Cancel", as the viewer's resources lay it out.
std::vector<uint8_t> YesNoOrCancel() {
  // The 0x80 items are buttons and the 0x82 one is static text. Identifiers 1 and 2 are IDOK and
  // IDCANCEL, which Enter and Esc rely on. A test at the end compares these bytes with a fixture,
  // so a change here has to match it.
  return DialogTemplateWriter(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 243, 60,
                              u"Yes, No, or Cancel")
      .Font(8, u"MS Shell Dlg")
      .Item(0x80, 1, u"Yes", kPush | BS_DEFPUSHBUTTON, 40, 37, 50, 14)
      .Item(0x80, 618, u"No", kPush, 96, 37, 50, 14)
      .Item(0x80, 2, u"Cancel", kPush, 152, 37, 50, 14)
      .Item(0x82, 619, u"", WS_VISIBLE | SS_CENTER, 5, 13, 233, 23)
      .Bytes();
}

// Ends the dialog with the command's identifier, as the three-way question does.
INT_PTR EndWithCommand(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Enter and Esc arrive as the same kind of command as a click, so one test serves all three.
  // Other notifications have a different high word and do not end the dialog.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    EndDialog(dialog, LOWORD(wParam));
    return TRUE;
  }
  // TRUE for WM_INITDIALOG lets the dialog manager place the first focus.
  return message == WM_INITDIALOG;
}

// Returns what EndDialog was given, or -1 when the template is bad or the loop ends without it.
// The identifier is what Match::Dialog finds the dialog by; dialogs run with 0 are matched by
// caption.
INT_PTR RunDialog(const std::vector<uint8_t>& bytes, int id, DLGPROC proc = EndWithCommand, HWND owner = nullptr) {
  return RunModalDialog(nullptr, bytes.data(), bytes.size(), id, owner, proc, 0);
}

using Dialogs = WinTest;

TEST_F(Dialogs, TheThreeWayQuestionAnswersByItsButtonsAndKeys) {
  const auto bytes = YesNoOrCancel();
  struct Case {
    const char* how;
    testing::Action action;
    INT_PTR result;
  } cases[] = {
      {"click No", testing::Action::Click(618), 618},
      {"Enter", testing::Action::Key(VK_RETURN), 1},
      {"Esc", testing::Action::Key(VK_ESCAPE), 2},
      {"click Cancel", testing::Action::Click(2), 2},
  };
  // One answer is queued for each run, and the count at the end shows that none was left over.
  for (Case& c : cases) {
    driver.Answer(testing::Match::Dialog(267), {c.action});
    EXPECT_EQ(RunDialog(bytes, 267), c.result) << c.how;
  }
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

TEST_F(Dialogs, TheShellFaceAtEightPointsGivesBaseUnitsSixByThirteen) {
  const auto bytes = YesNoOrCancel();
  SIZE base{};
  RECT yes{}, client{};
  // The windows exist only while the dialog runs, so everything is measured inside the step and
  // compared afterwards. The step also ends the dialog, since no button is pressed.
  driver.Answer(testing::Match::Caption(u"Yes, No, or Cancel"), {testing::Action::Run([&](HWND dialog) {
                  base = DialogBaseUnits(dialog);
                  GetWindowRect(GetDlgItem(dialog, 1), &yes);
                  // GetWindowRect gives screen coordinates. The rectangle is converted as two
                  // points, its corners, to the dialog's client area.
                  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&yes), 2);
                  GetClientRect(dialog, &client);
                  EndDialog(dialog, 0);
                })});
  RunDialog(bytes, 267);
  EXPECT_EQ(base.cx, 6);
  EXPECT_EQ(base.cy, 13);
  // 40,37 50 by 14 dialog units: x 40*6/4, y 37*13/8, width 50*6/4, height 14*13/8, rounded.
  EXPECT_EQ(yes.left, 60);
  EXPECT_EQ(yes.top, 60);
  EXPECT_EQ(yes.right - yes.left, 75);
  EXPECT_EQ(yes.bottom - yes.top, 23);
  // 243*6/4 is 364.5 and 60*13/8 is 97.5; both halves round up.
  EXPECT_EQ(client.right, 365);
  EXPECT_EQ(client.bottom, 98);
}

TEST_F(Dialogs, OtherFontsMeasureTheirBaseUnits) {
  // The template has no caption, so the answer below finds the dialog by its identifier.
  const auto bytes = DialogTemplateWriter(WS_POPUP | DS_SETFONT, 0, 0, 100, 50).Font(10, u"Liberation Serif").Bytes();
  SIZE base{};
  driver.Answer(testing::Match::Dialog(5), {testing::Action::Run([&](HWND dialog) {
                  base = DialogBaseUnits(dialog);
                  EndDialog(dialog, 0);
                })});
  RunDialog(bytes, 5);
  HDC hdc = GetDC(nullptr);
  LOGFONTW logical{};
  // 10 points at 96 dpi, the size the template asks for; the expected values are measured from
  // this font on their own.
  logical.lfHeight = -13;
  std::u16string(u"Liberation Serif").copy(logical.lfFaceName, 16);
  HFONT font = CreateFontIndirectW(&logical);
  SelectObject(hdc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  SIZE letters{};
  // All 52 letters are measured at once, because the horizontal unit is their average width.
  GetTextExtentPoint32W(hdc, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters);
  // The screen context goes before the font, since a font still selected into a context cannot be
  // deleted.
  ReleaseDC(nullptr, hdc);
  DeleteObject(font);
  // Dividing by 26 gives the width of two average letters, and adding 1 before halving rounds up.
  // A total of 310 gives 11, then 12/2 = 6; 52 letters divided straight would give 5.
  EXPECT_EQ(base.cx, (letters.cx / 26 + 1) / 2);
  EXPECT_EQ(base.cy, metrics.tmHeight);
}

TEST_F(Dialogs, EndDialogFromInitDialogNeverShowsIt) {
  const auto bytes = YesNoOrCancel();
  // A dialog procedure is a plain function pointer, so the lambda cannot capture and writes to a
  // static. It is reset because it keeps its value if the test runs again in the same process.
  static bool shown;
  shown = false;
  auto proc = [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    // The result 44 is kept although the dialog has not been shown yet. No answer is queued,
    // because the dialog never gets as far as waiting for one.
    if (message == WM_INITDIALOG) EndDialog(dialog, 44);
    if (message == WM_SHOWWINDOW) shown = true;
    return FALSE;
  };
  EXPECT_EQ(RunDialog(bytes, 267, proc), 44);
  EXPECT_FALSE(shown);
}

TEST_F(Dialogs, ABadTemplateGivesMinusOneWithTheLastError) {
  std::vector<uint8_t> bytes = YesNoOrCancel();
  // Keeps only the beginning of the template, so reading runs off the end.
  bytes.resize(30);
  // Cleared first, so the code read below can only come from this call.
  SetLastError(0);
  EXPECT_EQ(RunDialog(bytes, 267), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Dialogs, TheOwnerIsDisabledWhileTheDialogRuns) {
  Watched owner(RECT{0, 0, 300, 300});
  // Starts as true, so the test fails if the step inside the dialog never runs.
  bool ownerEnabled = true;
  driver.Answer(testing::Match::Dialog(267), {testing::Action::Run([&](HWND dialog) {
                  ownerEnabled = IsWindowEnabled(owner.hwnd());
                  EndDialog(dialog, 1);
                })});
  // The temporary bytes live to the end of the whole statement, and so through the entire run of
  // the dialog.
  EXPECT_EQ(RunDialog(YesNoOrCancel(), 267, EndWithCommand, owner.hwnd()), 1);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
}

// A dialog of an edit, a group of three radio buttons and OK.
std::vector<uint8_t> Form() {
  // WS_GROUP on One opens the radio group and WS_GROUP on OK closes it, so arrows move among 20,
  // 21 and 22. Only One is a tab stop. The items' order is also the tab order.
  return DialogTemplateWriter(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 200, 120, u"Form")
      .Font(8, u"MS Shell Dlg")
      .Item(0x81, 10, u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10, 10, 100, 14)
      .Item(0x80, 20, u"&One", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 30, 60, 10)
      .Item(0x80, 21, u"&Two", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 42, 60, 10)
      .Item(0x80, 22, u"T&hree", WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 54, 60, 10)
      .Item(0x80, 1, u"OK", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 10, 80, 50, 14)
      .Item(0x80, 30, u"Other", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 70, 80, 50, 14)
      .Bytes();
}

TEST_F(Dialogs, TabArrowsAndEnterMoveAsTheDialogManagerSays) {
  std::vector<int> focusAfter;
  int checkedAfterArrows = 0;
  INT_PTR pressed = 0;
  auto focused = [] { return GetDlgCtrlID(GetFocus()); };
  // The keys are sent while the dialog is up, and each focus is noted at once. The whole path is
  // 10, 20, 22, 20, 1, 20, compared after the dialog has ended.
  driver.Answer(testing::Match::Caption(u"Form"), {testing::Action::Run([&](HWND dialog) {
                  focusAfter.push_back(focused());   // the first tab stop: the edit
                  driver.Key(VK_TAB);
                  focusAfter.push_back(focused());   // into the group
                  driver.Key(VK_DOWN);
                  driver.Key(VK_DOWN);
                  focusAfter.push_back(focused());   // arrows stay inside the group
                  // The arrows also check the button they reach, so Three is checked here until
                  // the next Down moves the check back to One.
                  checkedAfterArrows = IsDlgButtonChecked(dialog, 22) ? 22 : 0;
                  driver.Key(VK_DOWN);
                  focusAfter.push_back(focused());   // and wrap round it
                  driver.Key(VK_TAB);
                  focusAfter.push_back(focused());   // OK
                  driver.Key(VK_TAB, testing::kShift);
                  focusAfter.push_back(focused());   // back to the group's checked button
                  SetFocus(GetDlgItem(dialog, 10));
                  driver.Key(VK_RETURN);             // the default button answers Enter
                })});
  auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    // Both OK and Other would end the dialog, so the result shows which of them Enter pressed.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == 30)) EndDialog(dialog, LOWORD(wParam));
    return message == WM_INITDIALOG;
  };
  pressed = RunDialog(Form(), 0, proc);
  EXPECT_EQ(focusAfter, (std::vector<int>{10, 20, 22, 20, 1, 20}));
  EXPECT_EQ(checkedAfterArrows, 22);
  EXPECT_EQ(pressed, IDOK);
}

TEST_F(Dialogs, TabStaysInAControlThatWantsAllKeys) {
  // The replacement procedure cannot capture, so the one it replaces is kept in a static for it to
  // call.
  static WNDPROC editProc;
  auto greedy = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    // Only this question is answered differently; everything else goes to the edit's own
    // procedure, so it stays a working edit.
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return CallWindowProcW(editProc, hwnd, message, wParam, lParam);
  };
  int focus = 0;
  driver.Answer(testing::Match::Caption(u"Form"), {testing::Action::Run([&](HWND dialog) {
                  HWND edit = GetDlgItem(dialog, 10);
                  // The plus turns the lambda into a function pointer, which the cast needs. The
                  // call returns the old procedure, stored before another message can reach the
                  // new one through this thread.
                  editProc = reinterpret_cast<WNDPROC>(
                      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+greedy)));
                  SetFocus(edit);
                  driver.Key(VK_TAB);
                  focus = GetDlgCtrlID(GetFocus());
                  EndDialog(dialog, 0);
                })});
  RunDialog(Form(), 0);
  EXPECT_EQ(focus, 10);
}

TEST_F(Dialogs, MnemonicsPressTheirButtons) {
  int checked = 0;
  driver.Answer(testing::Match::Caption(u"Form"), {testing::Action::Run([&](HWND dialog) {
                  // The ampersand in "T&hree" stands before the h, so Alt+H means that button. The
                  // focus is in the edit, and the key has to work from there.
                  driver.Key('H', testing::kAlt);
                  // Looks at Three first, then One, so a wrong choice shows up as 20 and no choice
                  // as 0.
                  checked = IsDlgButtonChecked(dialog, 22) ? 22 : IsDlgButtonChecked(dialog, 20) ? 20 : 0;
                  EndDialog(dialog, 0);
                })});
  RunDialog(Form(), 0);
  EXPECT_EQ(checked, 22);
}

TEST_F(Dialogs, WmInitDialogNamesTheFirstTabStopWhichHasTheFocusOnceShown) {
  static HWND named;
  named = nullptr;
  HWND focused = nullptr, edit = nullptr;
  driver.Answer(testing::Match::Caption(u"Form"), {testing::Action::Run([&](HWND dialog) {
                  focused = GetFocus();
                  edit = GetDlgItem(dialog, 10);
                  EndDialog(dialog, 0);
                })});
  // wParam names the control about to get the focus, and TRUE accepts it. It should be the same
  // window that has the focus later, when the step looks.
  RunDialog(Form(), 0, [](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    named = reinterpret_cast<HWND>(wParam);
    return TRUE;
  });
  EXPECT_EQ(named, edit);
  EXPECT_EQ(focused, edit);
}

TEST_F(Dialogs, AFocusSetInWmInitDialogStaysOnceShown) {
  int focused = 0;
  driver.Answer(testing::Match::Caption(u"Form"), {testing::Action::Run([&](HWND dialog) {
                  focused = GetDlgCtrlID(GetFocus());
                  EndDialog(dialog, 0);
                })});
  // FALSE tells the dialog manager to leave the focus alone; TRUE would move it to the edit.
  // Control 30 is the last tab stop, so the two cannot be mistaken for each other.
  RunDialog(Form(), 0, [](HWND dialog, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) SetFocus(GetDlgItem(dialog, 30));
    return FALSE;
  });
  EXPECT_EQ(focused, 30);
}

// The owner closes while the dialog waits for its next message (another thread asks it to, as
// a display's close request does): the dialog goes with it and its loop ends at once, with -1.
TEST_F(Dialogs, ClosingTheOwnerEndsTheDialogThatWaits) {
  Watched owner(RECT{0, 0, 300, 300});
  // A promise can be fulfilled only once, so a new one is put in for each run. It is static
  // because the dialog procedure cannot capture.
  static std::promise<void> shown;
  shown = std::promise<void>();
  // The future is taken here, before the thread starts and before the dialog can fulfil the
  // promise. The thread then waits until the dialog has been created.
  std::thread closer([&, ready = shown.get_future()] {
    ready.wait();
    // Does not wait for the owner's thread to handle the message, unlike SendMessage.
    SendNotifyMessageW(owner.hwnd(), WM_CLOSE, 0, 0);
  });
  // This procedure never ends the dialog itself, so the run can only finish through the owner.
  const INT_PTR result = RunDialog(YesNoOrCancel(), 267, [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
    if (message == WM_INITDIALOG) shown.set_value();
    return message == WM_INITDIALOG;
  }, owner.hwnd());
  // Joined before the checks, since a thread that is destroyed while still joinable terminates the
  // program.
  closer.join();
  EXPECT_EQ(result, -1);
  EXPECT_FALSE(IsWindow(owner.hwnd()));
  // A dialog for the window that is gone does not open.
  SetLastError(0);
  // A missing owner gives 0 with an error code, not the -1 of a dialog that broke off.
  EXPECT_EQ(RunDialog(YesNoOrCancel(), 267, EndWithCommand, owner.hwnd()), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Dialogs, AModalLoopWithoutAnAnswerEndsAfterTheWatchdog) {
  std::vector<std::string> failures;
  driver.OnFailure([&](const std::string& message) { failures.push_back(message); });
  // The limit has to be in the environment while quick is constructed, and is removed straight
  // after so that later drivers keep their usual one.
  setenv("OXU_MODAL_WATCHDOG_MS", "50", 1);
  testing::Driver quick;
  unsetenv("OXU_MODAL_WATCHDOG_MS");
  // Both drivers report into the same list, so the count of one below also shows that the failure
  // is not reported twice.
  quick.OnFailure([&](const std::string& message) { failures.push_back(message); });
  EXPECT_EQ(RunDialog(YesNoOrCancel(), 267), -1);
  ASSERT_EQ(failures.size(), 1u);
  // The report names the dialog by its caption, so a reader can tell which one was left without an
  // answer.
  EXPECT_NE(failures[0].find("Yes, No, or Cancel"), std::string::npos) << failures[0];
}

}  // namespace
}  // namespace oxu::win::test

namespace oxu::win::test {
namespace {


TEST(DialogTemplates, TheWriterGivesTheBytesOfTheLayoutAndTheReaderReadsBothLayouts) {
  // The fixtures were laid out byte by byte from the layouts, apart from this code.
  EXPECT_EQ(YesNoOrCancel(), FixtureBytes("yes-no-cancel.dlg"));
  auto classic = FixtureBytes("converting-file.dlg");
  auto read = ReadDialogTemplate(classic.data(), classic.size());
  // Stops here if nothing was read, because every line below looks inside the result. The item
  // count is asserted for the same reason before items 0 and 1 are used.
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->extended);
  EXPECT_EQ(read->caption, u"Converting File");
  EXPECT_EQ(read->typeface, u"MS Shell Dlg");
  ASSERT_EQ(read->items.size(), 2u);
  EXPECT_EQ(read->items[0].id, 2u);
  EXPECT_EQ(read->items[1].title.text, u"Waiting for file conversion...");
  // Reading and writing back must give the same bytes, so nothing in the template may be dropped
  // or reordered; false asks for the older layout.
  EXPECT_EQ(WriteDialogTemplate(*read, false), classic);
  // Tries every length from 0 to one byte short of the whole. Each must be refused, even where the
  // cut falls between two complete items.
  for (size_t cut = 0; cut < classic.size(); ++cut) {
    EXPECT_FALSE(ReadDialogTemplate(classic.data(), cut)) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace oxu::win::test
