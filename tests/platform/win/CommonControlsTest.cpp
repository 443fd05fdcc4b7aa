// The common controls as callers and users meet them: messages, notifications, pointer and keys.
#include "WinTest.h"
#include "platform/res/Resources.h"
#include "platform/win/controls/CommonControls.h"

namespace oxu::win::test {
namespace {

using CommonControls = WinTest;

// SendMessageW returns after the window has handled the message, so a test can check the effect on
// its next line.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageW(hwnd, message, wParam, lParam); }

// Only the address travels, so the object must live through the call. The same cast carries the
// resource numbers made by MAKEINTRESOURCEW.
template <class T>
LPARAM Ptr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}

// Holds up to 63 characters and the terminator; the zeroed buffer gives an empty string for a
// window without text.
std::u16string Text(HWND hwnd) {
  char16_t text[64] = {};
  GetWindowTextW(hwnd, text, 64);
  return text;
}

bool Has(const std::vector<UINT>& codes, UINT code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// Follows one vertical trackbar through a mouse drag and then through keys, comparing the position
// it holds with the scroll messages its parent receives.
TEST_F(CommonControls, Trackbar) {
  Hosted bar(TRACKBAR_CLASSW, TBS_VERT | TBS_BOTH | TBS_NOTICKS, RECT{20, 20, 60, 220});
  Send(bar.control, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
  Send(bar.control, TBM_SETPOS, TRUE, 40);
  EXPECT_EQ(Send(bar.control, TBM_GETPOS), 40);

  std::vector<std::pair<WORD, int>> scrolls;  // code, position carried (-1 when none)
  // The handler only records and returns false. Handlers that decide something, as in the UpDown
  // test, set the result and return true.
  bar.parent.answer = [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT&) {
    if (m == WM_VSCROLL && reinterpret_cast<HWND>(l) == bar.control) {
      // Just these two codes have a position in the high word. For the others -1 is stored, so a
      // stray value cannot pass for a position.
      const bool carries = LOWORD(w) == TB_THUMBTRACK || LOWORD(w) == TB_THUMBPOSITION;
      scrolls.emplace_back(LOWORD(w), carries ? HIWORD(w) : -1);
    }
    return false;
  };
  RECT thumb;
  Send(bar.control, TBM_GETTHUMBRECT, 0, Ptr(&thumb));
  // The grip comes from the control's own thumb rectangle, so the test does not depend on how the
  // track is laid out. Moving 60 pixels on a control 200 high covers at least 30 of the 100 units,
  // which takes 40 to about 70 or more, past the 60 checked below.
  const POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  driver.Drag(bar.control, grip, POINT{grip.x, grip.y + 60});
  const int dragged = static_cast<int>(Send(bar.control, TBM_GETPOS));
  EXPECT_GT(dragged, 60);
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.front().first, TB_THUMBTRACK);
  EXPECT_GT(scrolls.front().second, 40);
  EXPECT_EQ(scrolls.back(), (std::pair<WORD, int>{TB_ENDTRACK, -1}));
  EXPECT_TRUE(Has(bar.Notes(), NM_RELEASEDCAPTURE)) << "a drag's end is told";

  // With the page size of 15, Page Down takes 40 to 55 and Page Up takes 40 to 25. From 95 a page
  // would give 110, so the position stops at 100 while the code remains TB_PAGEDOWN.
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
    // Cleared after the position is set, so that what is counted below comes from the key alone.
    scrolls.clear();
    driver.Key(k.vk);
    EXPECT_EQ(Send(bar.control, TBM_GETPOS), k.expected) << k.vk;
    // An assertion, because the next lines index both entries.
    ASSERT_EQ(scrolls.size(), 2u) << k.vk;
    EXPECT_EQ(scrolls[0].first, k.code);
    EXPECT_EQ(scrolls[1].first, TB_ENDTRACK);
  }
}

// The first and the last column of the progress bar's middle row that show the bar's colour.
std::pair<int, int> BarColumns(testing::Driver& driver, HWND bar) {
  RECT r;
  GetClientRect(bar, &r);
  // Stays at -1 for both when no pixel matches, which is how the marquee test can tell that a bar
  // is showing at all.
  std::pair<int, int> columns{-1, -1};
  for (int x = 0; x < r.right; ++x) {
    // The comparison is exact, and only the outer columns are kept, so gaps between them go
    // unnoticed.
    if (driver.Pixel(bar, POINT{x, r.bottom / 2}) != GetSysColor(COLOR_HIGHLIGHT)) continue;
    if (columns.first < 0) columns.first = x;
    columns.second = x;
  }
  return columns;
}

TEST_F(CommonControls, Progress) {
  Hosted bar(PROGRESS_CLASSW, PBS_SMOOTH, RECT{10, 10, 210, 30});
  // The rows run in order on one control and each starts from the state the row before left. The
  // answer is the old value, as when PBM_STEPIT returns 30 and moves to 45. The last row narrows
  // the range to 10..40, which pulls 45 down to 40 and returns the old range 0..50.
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
  // 25 is 15 units into a range of 30, which is half. The control is 200 wide with a border of one
  // pixel, so half of the inner 198 is 99 columns, from 1 to 99.
  Send(bar.control, PBM_SETPOS, 25);
  // Lets the pending paint happen before pixels are read.
  driver.PumpUntilIdle();
  EXPECT_EQ(BarColumns(driver, bar.control), (std::pair<int, int>{1, 99})) << "half of 10..40, inside the border";

  Hosted marquee(PROGRESS_CLASSW, PBS_MARQUEE, RECT{10, 40, 210, 60});
  // The interval is passed as 0, and the steps below still expect movement after 30 ms.
  ASSERT_TRUE(Send(marquee.control, PBM_SETMARQUEE, TRUE, 0));
  driver.Advance(30);
  // The last coloured column is the bar's leading edge, so a larger value later means that it
  // moved to the right.
  const int first = BarColumns(driver, marquee.control).second;
  driver.Advance(30);
  const int second = BarColumns(driver, marquee.control).second;
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first) << "it travels every 30 ms";
  Send(marquee.control, PBM_SETMARQUEE, FALSE, 0);
  // Three times the step of 30 ms, so a timer still running would show.
  driver.Advance(90);
  EXPECT_EQ(BarColumns(driver, marquee.control).second, second) << "and stands still once stopped";
}

// Pairs an edit field with an up-down control and checks placement, stepping, the parent's veto
// and reading the number back.
TEST_F(CommonControls, UpDown) {
  Watched parent(RECT{0, 0, 300, 200});
  HWND edit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 22, parent.hwnd(),
                              reinterpret_cast<HMENU>(5), nullptr, nullptr);
  // UDS_AUTOBUDDY takes the window just before this one in the z-order as the buddy, so the edit
  // must be created first.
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
  // The parent's answer to UDN_DELTAPOS decides: a nonzero result cancels the step. The handler
  // reads veto by reference, so the loop below can change it before each click.
  parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
    if (m != WM_NOTIFY || reinterpret_cast<NMHDR*>(l)->code != UDN_DELTAPOS) return false;
    result = veto;
    return true;
  };
  RECT client;
  GetClientRect(spin, &client);
  const POINT up{client.right / 2, 2}, down{client.right / 2, client.bottom - 2};
  // The rows follow on from 9. The first click gives 10, the second stays at the upper limit, the
  // third is refused and the fourth steps back to 9.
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
  // The group separator is accepted, and the number is expected as typed although it lies above
  // the range's upper end of 10.
  SetWindowTextW(edit, u"1,234");
  EXPECT_EQ(Send(spin, UDM_GETPOS32), 1234) << "the buddy's number is read back";
  SetWindowTextW(edit, u"x");
  // Text that is not a number is reported through this flag, whose address goes in lParam.
  BOOL error = FALSE;
  Send(spin, UDM_GETPOS32, 0, Ptr(&error));
  EXPECT_TRUE(error);
}

TEST_F(CommonControls, TabControl) {
  Hosted tabs(WC_TABCONTROLW, 0, RECT{10, 10, 310, 160});
  for (const char16_t* label : {u"General", u"Scale", u"Colours"}) {
    TCITEMW item{TCIF_TEXT, 0, 0, const_cast<LPWSTR>(label), 0, -1, 0};
    // The current count serves as the index, so each label goes to the end and the order stays
    // General, Scale, Colours.
    Send(tabs.control, TCM_INSERTITEMW, static_cast<WPARAM>(Send(tabs.control, TCM_GETITEMCOUNT)), Ptr(&item));
  }
  // The answer is the tab chosen before, so 0 shows that the first tab was already selected after
  // the inserts.
  EXPECT_EQ(Send(tabs.control, TCM_SETCURSEL, 1), 0);
  EXPECT_TRUE(tabs.Notes().empty()) << "choosing by message is silent";
  bool veto = true;
  // TCN_SELCHANGING comes before the change, and a nonzero result keeps the old tab. A refused
  // click therefore leaves just that one code, while an accepted one adds TCN_SELCHANGE. Notes
  // keeps adding up, so the second check lists both clicks.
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
  // No focus is set here; the key relies on the clicks having left it on the tabs.
  driver.Key(VK_LEFT);
  EXPECT_EQ(Send(tabs.control, TCM_GETCURSEL), 1);

  RECT area{0, 0, 300, 150};
  // FALSE turns a window rectangle into the display area and TRUE goes the other way, so the two
  // calls together must give back the original edges.
  Send(tabs.control, TCM_ADJUSTRECT, FALSE, Ptr(&area));
  EXPECT_GT(area.top, third.bottom) << "the display area lies under the tabs";
  Send(tabs.control, TCM_ADJUSTRECT, TRUE, Ptr(&area));
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 300);

  // Room for three characters and the terminator, so General comes back as Gen.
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
  // TTF_IDISHWND makes the identifier the tool's window handle, and TTF_SUBCLASS lets the tooltip
  // watch that window's mouse messages itself. No test code has to relay them.
  TOOLINFOW info{sizeof info, TTF_IDISHWND | TTF_SUBCLASS | TTF_TRANSPARENT, top.hwnd(),
                 reinterpret_cast<UINT_PTR>(tool.hwnd()), {}, nullptr, text.data(), 0, nullptr};
  info.cbSize = TTTOOLINFOW_V1_SIZE;  // the first layout of the record is enough
  ASSERT_TRUE(Send(tip, TTM_ADDTOOLW, 0, Ptr(&info)));
  Send(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 400);

  driver.Move(tool.hwnd(), POINT{10, 10});
  // The driver's clock stops 1 ms short of the 400 ms delay, and the next step lands exactly on
  // it.
  driver.Advance(399);
  EXPECT_FALSE(IsWindowVisible(tip)) << "not before the initial delay";
  driver.Advance(1);
  ASSERT_TRUE(IsWindowVisible(tip));
  // Kept as the size on one line, to be compared with the wrapped tip later.
  RECT single;
  GetWindowRect(tip, &single);
  const std::string path = ::testing::TempDir() + "/tooltip.png";
  EXPECT_TRUE(driver.RenderToPng(tip, path));
  EXPECT_NE(driver.Pixel(tip, POINT{5, (single.bottom - single.top) / 2}), CLR_INVALID);

  driver.Move(top.hwnd(), POINT{250, 150});
  EXPECT_FALSE(IsWindowVisible(tip)) << "leaving the tool hides it";

  // A maximum width is what turns wrapping on. The check below allows 10 pixels more than the 60
  // for the space around the text.
  Send(tip, TTM_SETMAXTIPWIDTH, 0, 60);
  driver.Move(tool.hwnd(), POINT{12, 12});
  driver.Advance(400);
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT wrapped;
  GetWindowRect(tip, &wrapped);
  EXPECT_LE(wrapped.right - wrapped.left, 60 + 10);
  EXPECT_GT(wrapped.bottom - wrapped.top, single.bottom - single.top) << "the text wraps onto more lines";

  // The same record names the tool again by its parent window and identifier. The tip is showing
  // at this moment, so removal has to hide it too.
  Send(tip, TTM_DELTOOLW, 0, Ptr(&info));
  EXPECT_EQ(Send(tip, TTM_GETTOOLCOUNT), 0);
  EXPECT_FALSE(IsWindowVisible(tip));
  driver.Move(tool.hwnd(), POINT{30, 20});
  // Well beyond the 400 ms delay, so a tool still registered would have shown its tip.
  driver.Advance(1000);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a removed tool shows nothing";
  DestroyWindow(tip);
  driver.Move(tool.hwnd(), POINT{40, 20});  // the tool's window works on without its subclass
  EXPECT_TRUE(IsWindow(tool.hwnd()));
}


// A 32-bit picture of `count` squares side by side, each in its colour.
HBITMAP Squares(int side, std::initializer_list<COLORREF> colours, bool maskLeftHalf = false) {
  // The picture is side * count wide and side high. The caller owns the returned bitmap and has to
  // delete it.
  const int count = static_cast<int>(colours.size());
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = side * count;
  // A negative height makes row 0 the top one, which the index below relies on.
  info.bmiHeader.biHeight = -side;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  int n = 0;
  for (COLORREF c : colours) {
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        // For a mask the given colours are ignored and only their number counts: the left half of
        // each square is white and the right half black.
        const COLORREF shown = maskLeftHalf ? (x < side / 2 ? RGB(255, 255, 255) : RGB(0, 0, 0)) : c;
        // A COLORREF holds red in its lowest byte while the bitmap's pixels hold blue there, so
        // the channels are put together afresh. With side 16 and two squares, the second square
        // starts at index 16 of each row.
        pixels[y * side * count + n * side + x] = (GetRValue(shown) << 16) | (GetGValue(shown) << 8) | GetBValue(shown);
      }
    }
    ++n;
  }
  return bitmap;
}

// Fills a list in three ways, then draws it on a canvas of known colour so that transparent parts
// show as that backdrop.
TEST_F(CommonControls, ImageList) {
  EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK | ILC_COLOR16, 2, 1), nullptr);
  HIMAGELIST list = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR16, 2, 1);
  ASSERT_TRUE(list);
  HBITMAP pictures = Squares(16, {RGB(200, 0, 0), RGB(0, 160, 0)});
  HBITMAP mask = Squares(16, {0, 0}, true);  // white hides the left half of each
  // One bitmap 32 wide gives two pictures of 16, and the answer is the index of the first.
  EXPECT_EQ(ImageList_Add(list, pictures, mask), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 2);
  HBITMAP white = Squares(16, {RGB(255, 255, 255)});
  EXPECT_TRUE(ImageList_Replace(list, 0, white, nullptr));
  // The picture consists entirely of the colour named as transparent, so drawing it must leave the
  // canvas as it was.
  EXPECT_EQ(ImageList_AddMasked(list, Squares(16, {RGB(0, 0, 255)}), RGB(0, 0, 255)), 2);

  HDC hdc = CreateCompatibleDC(nullptr);
  HBITMAP canvas = Squares(16, {RGB(1, 2, 3), RGB(1, 2, 3), RGB(1, 2, 3)});
  HGDIOBJ old = SelectObject(hdc, canvas);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(ImageList_Draw(list, i, hdc, i * 16, 0, ILD_TRANSPARENT));
  EXPECT_FALSE(ImageList_Draw(list, 3, hdc, 0, 0, ILD_TRANSPARENT)) << "no such picture";
  // Each picture takes 16 columns. 12 falls in the white replacement, 28 is column 12 of the
  // second picture and shows green, 20 is its column 4 under the mask, and 40 lies in the fully
  // transparent third.
  struct Probe {
    int x;
    COLORREF colour;
  } probes[] = {{12, RGB(255, 255, 255)}, {28, RGB(0, 160, 0)}, {20, RGB(1, 2, 3)}, {40, RGB(1, 2, 3)}};
  for (const Probe& p : probes) EXPECT_EQ(GetPixel(hdc, p.x, 8), p.colour) << p.x;
  // The canvas has to leave the device context before it can be deleted.
  SelectObject(hdc, old);
  DeleteDC(hdc);
  for (HBITMAP b : {pictures, mask, white, canvas}) DeleteObject(b);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list)) << "a list goes once";
}

TEST_F(CommonControls, MonthCalendar) {
  Hosted calendar(MONTHCAL_CLASSW, WS_BORDER, RECT{10, 10, 250, 200});
  SYSTEMTIME day{2026, 12, 0, 17, 0, 0, 0, 0};
  ASSERT_TRUE(Send(calendar.control, MCM_SETCURSEL, 0, Ptr(&day)));
  // The 30th of February does not exist and must be refused.
  SYSTEMTIME wrong{2026, 2, 0, 30, 0, 0, 0, 0};
  EXPECT_FALSE(Send(calendar.control, MCM_SETCURSEL, 0, Ptr(&wrong)));
  std::vector<SYSTEMTIME> selected;
  calendar.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    // MCN_SELECT stands for a choice by the user; the list's size later shows that arrow keys do
    // not send it.
    if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == MCN_SELECT) selected.push_back(reinterpret_cast<NMSELECT*>(l)->stSelStart);
    return false;
  };
  // Where the 24th shows, as the calendar's own hit test says.
  auto find = [&](WORD month, WORD dayOfMonth) {
    RECT client;
    GetClientRect(calendar.control, &client);
    // Steps of 3 pixels are finer than a day's cell and save calls. The month is compared as well
    // because the grid can also show days of the neighbouring months.
    for (int y = 0; y < client.bottom; y += 3) {
      for (int x = 0; x < client.right; x += 3) {
        MCHITTESTINFO hit{sizeof hit, {x, y}, 0, {}};
        if (Send(calendar.control, MCM_HITTEST, 0, Ptr(&hit)) == MCHT_CALENDARDATE && hit.st.wMonth == month && hit.st.wDay == dayOfMonth) {
          return POINT{x, y};
        }
      }
    }
    return POINT{-1, -1};
  };
  const POINT christmasEve = find(12, 24);
  // Stops the test when the scan found no such day, as (-1, -1) would be clicked otherwise.
  ASSERT_GE(christmasEve.x, 0);
  driver.Click(calendar.control, christmasEve);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].wYear, 2026);
  EXPECT_EQ(selected[0].wMonth, 12);
  EXPECT_EQ(selected[0].wDay, 24);
  EXPECT_EQ(selected[0].wDayOfWeek, 4) << "a Thursday";
  EXPECT_EQ(calendar.Notes(), (std::vector<UINT>{MCN_SELCHANGE, MCN_SELECT}));
  // Down adds seven days, 24 to 31, and Right then adds one, which crosses both the month and the
  // year.
  driver.Key(VK_DOWN);
  SYSTEMTIME now{};
  Send(calendar.control, MCM_GETCURSEL, 0, Ptr(&now));
  EXPECT_EQ(now.wDay, 31) << "a week on";
  driver.Key(VK_RIGHT);
  Send(calendar.control, MCM_GETCURSEL, 0, Ptr(&now));
  EXPECT_EQ(now.wYear, 2027) << "and a day on, into the next year";
  EXPECT_EQ(now.wMonth, 1);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(selected.size(), 1u) << "keys change the selection without choosing";
}

TEST_F(CommonControls, AnimationPlaysItsClipOnTheClock) {
  Hosted animation(ANIMATE_CLASSW, 0, RECT{10, 10, 60, 60});
  EXPECT_FALSE(Send(animation.control, ACM_OPENW, 0, Ptr(MAKEINTRESOURCEW(96)))) << "no such clip";
  ASSERT_TRUE(Send(animation.control, ACM_OPENW, 0, Ptr(MAKEINTRESOURCEW(95))));
  RECT size;
  GetClientRect(animation.control, &size);
  EXPECT_EQ(size.right, 16) << "it takes the frame's size";
  const POINT firstDot{7, 2};  // dark in frame 0, light in the others
  const COLORREF dark = RGB(0x30, 0x30, 0x30), light = RGB(0xB0, 0xB0, 0xB0);
  // -1 repeats without end, and the frames run from 0 to 0xFFFF, which stands for the last one.
  ASSERT_TRUE(Send(animation.control, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF)));
  EXPECT_TRUE(animation.Notified(ACN_START));
  driver.PumpUntilIdle();
  EXPECT_EQ(driver.Pixel(animation.control, firstDot), dark);
  driver.Advance(50);
  EXPECT_EQ(driver.Pixel(animation.control, firstDot), light);
  // With the 50 ms before, this makes 400 ms, or eight frames of 50 ms, so frame 0 is due again.
  driver.Advance(350);
  EXPECT_EQ(driver.Pixel(animation.control, firstDot), dark) << "the loop starts over after eight frames";
  EXPECT_TRUE(Send(animation.control, ACM_ISPLAYING));
  // One more frame, so the clip is stopped on a light one and a restart or rewind to frame 0 would
  // show as dark.
  driver.Advance(50);
  Send(animation.control, ACM_STOP);
  EXPECT_TRUE(animation.Notified(ACN_STOP));
  driver.Advance(500);
  EXPECT_EQ(driver.Pixel(animation.control, firstDot), light) << "it stands where it stopped";
  EXPECT_FALSE(Send(animation.control, ACM_ISPLAYING));

  // Played twice over frames 0 to 2, it stops by itself.
  Send(animation.control, ACM_PLAY, 2, MAKELPARAM(0, 2));
  // Three frames of 50 ms, played twice, take 300 ms.
  driver.Advance(50 * 6);
  EXPECT_FALSE(Send(animation.control, ACM_ISPLAYING));
  const std::string bad = ::testing::TempDir() + "/bad.clip";
  FILE* out = std::fopen(bad.c_str(), "wb");
  std::fputs("\x08\x00\x32\x00not a picture", out);
  std::fclose(out);
  std::u16string path(bad.begin(), bad.end());
  EXPECT_FALSE(Send(animation.control, ACM_OPENW, 0, Ptr(path.c_str()))) << "a file with no picture";
}

TEST_F(CommonControls, ComboBoxEx) {
  Hosted combo(WC_COMBOBOXEXW, CBS_DROPDOWN, RECT{10, 10, 210, 200});
  HIMAGELIST images = ImageList_Create(16, 16, ILC_MASK | ILC_COLOR16, 2, 1);
  HBITMAP squares = Squares(16, {RGB(200, 0, 0), RGB(0, 160, 0)});
  ImageList_Add(images, squares, nullptr);
  Send(combo.control, CBEM_SETIMAGELIST, 0, Ptr(images));
  for (const char16_t* text : {u"Alpha", u"Beta"}) {
    // Index -1 appends. Both items use image 1, the green square, for the normal and the selected
    // state, so the pixel checks below look for green whichever item is drawn.
    COMBOBOXEXITEMW item{CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE, -1, const_cast<LPWSTR>(text), 0, 1, 1, 0, 0, 0};
    EXPECT_GE(Send(combo.control, CBEM_INSERTITEMW, 0, Ptr(&item)), 0);
  }
  EXPECT_EQ(Send(combo.control, CB_GETCOUNT), 2);
  // Made 190 high, the control is as high as its field: the rest is the drop-down list's, and
  // the control must not cover what lies below it.
  const auto height = [&] {
    RECT own{};
    GetWindowRect(combo.control, &own);
    return own.bottom - own.top;
  };
  const LONG field = height();
  // Index -1 asks for the height of the field instead of that of a list item.
  EXPECT_EQ(field, Send(combo.control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  MoveWindow(combo.control, 10, 10, 200, 150, TRUE);
  EXPECT_EQ(height(), field) << "sizing it again keeps it as high as its field";
  RECT dropped{};
  Send(combo.control, CB_GETDROPPEDCONTROLRECT, 0, Ptr(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 150) << "the rest of the height is the dropped list's";
  HWND edit = reinterpret_cast<HWND>(Send(combo.control, CBEM_GETEDITCONTROL));
  ASSERT_TRUE(edit);
  EXPECT_TRUE(IsChild(combo.control, edit));
  // Typing goes to the window with the focus, so the inner edit has to have it.
  SetFocus(edit);
  driver.Type(u"Gam");
  EXPECT_TRUE(combo.Notified(CBN_EDITCHANGE)) << "the parent hears under the control's own identifier";

  // Found at 0 although the item is spelt Alpha, since case does not count by default. The
  // extended style set next makes the same search fail.
  EXPECT_EQ(Send(combo.control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Ptr(u"alpha")), 0);
  Send(combo.control, CBEM_SETEXTENDEDSTYLE, 0, CBES_EX_CASESENSITIVE);
  EXPECT_EQ(Send(combo.control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Ptr(u"alpha")), CB_ERR);
  EXPECT_EQ(Send(combo.control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), Ptr(u"Beta")), 1);

  Send(combo.control, CB_SETCURSEL, 1);
  driver.PumpUntilIdle();
  EXPECT_EQ(driver.Pixel(combo.control, POINT{8, 8}), RGB(0, 160, 0)) << "the chosen item's image beside the field";
  // Dropped, the list draws its items as the control's own, with their images.
  Send(combo.control, CB_SHOWDROPDOWN, TRUE);
  driver.PumpUntilIdle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  // The dropped list is a window of its own, so its handle is needed to read its pixels.
  ASSERT_TRUE(Send(combo.control, CB_GETCOMBOBOXINFO, 0, Ptr(&info)));
  EXPECT_EQ(driver.Pixel(info.hwndList, POINT{10, 9}), RGB(0, 160, 0)) << "the first item's image in the list";
  Send(combo.control, CB_SHOWDROPDOWN, FALSE);
  // Two characters and the terminator, which cuts Beta to Be.
  char16_t small[3] = {};
  COMBOBOXEXITEMW read{CBEIF_TEXT | CBEIF_IMAGE, 1, small, 3, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Send(combo.control, CBEM_GETITEMW, 0, Ptr(&read)));
  EXPECT_EQ(std::u16string(small), u"Be");
  EXPECT_EQ(read.iImage, 1);
  // The control still uses the image list, so it goes first.
  DestroyWindow(combo.control);
  ImageList_Destroy(images);
  DeleteObject(squares);
}

// The dark pixels of a window.
int Ink(testing::Driver& driver, HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  int ink = 0;
  for (int y = 0; y < r.bottom; ++y) {
    // The red channel stands in for brightness, which is enough for dark text on a light ground.
    for (int x = 0; x < r.right; ++x) ink += GetRValue(driver.Pixel(hwnd, POINT{x, y})) < 128;
  }
  return ink;
}

// One past the rightmost dark column of a window's text.
int InkRight(testing::Driver& driver, HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // Stays 0 when the window has no dark pixel.
  int right = 0;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 0; x < r.right; ++x)
      if (GetRValue(driver.Pixel(hwnd, POINT{x, y})) < 128) right = std::max(right, x + 1);
  }
  return right;
}

TEST_F(CommonControls, RichEdit) {
  // Two controls of the same size with the same text; this one stays unformatted as the measure
  // for the other.
  Hosted plain(RICHEDIT_CLASSW, WS_BORDER | ES_MULTILINE, RECT{10, 10, 260, 60});
  Hosted rich(RICHEDIT_CLASSW, WS_BORDER | ES_MULTILINE, RECT{10, 70, 260, 120});
  for (HWND h : {plain.control, rich.control}) SetWindowTextW(h, u"Hello bold world");
  // The end is exclusive: characters 6 to 9 of the text are the word bold, four in all.
  TEXTRANGEW range{{6, 10}, nullptr};
  char16_t word[8] = {};
  range.lpstrText = word;
  EXPECT_EQ(Send(rich.control, EM_GETTEXTRANGE, 0, Ptr(&range)), 4);
  EXPECT_EQ(std::u16string(word), u"bold");
  char16_t tail[16] = {};
  // The text has 16 characters, so a range from 10 to 500 yields the last six.
  TEXTRANGEW past{{10, 500}, tail};
  EXPECT_EQ(Send(rich.control, EM_GETTEXTRANGE, 0, Ptr(&past)), 6) << "the range ends with the text";
  EXPECT_EQ(std::u16string(tail), u" world");

  Send(rich.control, EM_SETSEL, 6, 10);
  CHARFORMAT2W bold{};
  bold.cbSize = sizeof bold;
  bold.dwMask = CFM_BOLD;
  bold.dwEffects = CFE_BOLD;
  ASSERT_TRUE(Send(rich.control, EM_SETCHARFORMAT, SCF_SELECTION, Ptr(&bold)));
  CHARFORMAT2W read{};
  read.cbSize = sizeof read;
  Send(rich.control, EM_GETCHARFORMAT, SCF_SELECTION, Ptr(&read));
  EXPECT_TRUE((read.dwMask & CFM_BOLD) && (read.dwEffects & CFE_BOLD));
  // This selection takes in regular and bold text. The control then clears CFM_BOLD in the mask to
  // say that the effect is not the same throughout.
  Send(rich.control, EM_SETSEL, 0, 10);
  Send(rich.control, EM_GETCHARFORMAT, SCF_SELECTION, Ptr(&read));
  EXPECT_FALSE(read.dwMask & CFM_BOLD) << "a range that is partly bold has no one weight";
  // Drops the selection, whose highlight could otherwise count as ink.
  Send(rich.control, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  driver.PumpUntilIdle();
  // Small hinted bold keeps one-pixel stems in some faces: the bold face shows in its wider glyphs.
  EXPECT_GT(Ink(driver, rich.control), Ink(driver, plain.control)) << "the bold word shows heavier";
  EXPECT_GT(InkRight(driver, rich.control), InkRight(driver, plain.control)) << "the bold word sets wider";

  // A link the control found, clicked, is told to the parent with its range.
  Send(rich.control, EM_AUTOURLDETECT, TRUE);
  // EN_LINK is sent only when the event mask asks for it. Both settings come before the new text,
  // so that its address is found and reported.
  Send(rich.control, EM_SETEVENTMASK, 0, ENM_LINK);
  SetWindowTextW(rich.control, u"see https://example.org now");
  std::vector<std::pair<UINT, CHARRANGE>> links;
  rich.parent.answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->code == EN_LINK) {
      const auto* link = reinterpret_cast<const ENLINK*>(l);
      links.emplace_back(link->msg, link->chrg);
    }
    return false;
  };
  // The rich edit form of this message writes the position to the point in wParam and takes the
  // character index in lParam. Index 10 lies within the address, which runs from 4 to 23, and the
  // small offset moves the click from the character's corner into it.
  POINT at{};
  Send(rich.control, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), 10);
  driver.Click(rich.control, POINT{at.x + 2, at.y + 4});
  // One entry for the press and one for the release, which the next lines index.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].first, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(links[1].first, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(links[1].second.cpMin, 4);
  EXPECT_EQ(links[1].second.cpMax, 23);

  char16_t small[5] = {};
  EXPECT_EQ(GetWindowTextW(rich.control, small, 5), 4) << "cut to the caller's buffer";
  SetFocus(rich.control);
  // Selects the word see, so that typing replaces it and leaves the rest of the text as it was.
  Send(rich.control, EM_SETSEL, 0, 3);
  driver.Type(u"look at");
  char16_t all[64] = {};
  GetWindowTextW(rich.control, all, 64);
  EXPECT_EQ(std::u16string(all), u"look at https://example.org now");
}

}  // namespace
}  // namespace oxu::win::test
