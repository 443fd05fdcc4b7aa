// SysMonthCal32: one month as a grid of days under a title with the month and year and arrows
// to the months before and after, and today's date below. A click on a day selects it and tells
// the parent (MCN_SELCHANGE, then MCN_SELECT); the arrow and page keys move the selection.
// Days outside the range set with MCM_SETRANGE cannot be selected.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

namespace chr = std::chrono;

// Six weeks are needed because a 31-day month that starts on a Saturday fills 6 + 31 = 37 cells,
// more than five rows of seven hold.
constexpr int kRows = 6;
constexpr int kMargin = 4;
constexpr const char16_t* kMonths[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                       u"July",    u"August",   u"September", u"October", u"November", u"December"};
constexpr const char16_t* kDays[] = {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};

// Per-window state, made in WM_NCCREATE and freed in WM_NCDESTROY. Both the painting and the input
// code read it through State().
struct CalendarState {
  chr::year_month_day today{};
  chr::year_month_day selected{};
  // Moves independently of the selection: the title arrows change it alone, so the selected day
  // may lie outside the visible grid.
  chr::year_month shown{};
  // Both limits are inclusive; an empty one leaves that side open.
  std::optional<chr::sys_days> first;
  std::optional<chr::sys_days> last;
  // Set by WM_SETFONT and never deleted here, so its lifetime stays with the sender.
  HFONT font = nullptr;
  bool focused = false;
};

CalendarState& State(HWND hwnd) { return *StateOf<CalendarState>(hwnd); }

// Does no checking: 31 April gives a date whose ok() is false, which Plausible relies on.
chr::year_month_day FromSystemTime(const SYSTEMTIME& t) {
  return chr::year_month_day{chr::year{t.wYear}, chr::month{t.wMonth}, chr::day{t.wDay}};
}

SYSTEMTIME ToSystemTime(chr::year_month_day date) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(static_cast<int>(date.year()));
  t.wMonth = static_cast<WORD>(static_cast<unsigned>(date.month()));
  t.wDay = static_cast<WORD>(static_cast<unsigned>(date.day()));
  // The weekday is computed from the date; c_encoding counts from Sunday as 0, just as wDayOfWeek
  // does. The time fields stay zero.
  t.wDayOfWeek = static_cast<WORD>(chr::weekday{chr::sys_days{date}}.c_encoding());
  return t;
}

// Accepts a null pointer as not plausible. 1601 is the first year SYSTEMTIME supports, and ok()
// rejects days such as 29 February 2023.
bool Plausible(const SYSTEMTIME* t) {
  return t && t->wYear >= 1601 && t->wYear <= 9999 && FromSystemTime(*t).ok();
}

// The first date of the grid: the Sunday on or before the month's first day.
chr::sys_days GridStart(chr::year_month shown) {
  const chr::sys_days first{shown / chr::day{1}};
  // 1 May 2024 is a Wednesday, encoded 3, so its grid starts on 28 April. A month that begins on a
  // Sunday subtracts nothing.
  return first - chr::days{chr::weekday{first}.c_encoding()};
}

// Computed afresh from the client size and font for each use, so that painting and hit testing
// agree on where everything is.
struct Layout {
  int cellWidth = 0;
  int rowHeight = 0;
  RECT title{};
  RECT previous{};
  RECT next{};
  int daysTop = 0;  // first row of days (below the week-day names)
  RECT today{};
};

Layout Measure(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  Layout l;
  l.rowHeight = FontHeight(State(hwnd).font) + 3;
  // Rounding down may leave a few pixels at the right: a client width of 200 gives 192 / 7 = 27
  // and 3 left over. The minimum of 1 keeps the width positive in a very narrow window.
  l.cellWidth = std::max(1, static_cast<int>(client.right - 2 * kMargin) / 7);
  l.title = RECT{0, 0, client.right, l.rowHeight + 6};
  l.previous = RECT{kMargin, 2, kMargin + l.rowHeight, l.title.bottom - 2};
  l.next = RECT{client.right - kMargin - l.rowHeight, 2, client.right - kMargin, l.title.bottom - 2};
  // Leaves one row for the week-day names. With a row height of 16 the title ends at 22 and the
  // days start at 40.
  l.daysTop = l.title.bottom + l.rowHeight + 2;
  l.today = RECT{kMargin, l.daysTop + kRows * l.rowHeight + 2, client.right - kMargin, l.daysTop + (kRows + 1) * l.rowHeight + 2};
  return l;
}

// The index runs row by row from 0 to 41; index 10 is column 3 of the second row.
RECT CellRect(const Layout& l, int index) {
  const int x = kMargin + (index % 7) * l.cellWidth;
  const int y = l.daysTop + (index / 7) * l.rowHeight;
  return RECT{x, y, x + l.cellWidth, y + l.rowHeight};
}

// The date at a point of the grid, when there is one.
bool DateAt(HWND hwnd, POINT at, chr::year_month_day& date) {
  const Layout l = Measure(hwnd);
  for (int i = 0; i < 7 * kRows; ++i) {
    RECT cell = CellRect(l, i);
    if (PtInRect(&cell, at)) {
      date = chr::year_month_day{GridStart(State(hwnd).shown) + chr::days{i}};
      return true;
    }
  }
  return false;
}

// Changes only the visible month; the selection stays and the parent is not told.
void Show(HWND hwnd, chr::year_month month) {
  State(hwnd).shown = month;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Selects a date as the user does and tells the parent; MCN_SELECT only for a click.
bool InRange(const CalendarState& s, chr::year_month_day date) {
  const chr::sys_days day{date};
  return (!s.first || day >= *s.first) && (!s.last || day <= *s.last);
}

void Select(HWND hwnd, chr::year_month_day date, bool clicked) {
  CalendarState& s = State(hwnd);
  // A date out of range changes nothing and sends nothing.
  if (!InRange(s, date)) return;
  s.selected = date;
  // Choosing a grey day of a neighbouring month turns the calendar to that month.
  if (chr::year_month{date.year(), date.month()} != s.shown) s.shown = chr::year_month{date.year(), date.month()};
  InvalidateRect(hwnd, nullptr, TRUE);
  NMSELCHANGE change{};
  // Only one day can be selected, so the start and end of the reported range are the same.
  change.stSelStart = change.stSelEnd = ToSystemTime(date);
  NotifyParent(hwnd, change.nmhdr, MCN_SELCHANGE);
  // The parent may destroy the control while handling the first notification. For the same reason
  // s must not be used after that call.
  if (clicked && IsWindow(hwnd)) NotifyParent(hwnd, change.nmhdr, MCN_SELECT);
}

std::u16string Number(unsigned value) {
  std::u16string text;
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  const CalendarState& s = State(hwnd);
  const Layout l = Measure(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  // The whole background is painted here because WM_ERASEBKGND leaves it to this function.
  FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ old = SelectObject(hdc, FontOrDefault(s.font));
  SetBkMode(hdc, TRANSPARENT);

  RECT title = l.title;
  FillRect(hdc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetTextColor(hdc, GetSysColor(COLOR_CAPTIONTEXT));
  const std::u16string heading = std::u16string(kMonths[static_cast<unsigned>(s.shown.month()) - 1]) + u" " +
                                 Number(static_cast<unsigned>(static_cast<int>(s.shown.year())));
  DrawTextW(hdc, heading.c_str(), static_cast<int>(heading.size()), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT previous = l.previous, next = l.next;
  DrawFrameControl(hdc, &previous, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(hdc, &next, DFC_SCROLL, DFCS_SCROLLRIGHT);

  SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
  for (int d = 0; d < 7; ++d) {
    RECT cell = CellRect(l, d);
    // The names reuse the columns of the first row of days, moved up by one row and one more
    // pixel, which leaves room for the line drawn at daysTop - 1.
    OffsetRect(&cell, 0, -l.rowHeight - 1);
    DrawTextW(hdc, kDays[d], 3, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  HGDIOBJ pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
  MoveToEx(hdc, kMargin, l.daysTop - 1, nullptr);
  LineTo(hdc, kMargin + 7 * l.cellWidth, l.daysTop - 1);
  SelectObject(hdc, pen);

  const chr::sys_days start = GridStart(s.shown);
  for (int i = 0; i < 7 * kRows; ++i) {
    const chr::year_month_day date{start + chr::days{i}};
    RECT cell = CellRect(l, i);
    // Comparing the month without the year is enough, as 42 days cannot reach the same month of
    // another year.
    const bool inMonth = date.month() == s.shown.month();
    const bool chosen = date == s.selected;
    // The fill must come before the text and frames, or it would cover them.
    if (chosen) FillRect(hdc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : inMonth ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const std::u16string day = Number(static_cast<unsigned>(date.day()));
    DrawTextW(hdc, day.c_str(), static_cast<int>(day.size()), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (date == s.today && !(StyleOf(hwnd) & MCS_NOTODAY)) FrameRect(hdc, &cell, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (chosen && s.focused) DrawFocusRect(hdc, &cell);
  }
  if (!(StyleOf(hwnd) & MCS_NOTODAY)) {
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    const std::u16string today = u"Today: " + Number(static_cast<unsigned>(s.today.month())) + u"/" +
                                 Number(static_cast<unsigned>(s.today.day())) + u"/" +
                                 Number(static_cast<unsigned>(static_cast<int>(s.today.year())));
    RECT line = l.today;
    DrawTextW(hdc, today.c_str(), static_cast<int>(today.size()), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  // The old font goes back before EndPaint releases the device context.
  SelectObject(hdc, old);
  EndPaint(hwnd, &paint);
}

void Press(HWND hwnd, POINT at) {
  SetFocus(hwnd);
  // SetFocus sends messages before it returns, and a handler may destroy this window; its state
  // would then be gone.
  if (!IsWindow(hwnd)) return;
  const Layout l = Measure(hwnd);
  CalendarState& s = State(hwnd);
  // Month arithmetic carries into the year: January 2024 less one month is December 2023.
  if (PtInRect(&l.previous, at)) return Show(hwnd, s.shown - chr::months{1});
  if (PtInRect(&l.next, at)) return Show(hwnd, s.shown + chr::months{1});
  chr::year_month_day date;
  if (DateAt(hwnd, at, date)) Select(hwnd, date, true);
}

void Key(HWND hwnd, WPARAM vk) {
  // Keys start from the selected day, not the visible month, so a successful move also brings its
  // month back into view.
  const chr::year_month_day from = State(hwnd).selected;
  chr::year_month_day to = from;
  switch (vk) {
    // Going through sys_days carries over month ends: the day before 1 March 2024 is 29 February.
    case VK_LEFT: to = chr::year_month_day{chr::sys_days{from} - chr::days{1}}; break;
    case VK_RIGHT: to = chr::year_month_day{chr::sys_days{from} + chr::days{1}}; break;
    case VK_UP: to = chr::year_month_day{chr::sys_days{from} - chr::days{7}}; break;
    case VK_DOWN: to = chr::year_month_day{chr::sys_days{from} + chr::days{7}}; break;
    case VK_PRIOR:
    case VK_NEXT: {
      const chr::year_month month = chr::year_month{from.year(), from.month()} + chr::months{vk == VK_NEXT ? 1 : -1};
      // The day is cut to the length of the target month: page up from 31 March 2024 gives 29
      // February, and page down from there gives 29 March.
      const chr::day last = chr::year_month_day_last{month / chr::last}.day();
      to = month / std::min(from.day(), last);
      break;
    }
    default: return;
  }
  Select(hwnd, to, false);
}

}  // namespace

LRESULT MonthCalendarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // The state has to exist before any message that calls State(). The break then passes
      // WM_NCCREATE on to DefWindowProcW, whose result lets creation continue.
      CalendarState* s = CreateState<CalendarState>(hwnd);
      SYSTEMTIME now{};
      GetLocalTime(&now);
      s->today = s->selected = FromSystemTime(now);
      s->shown = chr::year_month{s->today.year(), s->today.month()};
      break;
    }
    case WM_NCDESTROY: DestroyState<CalendarState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Reports the background as erased, which avoids flicker before Paint fills it.
    case WM_ERASEBKGND: return 1;
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFONT:
      State(hwnd).font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(State(hwnd).font);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      State(hwnd).focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press of its own, so quick clicks on an arrow
    // each turn a month.
    case WM_LBUTTONDBLCLK: Press(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
    case WM_KEYDOWN: Key(hwnd, wParam); return 0;
    case MCM_GETCURSEL: {
      auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!out) return FALSE;
      *out = ToSystemTime(State(hwnd).selected);
      return TRUE;
    }
    case MCM_SETRANGE: {
      auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      CalendarState& s = State(hwnd);
      // Each call replaces the whole range: a side whose flag is missing or whose date is not
      // plausible ends up open.
      s.first.reset();
      s.last.reset();
      if ((wParam & GDTR_MIN) != 0 && Plausible(range)) s.first = chr::sys_days{FromSystemTime(range[0])};
      // The null test is needed here because range + 1 would get past the one inside Plausible.
      if ((wParam & GDTR_MAX) != 0 && range && Plausible(range + 1)) s.last = chr::sys_days{FromSystemTime(range[1])};
      return TRUE;
    }
    // Unlike Select, this sends no notifications; a refused date leaves the selection as it was.
    case MCM_SETCURSEL: {
      auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!Plausible(in) || !InRange(State(hwnd), FromSystemTime(*in))) return FALSE;
      State(hwnd).selected = FromSystemTime(*in);
      Show(hwnd, chr::year_month{State(hwnd).selected.year(), State(hwnd).selected.month()});
      return TRUE;
    }
    case MCM_GETTODAY: {
      auto* out = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!out) return FALSE;
      *out = ToSystemTime(State(hwnd).today);
      return TRUE;
    }
    case MCM_SETTODAY: {
      auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (Plausible(in)) State(hwnd).today = FromSystemTime(*in);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case MCM_HITTEST: {
      auto* hit = reinterpret_cast<MCHITTESTINFO*>(lParam);
      // The smallest size accepted covers cbSize, pt and uHit, the shorter form of the structure
      // without the date.
      if (!hit || hit->cbSize < sizeof(UINT) + sizeof(POINT) + sizeof(UINT)) return -1;
      const Layout l = Measure(hwnd);
      chr::year_month_day date;
      hit->uHit = MCHT_NOWHERE;
      if (PtInRect(&l.previous, hit->pt)) {
        hit->uHit = MCHT_TITLEBTNPREV;
      } else if (PtInRect(&l.next, hit->pt)) {
        hit->uHit = MCHT_TITLEBTNNEXT;
      } else if (DateAt(hwnd, hit->pt, date)) {
        hit->uHit = MCHT_CALENDARDATE;
        // The date is written only when the caller's structure has room for it.
        if (hit->cbSize >= sizeof(MCHITTESTINFO)) hit->st = ToSystemTime(date);
      }
      return hit->uHit;
    }
    case MCM_GETMINREQRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      // Uses the same row height as Measure. For 16 the result is 176 by 154: cells of 24, one and
      // a half rows wide, and a height that ends exactly at the bottom of the line with today's
      // date.
      const int row = FontHeight(State(hwnd).font) + 3;
      *r = RECT{0, 0, 7 * 3 * row / 2 + 2 * kMargin, row + 6 + (kRows + 2) * row + 4};
      return TRUE;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
