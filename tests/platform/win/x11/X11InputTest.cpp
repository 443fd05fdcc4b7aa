// X input as the window system's messages: xdotool's pointer and keys through the real display.
#include "X11Fixture.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/controls/Controls.h"

namespace oxu::win::test {
namespace {

class X11InputTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    top = MakeWindow(u"oxu input", RECT{50, 60, 450, 360}, WS_POPUP | WS_CAPTION, nullptr);
    doubles = MakeWindow(u"", RECT{20, 30, 220, 230}, 0, top);
    singles = MakeWindow(u"", RECT{240, 30, 380, 230}, 0, top, RGB(0, 200, 0), false);
    ASSERT_TRUE(top && doubles && singles);
    PumpFor(20);
    Log().clear();
  }

  std::vector<UINT> Buttons(HWND hwnd) {
    std::vector<UINT> out;
    for (UINT m : MessagesOf(hwnd)) {
      if (m >= WM_LBUTTONDOWN && m <= WM_LBUTTONDBLCLK) out.push_back(m);
    }
    return out;
  }

  HWND top = nullptr;
  HWND doubles = nullptr;
  HWND singles = nullptr;
};

TEST_F(X11InputTest, ClickArrivesAtTheChildsClientPoint) {
  Run({"xdotool", "mousemove", "--window", XId(top), "30", "40", "click", "1"});
  ASSERT_TRUE(PumpUntil([&] { return Find(doubles, WM_LBUTTONUP) != nullptr; }));
  const Received* down = Find(doubles, WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->lParam, MAKELPARAM(10, 10));  // 30,40 in the top-level is 10,10 in the child at 20,30
  EXPECT_EQ(Find(doubles, WM_LBUTTONUP)->lParam, MAKELPARAM(10, 10));
}

TEST_F(X11InputTest, DoubleClicksOnlyForClassesThatAskForThem) {
  Run({"xdotool", "mousemove", "--window", XId(top), "60", "60", "click", "--repeat", "2", "--delay", "60", "1"});
  Run({"xdotool", "mousemove", "--window", XId(top), "300", "60", "click", "--repeat", "2", "--delay", "60", "1"});
  ASSERT_TRUE(PumpUntil([&] { return Buttons(doubles).size() == 4 && Buttons(singles).size() == 4; }));
  EXPECT_EQ(Buttons(doubles), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
  EXPECT_EQ(Buttons(singles), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(X11InputTest, WheelNotchesGoToTheFocusWindow) {
  SetFocus(singles);
  // The pointer is over the other child: the wheel still goes where the keyboard does.
  Run({"xdotool", "mousemove", "--window", XId(top), "60", "60", "click", "4", "click", "5"});
  std::vector<int> deltas;
  ASSERT_TRUE(PumpUntil([&] {
    deltas.clear();
    for (const Received& r : Log()) {
      if (r.message == WM_MOUSEWHEEL && r.hwnd == singles) deltas.push_back(GET_WHEEL_DELTA_WPARAM(r.wParam));
    }
    return deltas.size() == 2;
  }));
  EXPECT_EQ(deltas, (std::vector<int>{120, -120}));
  EXPECT_EQ(Find(doubles, WM_MOUSEWHEEL), nullptr);
}

TEST_F(X11InputTest, CtrlCGivesKeyDownCharThreeKeyUp) {
  SetFocus(doubles);
  Run({"xdotool", "key", "ctrl+c"});
  ASSERT_TRUE(PumpUntil([&] {
    const Received* up = nullptr;
    for (const Received& r : Log()) {
      if (r.message == WM_KEYUP && r.wParam == VK_CONTROL) up = &r;
    }
    return up != nullptr;
  }));
  std::vector<std::pair<UINT, WPARAM>> keys;
  for (const Received& r : Log()) {
    if (r.hwnd == doubles && r.message >= WM_KEYDOWN && r.message <= WM_CHAR) keys.emplace_back(r.message, r.wParam);
  }
  // xdotool lets go of the keys in the order it pressed them.
  const std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_CHAR, 3}, {WM_KEYUP, VK_CONTROL}, {WM_KEYUP, 'C'}};
  EXPECT_EQ(keys, expected);
}

// Ctrl with a letter types the letter's control character and Ctrl+Space a space, as on a PC
// keyboard: the control's shortcuts read them from WM_CHAR.
TEST_F(X11InputTest, EveryCtrlLetterAndCtrlSpaceTypeTheirCharacters) {
  SetFocus(doubles);
  std::vector<std::string> args = {"xdotool", "key"};
  std::vector<WPARAM> expected;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    args.push_back(std::string("ctrl+") + letter);
    expected.push_back(static_cast<WPARAM>(letter - 'a' + 1));
  }
  args.push_back("ctrl+space");
  expected.push_back(' ');
  Run(args);
  ASSERT_TRUE(PumpUntil([&] {
    for (const Received& r : Log()) {
      if (r.hwnd == doubles && r.message == WM_KEYUP && r.wParam == VK_SPACE) return true;
    }
    return false;
  }));
  std::vector<WPARAM> typed;
  for (const Received& r : Log()) {
    if (r.hwnd == doubles && r.message == WM_CHAR) typed.push_back(r.wParam);
  }
  EXPECT_EQ(typed, expected);
}

TEST_F(X11InputTest, HeldKeyRepeatsAsPressesWithoutReleases) {
  SetFocus(doubles);
  int downs = 0, repeats = 0;
  const auto count = [&] {
    downs = repeats = 0;
    for (const Received& r : Log()) {
      if (r.hwnd != doubles || r.message != WM_KEYDOWN || r.wParam != 'A') continue;
      ++downs;
      if (r.lParam & (1 << 30)) ++repeats;
    }
  };
  // The key is held until the display repeats it, however long a loaded machine takes to.
  Run({"xdotool", "keydown", "a"});
  const bool repeated = PumpUntil([&] {
    count();
    return downs >= 2;
  });
  Run({"xdotool", "keyup", "a"});
  ASSERT_TRUE(PumpUntil([&] { return Find(doubles, WM_KEYUP) != nullptr; }));
  EXPECT_TRUE(repeated) << "the held key was not repeated";
  count();
  EXPECT_EQ(repeats, downs - 1);  // only the first press is new
  EXPECT_EQ(MessagesOf(doubles).back(), static_cast<UINT>(WM_KEYUP));
}

TEST_F(X11InputTest, TypingFillsAFocusedEditAlsoThroughKeymapChanges) {
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20, 240, 360, 24, top, nullptr,
                              nullptr, nullptr);
  ASSERT_TRUE(edit);
  SetFocus(edit);
  // ö and € are on no key of the US layout: xdotool lends a spare key each, changing the keymap.
  const std::u16string text = u"Hello, w\u00f6rld \u20ac 42!";
  Run({"xdotool", "type", "--delay", "20", "Hello, w\xc3\xb6rld \xe2\x82\xac 42!"});
  char16_t got[64] = {};
  ASSERT_TRUE(PumpUntil([&] {
    GetWindowTextW(edit, got, 64);
    return got == text;
  })) << "the edit holds " << kernel::ToUtf8(got);
}

}  // namespace
}  // namespace oxu::win::test
