// Pointer and keyboard input as windows see it: leave tracking, double clicks, capture, focus
// and the two kinds of key state.
#include "WinTest.h"
#include "platform/win/Drop.h"

namespace oxu::win::test {
namespace {

using Input = WinTest;

// A TME_LEAVE request is used up by the WM_MOUSELEAVE it produces, so the test asks again with
// track() before the second exit. The counts add up over the whole test: 1 after entering the
// child, 2 after leaving the window.
TEST_F(Input, LeavingTheClientGivesOneMouseLeaveAndInsideGivesNone) {
  Watched outer(RECT{100, 100, 400, 300});
  Watched inner(RECT{150, 50, 250, 150}, outer.hwnd());
  auto track = [&] {
    // The ASSERT returns from this lambda only, so a failed request is reported but the test goes
    // on.
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, outer.hwnd(), HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&tme));
  };
  driver.Move(outer.hwnd(), POINT{10, 10});
  track();
  driver.Move(outer.hwnd(), POINT{20, 20});
  driver.Move(outer.hwnd(), POINT{100, 20});
  EXPECT_EQ(outer.Count(WM_MOUSELEAVE), 0) << "moving inside";
  // The child covers x 150 to 250 and y 50 to 150 of the outer client, so (200, 100) leaves outer
  // although it is still within its rectangle. The earlier (100, 20) misses the child.
  driver.Move(outer.hwnd(), POINT{200, 100});  // into the child
  EXPECT_EQ(outer.Count(WM_MOUSELEAVE), 1) << "into the child";
  driver.Move(outer.hwnd(), POINT{10, 10});
  track();
  driver.Move(outer.hwnd(), POINT{-50, 10});  // off the window
  driver.Move(outer.hwnd(), POINT{-60, 10});
  EXPECT_EQ(outer.Count(WM_MOUSELEAVE), 2) << "off the window, once";
}

TEST_F(Input, HoverComesOnceAfterThePointerRests) {
  Watched window(RECT{0, 0, 200, 200});
  driver.Move(window.hwnd(), POINT{50, 50});
  TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER, window.hwnd(), 300};
  TrackMouseEvent(&tme);
  // 299 of the 300 ms asked for must give nothing, and one more completes the time. The further
  // 1000 would bring three more hovers if the request were not used up by the first.
  driver.Advance(299);
  EXPECT_EQ(window.Count(WM_MOUSEHOVER), 0);
  driver.Advance(1);
  driver.Advance(1000);
  EXPECT_EQ(window.Count(WM_MOUSEHOVER), 1);
}

// The second press of a pair arrives as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN, and only for a
// class with CS_DBLCLKS. Of the three clicks here, the first and third count as plain presses,
// which gives the 2 at the end.
TEST_F(Input, TwoQuickClicksAreADoubleClickForClassesThatAskForIt) {
  Watched window(RECT{0, 0, 100, 100});
  driver.Click(window.hwnd(), POINT{10, 10});
  driver.Advance(200);
  driver.Click(window.hwnd(), POINT{11, 11});
  EXPECT_EQ(window.Count(WM_LBUTTONDBLCLK), 1);
  driver.Advance(600);
  driver.Click(window.hwnd(), POINT{11, 11});
  EXPECT_EQ(window.Count(WM_LBUTTONDBLCLK), 1) << "too late";
  EXPECT_EQ(window.Count(WM_LBUTTONDOWN), 2);
}

TEST_F(Input, CaptureTakesThePointerOutsideTheWindow) {
  Watched a(RECT{0, 0, 100, 100});
  Watched b(RECT{200, 0, 300, 100});
  SetCapture(a.hwnd());
  // The point is in b's client coordinates: b starts at x 200, so this is 210 on the screen, and a
  // starts at 0.
  driver.Move(b.hwnd(), POINT{10, 10});
  EXPECT_EQ(b.Count(WM_MOUSEMOVE), 0);
  ASSERT_GE(a.Count(WM_MOUSEMOVE), 1);
  // Keeps the newest move, since a may have received more than one.
  LPARAM last = 0;
  for (const Seen& s : a.seen) {
    if (s.message == WM_MOUSEMOVE) last = s.lParam;
  }
  EXPECT_EQ(GET_X_LPARAM(last), 210);  // in a's client coordinates
  ReleaseCapture();
  EXPECT_EQ(a.Count(WM_CAPTURECHANGED), 1);
}

TEST_F(Input, TheWheelGoesToTheFocusWindowWithASignedDelta) {
  Watched top(RECT{0, 0, 300, 300});
  Watched focus(RECT{10, 10, 100, 100}, top.hwnd());
  Watched other(RECT{150, 150, 250, 250}, top.hwnd());
  SetFocus(focus.hwnd());
  // The pointer is over other while the focus is elsewhere. -240 is two notches of WHEEL_DELTA
  // (120) and sits in the high word of wParam; read as unsigned it would be 65296.
  driver.Wheel(other.hwnd(), POINT{5, 5}, -240);
  EXPECT_EQ(other.Count(WM_MOUSEWHEEL), 0);
  ASSERT_EQ(focus.Count(WM_MOUSEWHEEL), 1);
  for (const Seen& s : focus.seen) {
    if (s.message == WM_MOUSEWHEEL) {
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(s.wParam), -240);
    }
  }
}

TEST_F(Input, KeyStateFollowsTheMessagesTakenAsyncStateTheInput) {
  Watched window(RECT{0, 0, 100, 100});
  SetFocus(window.hwnd());
  input::RawInput down;
  down.kind = input::Kind::KeyDown;
  down.vk = VK_SHIFT;
  // Injecting without pumping leaves the key message untaken, which is the only moment when the
  // two states differ. Both calls report a pressed key in the top bit of a signed SHORT, hence the
  // comparisons with zero.
  input::Inject(down);
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "not taken yet";
  driver.PumpUntilIdle();
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  down.kind = input::Kind::KeyUp;
  input::Inject(down);
  driver.PumpUntilIdle();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
}

TEST_F(Input, ControlAndALetterTypeAControlCharacter) {
  Watched window(RECT{0, 0, 100, 100});
  SetFocus(window.hwnd());
  driver.Key('C', testing::kCtrl);
  std::vector<WPARAM> characters;
  for (const Seen& s : window.seen) {
    if (s.message == WM_CHAR) characters.push_back(s.wParam);
  }
  // C is the third letter, so Ctrl+C types character 3. The braces make a vector with the single
  // element 3, not three elements, so a second WM_CHAR would fail the test too.
  EXPECT_EQ(characters, std::vector<WPARAM>{3});
}

TEST_F(Input, TheClassCursorShowsOverTheClient) {
  Watched window(RECT{0, 0, 100, 100});
  driver.Move(window.hwnd(), POINT{50, 50});
  EXPECT_EQ(driver.Cursor(), LoadCursorW(nullptr, IDC_ARROW));
  // Returning false leaves other messages to their usual handling. For WM_SETCURSOR the TRUE
  // result stops further processing, which would otherwise put the class cursor back.
  window.answer = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
    if (m != WM_SETCURSOR) return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    r = TRUE;
    return true;
  };
  // Moves by one pixel so that the window is asked for its cursor again; replacing the handler
  // changes nothing by itself.
  driver.Move(window.hwnd(), POINT{51, 50});
  EXPECT_EQ(driver.Cursor(), LoadCursorW(nullptr, IDC_HAND));
}

TEST_F(Input, AClickActivatesAndAChildGetsMouseActivate) {
  Watched a(RECT{0, 0, 100, 100});
  Watched b(RECT{200, 0, 300, 100});
  Watched child(RECT{10, 10, 50, 50}, b.hwnd());
  // Makes a active first, so that the click has an activation to change. It lands in the child,
  // but the active window is the child's top-level parent b.
  SetActiveWindow(a.hwnd());
  driver.Click(child.hwnd(), POINT{5, 5});
  EXPECT_EQ(GetActiveWindow(), b.hwnd());
  EXPECT_EQ(child.Count(WM_MOUSEACTIVATE), 1);
}

TEST_F(Input, TheLowLevelKeyboardHookSeesKeysAndMaySwallowThem) {
  Watched window(RECT{0, 0, 100, 100});
  SetFocus(window.hwnd());
  // A hook procedure is a plain function pointer, so the lambda can capture nothing and the list
  // has to be static. It is cleared in case the test runs more than once in a process.
  static std::vector<DWORD> seen;
  seen.clear();
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
    auto* key = reinterpret_cast<KBDLLHOOKSTRUCT*>(lParam);
    if (code == HC_ACTION && wParam == WM_KEYDOWN) seen.push_back(key->vkCode);
    // A nonzero result swallows the key, for its release as well as its press. The key is recorded
    // first, so the hook's list holds both keys while the window must see no VK_SNAPSHOT.
    return key->vkCode == VK_SNAPSHOT ? 1 : 0;
  }, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  driver.Key(VK_SNAPSHOT);
  driver.Key('A');
  EXPECT_TRUE(UnhookWindowsHookEx(hook));
  EXPECT_EQ(seen, (std::vector<DWORD>{VK_SNAPSHOT, 'A'}));
  int snapshots = 0;
  for (const Seen& s : window.seen) snapshots += s.message == WM_KEYDOWN && s.wParam == VK_SNAPSHOT;
  EXPECT_EQ(snapshots, 0);
}

TEST_F(Input, TheCallWindowProcedureHookSeesCreate) {
  static int creates;
  creates = 0;
  // WM_CREATE is sent during window creation, so the hook has to be in place before the Watched
  // below is constructed.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, [](int, WPARAM, LPARAM lParam) -> LRESULT {
    if (reinterpret_cast<CWPSTRUCT*>(lParam)->message == WM_CREATE) ++creates;
    return 0;
  }, nullptr, GetCurrentThreadId());
  Watched window(RECT{0, 0, 10, 10});
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(creates, 1);
}

TEST_F(Input, DroppedNamesAreNotCut) {
  Watched window(RECT{0, 0, 100, 100}, nullptr, 0, WS_EX_ACCEPTFILES);
  // 5 + 300 + 4 = 309 characters, longer than MAX_PATH (260), so a fixed buffer of that size would
  // cut it.
  std::u16string longName = u"/tmp/" + std::u16string(300, u'n') + u".pdf";
  UINT count = 0, needed = 0;
  std::u16string first;
  window.answer = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT&) {
    if (m != WM_DROPFILES) return false;
    auto drop = reinterpret_cast<HDROP>(w);
    count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    // With a null buffer the call returns the length without the terminator, hence needed + 1
    // below.
    needed = DragQueryFileW(drop, 0, nullptr, 0);
    std::u16string name(needed + 1, u'\0');
    DragQueryFileW(drop, 0, name.data(), needed + 1);
    // Copies up to the terminator; assigning name itself would keep the extra null and the
    // comparison with longName would fail.
    first = name.c_str();
    DragFinish(drop);
    return true;
  };
  driver.DropFiles(window.hwnd(), POINT{10, 10}, {longName, u"/tmp/b.pdf"});
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(needed, longName.size());
  EXPECT_EQ(first, longName);
}

}  // namespace
}  // namespace oxu::win::test
