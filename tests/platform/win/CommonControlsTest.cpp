// The common controls as callers and users meet them: messages, notifications, pointer and keys.
#include "WinTest.h"
#include "platform/win/controls/CommonControls.h"

namespace oxu::win::test {
namespace {

using CommonControls = WinTest;

LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(hwnd, message, wParam, lParam); }

template <class T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

std::u16string Text(HWND hwnd) {
  char16_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

bool Has(const std::vector<UINT>& codes, UINT code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

TEST_F(CommonControls, Trackbar) {
  Hosted bar(TRACKBAR_CLASSW, TBS_VERT | TBS_BOTH | TBS_NOTICKS, RECT{20, 20, 60, 220});
  Send(bar.control, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  Send(bar.control, TBM_SETPOS, TRUE, 40);
  EXPECT_EQ(Send(bar.control, TBM_GETPOS), 40);

  std::vector<std::pair<WORD, int>> scrolls;  // code, position carried (-1 when none)
  bar.parent.answer = [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT&) {
    if (m == WM_VSCROLL && reinterpret_cast<HWND>(l) == bar.control) {
      const bool carries = LOWORD(w) == TB_THUMBTRACK || LOWORD(w) == TB_THUMBPOSITION;
      scrolls.emplace_back(LOWORD(w), carries ? HIWORD(w) : -1);
    }
    return false;
  };
  RECT thumb;
  Send(bar.control, TBM_GETTHUMBRECT, 0, Ptr(&thumb));
  const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  driver.Drag(bar.control, grip, POINT{grip.x, grip.y + 60});
  const int dragged = static_cast<int>(Send(bar.control, TBM_GETPOS));
  EXPECT_GT(dragged, 60);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.front().first, TB_THUMBTRACK);
  EXPECT_GT(scrolls.front().second, 40);
  EXPECT_EQ(scrolls.back(), (std::pair<WORD, int>{TB_ENDTRACK, -1}));
  EXPECT_TRUE(Has(bar.Notes(), NM_RELEASEDCAPTURE)) << "a drag's end is told";

  struct Key {
    UINT vk;
    int from, expected;
    WORD code;
  } keys[] = {{VK_NEXT, 40, 55, TB_PAGEDOWN}, {VK_PRIOR, 40, 25, TB_PAGEUP}, {VK_DOWN, 40, 41, TB_LINEDOWN},
              {VK_END, 40, 100, TB_BOTTOM},   {VK_NEXT, 95, 100, TB_PAGEDOWN}};
  Send(bar.control, TBM_SETPAGESIZE, 0, 15);
  SetFocus(bar.control);
  for (const Key& k : keys) {
    Send(bar.control, TBM_SETPOS, TRUE, k.from);
    scrolls.clear();
    driver.Key(k.vk);
    EXPECT_EQ(Send(bar.control, TBM_GETPOS), k.expected) << k.vk;
    ASSERT_EQ(scrolls.size(), 2u) << k.vk;
    EXPECT_EQ(scrolls[0].first, k.code);
    EXPECT_EQ(scrolls[1].first, TB_ENDTRACK);
  }
}

// The first and the last column of the progress bar's middle row that show the bar's colour.
std::pair<int, int> BarColumns(testing::Driver& driver, HWND bar) {
  RECT r;
  GetClientRect(bar, &r);
  std::pair<int, int> columns{-1, -1};
  for (int x = 0; x < r.right; ++x) {
    if (driver.Pixel(bar, POINT{x, r.bottom / 2}) != GetSysColor(COLOR_HIGHLIGHT)) continue;
    if (columns.first < 0) columns.first = x;
    columns.second = x;
  }
  return columns;
}

TEST_F(CommonControls, Progress) {
  Hosted bar(PROGRESS_CLASSW, PBS_SMOOTH, RECT{10, 10, 210, 30});
  struct Case {
    UINT message;
    WPARAM w;
    LPARAM l;
    LRESULT answer;
    int pos;
  } cases[] = {
      {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100), 0},
      {PBM_SETPOS, 80, 0, 0, 50},  // clamped to the top
      {PBM_SETPOS, static_cast<WPARAM>(-5), 0, 50, 0},
      {PBM_DELTAPOS, 30, 0, 0, 30},
      {PBM_SETSTEP, 15, 0, 10, 30},
      {PBM_STEPIT, 0, 0, 30, 45},
      {PBM_SETRANGE, 0, MAKELPARAM(10, 40), MAKELONG(0, 50), 40},  // the position follows the range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(bar.control, c.message, c.w, c.l), c.answer) << std::hex << c.message;
    EXPECT_EQ(Send(bar.control, PBM_GETPOS), c.pos) << std::hex << c.message;
  }
  Send(bar.control, PBM_SETPOS, 25);
  driver.PumpUntilIdle();
  EXPECT_EQ(BarColumns(driver, bar.control), (std::pair<int, int>{1, 99})) << "half of 10..40, inside the border";

  Hosted marquee(PROGRESS_CLASSW, PBS_MARQUEE, RECT{10, 40, 210, 60});
  ASSERT_TRUE(Send(marquee.control, PBM_SETMARQUEE, TRUE, 0));
  driver.Advance(30);
  const int first = BarColumns(driver, marquee.control).second;
  driver.Advance(30);
  const int second = BarColumns(driver, marquee.control).second;
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first) << "it travels every 30 ms";
  Send(marquee.control, PBM_SETMARQUEE, FALSE, 0);
  driver.Advance(90);
  EXPECT_EQ(BarColumns(driver, marquee.control).second, second) << "and stands still once stopped";
}

TEST_F(CommonControls, UpDown) {
  Watched parent(RECT{0, 0, 300, 200});
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 22, parent.hwnd(),
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
                              0, 0, 16, 0, parent.hwnd(), reinterpret_cast<HMENU>(6), nullptr, nullptr);
  EXPECT_EQ(reinterpret_cast<HWND>(Send(spin, UDM_GETBUDDY)), edit);
  RECT editRect, spinRect;
  GetWindowRect(edit, &editRect);
  GetWindowRect(spin, &spinRect);
  EXPECT_EQ(spinRect.left, editRect.right) << "it sits at the buddy's right, inside its old width";
  EXPECT_EQ(spinRect.right - editRect.left, 80);
  Send(spin, UDM_SETRANGE32, 0, 10);
  Send(spin, UDM_SETPOS32, 0, 9);
  EXPECT_EQ(Text(edit), u"9");
  bool veto = false;
  parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != WM_NOTIFY || reinterpret_cast<NMHDR*>(l)->code != UDN_DELTAPOS) return false;
    result = veto;
    return true;
  };
  RECT client;
  GetClientRect(spin, &client);
  const POINT up{client.right / 2, 2}, down{client.right / 2, client.bottom - 2};
  struct Case {
    POINT at;
    bool veto;
    const char16_t* text;
  } cases[] = {{up, false, u"10"}, {up, false, u"10"}, {down, true, u"10"}, {down, false, u"9"}};
  for (const Case& c : cases) {
    veto = c.veto;
    driver.Click(spin, c.at);
    EXPECT_EQ(Text(edit), c.text);
  }
  SetWindowTextW(edit, u"1,234");
  EXPECT_EQ(Send(spin, UDM_GETPOS32), 1234) << "the buddy's number is read back";
  SetWindowTextW(edit, u"x");
  BOOL error = FALSE;
  Send(spin, UDM_GETPOS32, 0, Ptr(&error));
  EXPECT_TRUE(error);
}

TEST_F(CommonControls, TabControl) {
  Hosted tabs(WC_TABCONTROLW, 0, RECT{10, 10, 310, 160});
  for (const char16_t* label : {u"General", u"Scale", u"Colours"}) {
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(label), 0, -1, 0};
    Send(tabs.control, TCM_INSERTITEMW, static_cast<WPARAM>(Send(tabs.control, TCM_GETITEMCOUNT)), Ptr(&item));
  }
  EXPECT_EQ(Send(tabs.control, TCM_SETCURSEL, 1), 0);
  EXPECT_TRUE(tabs.Notes().empty()) << "choosing by message is silent";
  bool veto = true;
  tabs.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != WM_NOTIFY || reinterpret_cast<NMHDR*>(l)->code != TCN_SELCHANGING) return false;
    result = veto;
    return true;
  };
  RECT third;
  ASSERT_TRUE(Send(tabs.control, TCM_GETITEMRECT, 2, Ptr(&third)));
  const POINT onThird{(third.left + third.right) / 2, (third.top + third.bottom) / 2};
  TCHITTESTINFO hit{onThird, 0};
  EXPECT_EQ(Send(tabs.control, TCM_HITTEST, 0, Ptr(&hit)), 2);
  driver.Click(tabs.control, onThird);
  EXPECT_EQ(Send(tabs.control, TCM_GETCURSEL), 1) << "the parent refused";
  EXPECT_EQ(tabs.Notes(), std::vector<UINT>{TCN_SELCHANGING});
  veto = false;
  driver.Click(tabs.control, onThird);
  EXPECT_EQ(Send(tabs.control, TCM_GETCURSEL), 2);
  EXPECT_EQ(tabs.Notes(), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING, TCN_SELCHANGE}));
  driver.Key(VK_LEFT);
  EXPECT_EQ(Send(tabs.control, TCM_GETCURSEL), 1);

  RECT area{0, 0, 300, 150};
  Send(tabs.control, TCM_ADJUSTRECT, FALSE, Ptr(&area));
  EXPECT_GT(area.top, third.bottom) << "the display area lies under the tabs";
  Send(tabs.control, TCM_ADJUSTRECT, TRUE, Ptr(&area));
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 300);

  char16_t small[4] = {};
  TCITEMW read{TCIF_TEXT, 0, 0, small, 4, 0, 0};
  ASSERT_TRUE(Send(tabs.control, TCM_GETITEMW, 0, Ptr(&read)));
  EXPECT_EQ(std::u16string(small), u"Gen") << "the text is cut to the caller's buffer";
}

TEST_F(CommonControls, Tooltip) {
  Watched top(RECT{0, 0, 300, 200});
  Watched tool(RECT{20, 20, 120, 60}, top.hwnd());
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0,
                             0, top.hwnd(), nullptr, nullptr, nullptr);
  ASSERT_TRUE(tip);
  std::u16string text = u"Save the page & its markups";
  TOOLINFOW info{sizeof info, TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT, top.hwnd(),
                 reinterpret_cast<UINT_PTR>(tool.hwnd()), {}, nullptr, text.data(), 0, nullptr};
  info.cbSize = TTTOOLINFOW_V1_SIZE;  // the first layout of the record is enough
  ASSERT_TRUE(Send(tip, TTM_ADDTOOLW, 0, Ptr(&info)));
  Send(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);

  driver.Move(tool.hwnd(), POINT{10, 10});
  driver.Advance(399);
  EXPECT_FALSE(IsWindowVisible(tip)) << "not before the initial delay";
  driver.Advance(1);
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT single;
  GetWindowRect(tip, &single);
  const std::string path = ::testing::TempDir() + "/tooltip.png";
  EXPECT_TRUE(driver.RenderToPng(tip, path));
  EXPECT_NE(driver.Pixel(tip, POINT{5, (single.bottom - single.top) / 2}), CLR_INVALID);

  driver.Move(top.hwnd(), POINT{250, 150});
  EXPECT_FALSE(IsWindowVisible(tip)) << "leaving the tool hides it";

  Send(tip, TTM_SETMAXTIPWIDTH, 0, 60);
  driver.Move(tool.hwnd(), POINT{12, 12});
  driver.Advance(400);
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT wrapped;
  GetWindowRect(tip, &wrapped);
  EXPECT_LE(wrapped.right - wrapped.left, 60 + 10);
  EXPECT_GT(wrapped.bottom - wrapped.top, single.bottom - single.top) << "the text wraps onto more lines";

  Send(tip, TTM_DELTOOLW, 0, Ptr(&info));
  EXPECT_EQ(Send(tip, TTM_GETTOOLCOUNT), 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  driver.Move(tool.hwnd(), POINT{30, 20});
  driver.Advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a removed tool shows nothing";
  DestroyWindow(tip);
  driver.Move(tool.hwnd(), POINT{40, 20});  // the tool's window works on without its subclass
  EXPECT_TRUE(IsWindow(tool.hwnd()));
}

}  // namespace
}  // namespace oxu::win::test
