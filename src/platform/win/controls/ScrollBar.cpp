/*
 * Keeps scroll state, draws bars and follows the mouse on them. The range, page and position live
 * in the Window's hscroll and vscroll fields, which StateOf finds while LockTree is held. LayOut
 * turns a copy of that state and a bar rectangle into arrow, track and thumb rectangles; painting
 * and hit testing both start from its result, so they agree. Mouse and key input goes out as codes
 * through Notify and leaves pos alone: the receiver moves the bar by calling SetScrollInfo or
 * SetScrollPos. Messages are sent after the lock is released, because their handlers may call back
 * into these functions.
 */
#include "platform/win/controls/ScrollBar.h"

#include <algorithm>

#include "platform/crt16/wide_string.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFF0;
// In pixels. Keeps the thumb big enough to grab when the page is tiny beside the range; a track
// shorter than this shows no proportional thumb at all.
constexpr int kMinimumThumb = 8;

// None stands for a point outside the bar and also for the bare track of a bar without a thumb,
// where a press has no meaning.
enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The rectangles share the coordinate space of the bar passed to LayOut: screen for tracking,
// window or client for painting. trackStart is an offset from the bar's near end instead.
struct Layout {
  bool vertical = true;
  RECT bar{};
  RECT lineUp{};
  RECT lineDown{};
  RECT thumb{};
  // Stays false when the bar is disabled, has nothing to scroll or has too short a track; thumb
  // and thumbLength are then zero.
  bool hasThumb = false;
  int trackStart = 0;  // along the bar, in the bar's coordinates
  int trackLength = 0;
  int thumbLength = 0;
};

bool IsControlWindow(const Window& w) { return _wcsicmp(w.windowClass->name.c_str(), u"SCROLLBAR") == 0; }

// SB_CTL borrows one of the window's two own states, picked by SBS_VERT, and works for SCROLLBAR
// windows alone. The pointer leads into the Window, so use it only while the tree lock is held.
// Null means the bar names no single state, as with SB_BOTH.
ScrollState* StateOf(Window& w, int bar) {
  if (bar == SB_HORZ) return &w.hscroll;
  if (bar == SB_VERT) return &w.vscroll;
  if (bar == SB_CTL && IsControlWindow(w)) return (w.style & SBS_VERT) ? &w.vscroll : &w.hscroll;
  return nullptr;
}

// Counts both ends, so 0 to 99 gives 100. Widened because the full int range holds more values
// than an int can express.
long long Range(const ScrollState& s) { return static_cast<long long>(s.max) - s.min + 1; }

bool Scrollable(const ScrollState& s) { return s.max > s.min && static_cast<long long>(s.page) < Range(s); }

// The last position that still shows a full page: 0 to 99 with page 10 gives 90. Pages 0 and 1
// both give max, and the result never drops below min.
int MaxPos(const ScrollState& s) {
  long long top = static_cast<long long>(s.max) - std::max<long long>(static_cast<long long>(s.page) - 1, 0);
  return static_cast<int>(std::max<long long>(top, s.min));
}

// The order matters: the range is repaired first, the page is cut to it, and only then is pos
// clamped, since MaxPos needs both. With 0 to 99, page 30 and pos 80, pos becomes 70.
void Normalize(ScrollState& s) {
  if (s.max < s.min) s.max = s.min;
  s.page = static_cast<UINT>(std::min<long long>(s.page, Range(s)));
  s.pos = std::clamp(s.pos, s.min, MaxPos(s));
}

int Along(const RECT& r, bool vertical) { return vertical ? r.bottom - r.top : r.right - r.left; }

// Cuts a slice out of the bar, full width across, from offsets along it, so that callers need not
// handle the two directions apart.
RECT Span(const RECT& bar, bool vertical, int from, int to) {
  return vertical ? RECT{bar.left, bar.top + from, bar.right, bar.top + to}
                  : RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

// For a track of 200, range 0 to 99, page 10 and pos 45, the thumb is 200 * 10 / 100 = 20 long,
// leaving 180 to move in, and sits 180 * 45 / 90 = 90 into the track.
Layout LayOut(const RECT& bar, bool vertical, const ScrollState& s, bool enabled) {
  Layout l;
  l.vertical = vertical;
  l.bar = bar;
  const int length = Along(bar, vertical);
  const int thickness = vertical ? bar.right - bar.left : bar.bottom - bar.top;
  // Arrows are square until the bar gets too short, then share it: 20 long and 16 thick gives two
  // arrows of 10 and no track.
  const int arrow = std::max(0, std::min(thickness, length / 2));
  l.lineUp = Span(bar, vertical, 0, arrow);
  l.lineDown = Span(bar, vertical, length - arrow, length);
  l.trackStart = arrow;
  l.trackLength = length - 2 * arrow;
  if (!enabled || !Scrollable(s) || l.trackLength <= 0) return l;
  // Page 0 means no proportion is known, so the thumb is a square, cut to the track if need be.
  long long thumb = s.page ? std::max<long long>(kMinimumThumb, l.trackLength * static_cast<long long>(s.page) / Range(s))
                           : std::min(thickness, l.trackLength);
  if (thumb > l.trackLength) return l;
  l.thumbLength = static_cast<int>(thumb);
  // During a drag the thumb follows trackPos, so it moves with the pointer even if the receiver
  // leaves pos unchanged until the button is released.
  const int position = s.tracking ? s.trackPos : s.pos;
  const int span = l.trackLength - l.thumbLength;
  const long long steps = static_cast<long long>(MaxPos(s)) - s.min;
  // With steps at zero there is one possible position, and the test keeps the division from
  // failing.
  const int offset = steps > 0 ? static_cast<int>(span * (static_cast<long long>(position) - s.min) / steps) : 0;
  l.thumb = Span(bar, vertical, l.trackStart + offset, l.trackStart + offset + l.thumbLength);
  l.hasThumb = true;
  return l;
}

// Arrows are tested before the thumb check because they answer even when there is no thumb. What
// remains after arrows and thumb is track, split by the thumb's near edge.
Part PartAt(const Layout& l, POINT p) {
  if (!PtInRect(&l.bar, p)) return Part::None;
  if (PtInRect(&l.lineUp, p)) return Part::LineUp;
  if (PtInRect(&l.lineDown, p)) return Part::LineDown;
  if (!l.hasThumb) return Part::None;
  if (PtInRect(&l.thumb, p)) return Part::Thumb;
  const int at = l.vertical ? p.y : p.x;
  const int thumbStart = l.vertical ? l.thumb.top : l.thumb.left;
  return at < thumbStart ? Part::PageUp : Part::PageDown;
}

// The position a thumb dragged to `start` (along the bar) stands for.
int PositionAt(const Layout& l, const ScrollState& s, int start) {
  const int span = l.trackLength - l.thumbLength;
  // The thumb fills the track, so there is nowhere to drag it and nothing to divide by.
  if (span <= 0) return s.min;
  const long long steps = static_cast<long long>(MaxPos(s)) - s.min;
  const long long offset = std::clamp(start - l.trackStart, 0, span);
  // Inverse of the offset in LayOut, rounded to the nearest position by adding half of span. With
  // span 180 and 90 steps, offset 91 gives (8190 + 90) / 180 = 46.
  return static_cast<int>(s.min + (offset * steps + span / 2) / span);
}

void DrawBar(HDC hdc, const Layout& l, bool enabled, HBRUSH track, Part pressed) {
  const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  RECT up = l.lineUp, down = l.lineDown;
  DrawFrameControl(hdc, &up, DFC_SCROLL,
                   (l.vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | inactive | (pressed == Part::LineUp ? DFCS_PUSHED : 0));
  DrawFrameControl(hdc, &down, DFC_SCROLL,
                   (l.vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | inactive |
                       (pressed == Part::LineDown ? DFCS_PUSHED : 0));
  RECT between = Span(l.bar, l.vertical, l.trackStart, l.trackStart + std::max(0, l.trackLength));
  FillRect(hdc, &between, track);
  if (l.hasThumb) {
    RECT thumb = l.thumb;
    FillRect(hdc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
  }
}

// Where a tracked bar is and whom it tells.
struct Target {
  HWND hwnd;       // the window that holds the state and takes the capture
  int bar;         // SB_HORZ, SB_VERT or SB_CTL
  HWND notify;     // receives WM_HSCROLL or WM_VSCROLL
  LPARAM control;  // the control's handle, or 0 for a window's own bar
  bool vertical;
};

// Tracking compares against msg.pt, which is in screen coordinates, so both kinds of bar are
// brought there. A RECT is passed to MapWindowPoints as its two corner points.
RECT BarOnScreen(const Target& t) {
  RECT r;
  if (t.bar == SB_CTL) {
    GetClientRect(t.hwnd, &r);
    MapWindowPoints(t.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  } else {
    r = WindowScrollBarRect(t.hwnd, t.bar);
    RECT window;
    GetWindowRect(t.hwnd, &window);
    OffsetRect(&r, window.left, window.top);
  }
  return r;
}

// Copies the state under the lock so that layout, drawing and notification can run without it.
// False means the window or its bar is gone.
bool Snapshot(const Target& t, ScrollState& out) {
  auto hold = LockTree();
  Window* w = Lookup(t.hwnd);
  ScrollState* s = w ? StateOf(*w, t.bar) : nullptr;
  if (!s) return false;
  out = *s;
  return true;
}

// Looks the window up again on every call, because a handler run by Notify may have destroyed it
// since the last one.
void SetTracking(const Target& t, bool tracking, int trackPos) {
  auto hold = LockTree();
  Window* w = Lookup(t.hwnd);
  if (ScrollState* s = w ? StateOf(*w, t.bar) : nullptr) {
    s->tracking = tracking;
    s->trackPos = trackPos;
  }
}

// Paints at once instead of waiting for the queue, so the thumb keeps up with the pointer while
// Track runs its own message loop.
void Repaint(const Target& t) {
  if (t.bar == SB_CTL) {
    InvalidateRect(t.hwnd, nullptr, FALSE);
    UpdateWindow(t.hwnd);
  } else {
    HDC hdc = GetWindowDC(t.hwnd);
    DrawWindowScrollBar(t.hwnd, hdc, t.bar);
    ReleaseDC(t.hwnd, hdc);
  }
}

// The position shares wParam with the code and keeps its low 16 bits: 70000 arrives as 4464. A
// receiver with a larger range asks GetScrollInfo for SIF_TRACKPOS during SB_THUMBTRACK.
void Notify(const Target& t, int code, int pos) {
  SendMessageW(t.notify, t.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), t.control);
}

int CodeOf(Part part) {
  switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_LINEDOWN;
  }
}

// Runs a message loop of its own and returns when the drag or press is over. Handlers called on
// the way may change the range, move the window or destroy it, so state and layout are fetched
// anew for each step.
void Track(const Target& t, POINT screen) {
  ScrollState s;
  if (!Snapshot(t, s)) return;
  const Layout start = LayOut(BarOnScreen(t), t.vertical, s, IsWindowEnabled(t.hwnd));
  const Part part = PartAt(start, screen);
  if (part == Part::None) return;
  // Distance from the thumb's near edge to the pointer. Subtracting it later keeps the grabbed
  // spot under the pointer, so the thumb doesn't jump on the first move.
  const int grab = part == Part::Thumb ? (t.vertical ? screen.y - start.thumb.top : screen.x - start.thumb.left) : 0;
  int trackPos = s.pos;
  SetCapture(t.hwnd);
  if (part == Part::Thumb) {
    SetTracking(t, true, trackPos);
  } else {
    Notify(t, CodeOf(part), 0);
    // The first step is sent on the press itself; repeats start after 400 ms and then come every
    // 50 ms, as setting a timer with the same id replaces it.
    SetTimer(t.hwnd, kRepeatTimer, 400, nullptr);
  }
  POINT pointer = screen;
  MSG msg;
  // Losing the capture to another window ends tracking just as releasing the button does.
  while (GetCapture() == t.hwnd && GetMessageW(&msg, nullptr, 0, 0)) {
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
    if (msg.message == WM_MOUSEMOVE) {
      pointer = msg.pt;
      if (part == Part::Thumb && Snapshot(t, s)) {
        const Layout now = LayOut(BarOnScreen(t), t.vertical, s, true);
        const int along = (t.vertical ? pointer.y - now.bar.top : pointer.x - now.bar.left) - grab;
        const int position = PositionAt(now, s, along);
        // Several pixels can stand for one position, so the receiver hears about a move only when
        // the position changes.
        if (position != trackPos) {
          trackPos = position;
          // Stored before Notify, so that a handler asking for SIF_TRACKPOS gets the new value in
          // full.
          SetTracking(t, true, trackPos);
          Notify(t, SB_THUMBTRACK, trackPos);
          Repaint(t);
        }
      }
      continue;
    }
    if (msg.message == WM_TIMER && msg.hwnd == t.hwnd && msg.wParam == kRepeatTimer) {
      // Repeats pause while the pointer is off the part first pressed. This also stops paging once
      // the thumb has come under the pointer, since the part there is then Thumb.
      if (Snapshot(t, s) && PartAt(LayOut(BarOnScreen(t), t.vertical, s, true), pointer) == part) {
        Notify(t, CodeOf(part), 0);
      }
      SetTimer(t.hwnd, kRepeatTimer, 50, nullptr);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // This loop has swallowed the quit message, so it is posted again for the outer loop to end on.
  if (msg.message == WM_QUIT) PostQuitMessage(static_cast<int>(msg.wParam));
  KillTimer(t.hwnd, kRepeatTimer);
  if (GetCapture() == t.hwnd) ReleaseCapture();
  if (part == Part::Thumb) {
    SetTracking(t, false, trackPos);
    Notify(t, SB_THUMBPOSITION, trackPos);
  }
  Notify(t, SB_ENDSCROLL, 0);
  // The handlers of the last notifications may have destroyed the window.
  if (IsWindow(t.hwnd)) Repaint(t);
}

void RedrawBar(HWND hwnd, int bar) {
  if (bar == SB_CTL) {
    InvalidateRect(hwnd, nullptr, TRUE);
  } else {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
  }
}

// Gives the parent the chance to choose the track's colour; a zero answer or no parent falls back
// to the system brush. The caller must not delete the result, which is the parent's or the
// system's.
HBRUSH TrackBrush(HWND hwnd, HDC hdc) {
  HWND parent = GetParent(hwnd);
  LRESULT brush = parent ? SendMessageW(parent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc),
                                        reinterpret_cast<LPARAM>(hwnd))
                         : 0;
  return brush ? reinterpret_cast<HBRUSH>(brush) : GetSysColorBrush(COLOR_SCROLLBAR);
}

}  // namespace

RECT WindowScrollBarRect(HWND hwnd, int bar) {
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return RECT{};
  const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!(w->style & bit)) return RECT{};
  // Window coordinates: the client area's place inside the window rectangle.
  RECT client = w->client;
  // A bar lies just outside the client area. If the window starts at x 100 and its client spans
  // 104 to 304, the client becomes 4 to 204, and a vertical bar 16 thick takes 204 to 220.
  OffsetRect(&client, -w->rect.left, -w->rect.top);
  const int thickness = GetSystemMetrics(bar == SB_VERT ? SM_CXVSCROLL : SM_CYHSCROLL);
  if (bar == SB_VERT) return RECT{client.right, client.top, client.right + thickness, client.bottom};
  return RECT{client.left, client.bottom, client.right, client.bottom + thickness};
}

void DrawWindowScrollBar(HWND hwnd, HDC hdc, int bar) {
  RECT r = WindowScrollBarRect(hwnd, bar);
  if (IsRectEmpty(&r)) return;
  ScrollState s;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return;
    s = bar == SB_VERT ? w->vscroll : w->hscroll;
  }
  const bool enabled = IsWindowEnabled(hwnd) && s.arrows != ESB_DISABLE_BOTH;
  DrawBar(hdc, LayOut(r, bar == SB_VERT, s, enabled), enabled, GetSysColorBrush(COLOR_SCROLLBAR), Part::None);
}

void TrackWindowScrollBar(HWND hwnd, int bar, POINT screen) {
  // The window is told about its own bar, and the zero control handle marks the message as not
  // coming from a control.
  Track(Target{hwnd, bar, hwnd, 0, bar == SB_VERT}, screen);
}

LRESULT ScrollBarControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool vertical = (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0;
  switch (message) {
    case WM_CREATE: {
      // A new control starts with range 0 to 100 and page 0, so it can scroll and has a square
      // thumb before anyone sets it up.
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 100, 0, 0, 0};
      SetScrollInfo(hwnd, SB_CTL, &info, FALSE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC hdc = BeginPaint(hwnd, &paint);
      RECT client;
      GetClientRect(hwnd, &client);
      ScrollState s;
      if (Snapshot(Target{hwnd, SB_CTL, nullptr, 0, vertical}, s)) {
        const bool enabled = IsWindowEnabled(hwnd) && s.arrows != ESB_DISABLE_BOTH;
        DrawBar(hdc, LayOut(client, vertical, s, enabled), enabled, TrackBrush(hwnd, hdc), Part::None);
      }
      EndPaint(hwnd, &paint);
      return 0;
    }
    // DrawBar covers the whole client area with arrows and track, so erasing first would only add
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      if (GetWindowLongW(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
      Track(Target{hwnd, SB_CTL, GetParent(hwnd), reinterpret_cast<LPARAM>(hwnd), vertical}, p);
      return 0;
    }
    case WM_KEYDOWN: {
      // Can't start at 0, because that is SB_LINEUP.
      int code = -1;
      switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
      }
      if (code >= 0) {
        Target t{hwnd, SB_CTL, GetParent(hwnd), reinterpret_cast<LPARAM>(hwnd), vertical};
        // A key is a complete action, so SB_ENDSCROLL follows directly. The parent has to set the
        // new position itself.
        Notify(t, code, 0);
        Notify(t, SB_ENDSCROLL, 0);
      }
      return 0;
    }
    // Without this a dialog would use the arrow keys to move the focus between its controls.
    case WM_GETDLGCODE: return 0x0001;  // DLGC_WANTARROWS
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case SBM_SETPOS: return SetScrollPos(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS: return GetScrollPos(hwnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      return SetScrollRange(hwnd, SB_CTL, static_cast<int>(wParam), static_cast<int>(lParam),
                            message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE: return GetScrollRange(hwnd, SB_CTL, reinterpret_cast<int*>(wParam), reinterpret_cast<int*>(lParam));
    case SBM_ENABLE_ARROWS: return EnableScrollBar(hwnd, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
      return SetScrollInfo(hwnd, SB_CTL, reinterpret_cast<const SCROLLINFO*>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(hwnd, SB_CTL, reinterpret_cast<SCROLLINFO*>(lParam));
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace oxu::win

using namespace oxu::win;

// Returns the position after clamping, which can differ from the one asked for, or 0 when there is
// no such bar. Fields not named in fMask keep their values.
int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw) {
  if (!info) return 0;
  int pos;
  bool frameChanged = false;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    ScrollState* s = w ? StateOf(*w, bar) : nullptr;
    if (!s) return 0;
    if (info->fMask & SIF_RANGE) {
      s->min = info->nMin;
      s->max = info->nMax;
    }
    if (info->fMask & SIF_PAGE) s->page = info->nPage;
    if (info->fMask & SIF_POS) s->pos = info->nPos;
    // Runs after all fields are stored, so a new range, page and position given together are
    // checked against each other and not against old values.
    Normalize(*s);
    pos = s->pos;
    // A window's own bar comes and goes with its need, through its style bit. A control's
    // visibility isn't touched here.
    if (bar != SB_CTL) {
      const DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
      const bool needed = Scrollable(*s);
      if (needed) {
        s->arrows = ESB_ENABLE_BOTH;
        if (!(w->style & bit)) {
          w->style |= bit;
          frameChanged = true;
        }
      } else if (info->fMask & SIF_DISABLENOSCROLL) {
        s->arrows = ESB_DISABLE_BOTH;
      } else if ((info->fMask & (SIF_RANGE | SIF_PAGE)) && (w->style & bit)) {
        w->style &= ~bit;
        frameChanged = true;
      }
    }
  }
  // Done outside the lock because SetWindowPos sends messages. A bar that appeared or vanished
  // changes the client area, so the frame is worked out again even when redraw is FALSE.
  if (frameChanged) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (redraw) {
    RedrawBar(hwnd, bar);
  }
  return pos;
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info) {
  if (!info) return FALSE;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  ScrollState* s = w ? StateOf(*w, bar) : nullptr;
  if (!s) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = s->min;
    info->nMax = s->max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = s->page;
  if (info->fMask & SIF_POS) info->nPos = s->pos;
  // Outside a drag this is the plain position, so callers may ask for it at any time.
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s->tracking ? s->trackPos : s->pos;
  return TRUE;
}

// Returns the position before the change. A 0 can mean failure as well as an old position of 0.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &old)) return 0;
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(hwnd, bar, &info, redraw);
  return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar) {
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  SCROLLINFO info{sizeof info, SIF_RANGE, min, max, 0, 0, 0};
  // SetScrollInfo returns a position, not success, so the result tells just whether the window
  // exists.
  return IsWindow(hwnd) && (SetScrollInfo(hwnd, bar, &info, redraw), TRUE);
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(hwnd, bar, &info)) return FALSE;
  if (min) *min = info.nMin;
  if (max) *max = info.nMax;
  return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  // ShowWindow reports whether the window was visible before, so its result is dropped in favour
  // of TRUE.
  if (bar == SB_CTL) return ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE), TRUE;
  DWORD bits = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  DWORD wanted = show ? (style | bits) : (style & ~bits);
  // Nothing changes, so the frame isn't recalculated and no messages go out.
  if (wanted == style) return TRUE;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    w->style = wanted;
  }
  return SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL EnableScrollBar(HWND hwnd, UINT bar, UINT arrows) {
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    ScrollState* s = w ? StateOf(*w, static_cast<int>(bar)) : nullptr;
    if (!s) return FALSE;
    s->arrows = arrows;
  }
  // Comes after the lock's scope, as redrawing doesn't need the state held.
  RedrawBar(hwnd, static_cast<int>(bar));
  return TRUE;
}
