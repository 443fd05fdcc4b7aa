// msctls_trackbar32: a thumb on a channel between a minimum and a maximum, moved by dragging,
// by clicks beside it (a page) and by the arrow, page, Home and End keys. It reports through
// WM_HSCROLL or WM_VSCROLL to its parent, and NM_RELEASEDCAPTURE when a drag ends.
#include <algorithm>
#include <utility>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Sizes are named along and across the channel so that one set of sums serves both orientations;
// rectangles are swapped at the end for a vertical bar.
constexpr int kThumbAlong = 11;   // thumb size along the channel
constexpr int kThumbAcross = 21;  // and across it
// More than half the thumb's length, so at either end of its travel the thumb stays three pixels
// inside the window.
constexpr int kMargin = 8;        // room at the ends of the channel
constexpr int kTick = 3;

// The rule min <= pos <= max holds between messages: MoveTo and the range messages clamp to it. At
// most one of dragging and paging is set, and both mean the control holds the capture.
struct TrackbarState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int page = 20;
  int line = 1;
  int frequency = 1;
  bool focused = false;
  bool dragging = false;
  bool paging = false;
  int grip = 0;  // pointer offset inside the thumb while dragging
};

TrackbarState& State(HWND hwnd) { return *StateOf<TrackbarState>(hwnd); }
bool Vertical(HWND hwnd) { return StyleOf(hwnd) & TBS_VERT; }

// Where the thumb can travel, in along and across coordinates. It is worked out afresh from the
// client area at each use, so resizing leaves nothing stale.
struct Geometry {
  int start = 0;   // first pixel along the channel where the thumb's centre can be
  int length = 1;  // pixels of travel
  int centre = 0;  // across
};

Geometry Measure(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const bool vertical = Vertical(hwnd);
  const int along = vertical ? client.bottom : client.right;
  const int across = vertical ? client.right : client.bottom;
  Geometry g;
  g.start = kMargin;
  // At least one, because PositionAt divides by it. A bar 200 pixels long has 184 pixels of
  // travel, starting at 8.
  g.length = std::max(1, along - 2 * kMargin);
  const DWORD style = StyleOf(hwnd);
  // The thumb is set so that ticks fit on their side. With room to spare, ticks on top put the
  // centre at 15 (thumb from 5 to 26, ticks above from 0), and ticks below put it at 12 (thumb
  // from 2 to 23, ticks from 24).
  if (style & TBS_BOTH) g.centre = across / 2;
  else if (style & TBS_TOP) g.centre = std::min(across, kThumbAcross + kTick + 2) - kThumbAcross / 2 - 1;
  else g.centre = std::min(across / 2, kThumbAcross / 2 + 2);
  return g;
}

int CoordinateOf(HWND hwnd, int pos) {
  const TrackbarState& s = State(hwnd);
  const Geometry g = Measure(hwnd);
  // An empty range counts as one, which avoids a division by zero and leaves the thumb at the
  // start.
  const int range = std::max(1, s.max - s.min);
  // The product is formed in 64 bits, since a large position times the length can exceed an int.
  // For a range of 0 to 100 and a length of 184, position 50 lies at 8 + 92 = 100.
  return g.start + static_cast<int>(static_cast<long long>(pos - s.min) * g.length / range);
}

// The inverse of CoordinateOf, for dragging. Pixels beyond the ends are clamped, so the answer
// stays in the range.
int PositionAt(HWND hwnd, int coordinate) {
  const TrackbarState& s = State(hwnd);
  const Geometry g = Measure(hwnd);
  const long long range = static_cast<long long>(s.max) - s.min;
  const long long offset = std::clamp(coordinate - g.start, 0, g.length);
  // Adding half the length rounds to the nearest position: pixel 101 is offset 93, and (9300 + 92)
  // / 184 gives 51.
  return s.min + static_cast<int>((offset * range + g.length / 2) / g.length);
}

RECT ThumbRect(HWND hwnd) {
  const Geometry g = Measure(hwnd);
  const int at = CoordinateOf(hwnd, State(hwnd).pos);
  // The far edge is the near edge plus the full size, so an odd size is not lost to halving: a
  // centre of 100 gives 95 to 106, eleven pixels.
  RECT r{at - kThumbAlong / 2, g.centre - kThumbAcross / 2, at - kThumbAlong / 2 + kThumbAlong,
         g.centre - kThumbAcross / 2 + kThumbAcross};
  if (Vertical(hwnd)) r = RECT{r.top, r.left, r.bottom, r.right};
  return r;
}

RECT ChannelRect(HWND hwnd) {
  const Geometry g = Measure(hwnd);
  RECT r{g.start - 2, g.centre - 2, g.start + g.length + 2, g.centre + 2};
  if (Vertical(hwnd)) r = RECT{r.top, r.left, r.bottom, r.right};
  return r;
}

void Redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// Moves the thumb (clamped) and answers whether it moved.
bool MoveTo(HWND hwnd, int pos) {
  TrackbarState& s = State(hwnd);
  pos = std::clamp(pos, s.min, s.max);
  if (pos == s.pos) return false;
  s.pos = pos;
  Redraw(hwnd);
  return true;
}

// Tells the parent; answers false when a handler destroyed the control.
bool Report(HWND hwnd, WORD code) {
  // These two codes carry the position in the high word, which holds 16 bits. A parent with a
  // wider range has to ask with TBM_GETPOS.
  const bool carriesPosition = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  const WPARAM w = MAKEWPARAM(code, carriesPosition ? static_cast<WORD>(State(hwnd).pos) : 0);
  if (HWND parent = GetParent(hwnd)) {
    SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, w, reinterpret_cast<LPARAM>(hwnd));
  }
  return IsWindow(hwnd);
}

// Shared by the keys and by clicks beside the thumb. The move comes first, so a parent that asks
// for the position in its handler gets the new one. The report goes out even when the thumb was
// already at the end.
void Step(HWND hwnd, WORD code) {
  TrackbarState& s = State(hwnd);
  int target = s.pos;
  switch (code) {
    case TB_LINEUP: target -= s.line; break;
    case TB_LINEDOWN: target += s.line; break;
    case TB_PAGEUP: target -= s.page; break;
    case TB_PAGEDOWN: target += s.page; break;
    case TB_TOP: target = s.min; break;
    case TB_BOTTOM: target = s.max; break;
    default: break;
  }
  MoveTo(hwnd, target);
  Report(hwnd, code);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND does nothing here, so the background is filled in this pass with the brush the
  // parent chooses.
  if (HBRUSH background = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC)) FillRect(hdc, &client, background);
  const TrackbarState& s = State(hwnd);
  const DWORD style = StyleOf(hwnd);
  RECT channel = ChannelRect(hwnd);
  DrawEdge(hdc, &channel, EDGE_SUNKEN, BF_RECT);
  if (!(style & TBS_NOTICKS)) {
    const Geometry g = Measure(hwnd);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    auto tick = [&](int pos) {
      const int at = CoordinateOf(hwnd, pos);
      // Where a tick begins on each side: below or right of the thumb first, then above or left of
      // it.
      const int sides[2] = {g.centre + kThumbAcross / 2 + 2, g.centre - kThumbAcross / 2 - 2 - kTick};
      for (int side = 0; side < 2; ++side) {
        // TBS_BOTH takes both sides. Otherwise just one matches: the second with TBS_TOP, the
        // first without it.
        const bool wanted = (style & TBS_BOTH) || (side == 0) != static_cast<bool>(style & TBS_TOP);
        if (!wanted) continue;
        if (Vertical(hwnd)) {
          MoveToEx(hdc, sides[side], at, nullptr);
          LineTo(hdc, sides[side] + kTick, at);
        } else {
          MoveToEx(hdc, at, sides[side], nullptr);
          LineTo(hdc, at, sides[side] + kTick);
        }
      }
    };
    // The ends get their ticks with or without TBS_AUTOTICKS. The loop therefore starts one step
    // in and stops short of the maximum: 0 to 100 by 30 adds 30, 60 and 90.
    tick(s.min);
    if (style & TBS_AUTOTICKS) {
      const int every = std::max(1, s.frequency);
      const int ticks = (s.max - s.min) / every;
      // A tick a pixel apart is the most that can show.
      if (ticks < Measure(hwnd).length) {
        for (int p = s.min + every; p < s.max; p += every) tick(p);
      }
    }
    tick(s.max);
    SelectObject(hdc, oldPen);
  }
  if (!(style & TBS_NOTHUMB)) {
    RECT thumb = ThumbRect(hwnd);
    DrawFrameControl(hdc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH | (s.dragging ? DFCS_PUSHED : 0) |
                                                  (IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE));
  }
  if (s.focused) {
    RECT focus = client;
    DrawFocusRect(hdc, &focus);
  }
  EndPaint(hwnd, &paint);
}

// The coordinates are read as signed, because with the capture held the pointer can be left of or
// above the window.
int Along(HWND hwnd, LPARAM lParam) {
  return Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
}

void ButtonDown(HWND hwnd, LPARAM lParam) {
  SetFocus(hwnd);
  // Changing the focus runs other windows' handlers, and one of them may have destroyed this
  // control.
  if (!IsWindow(hwnd)) return;
  TrackbarState& s = State(hwnd);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT thumb = ThumbRect(hwnd);
  SetCapture(hwnd);
  if (PtInRect(&thumb, at)) {
    s.dragging = true;
    // How far from the thumb's centre it was gripped. Taking this off each later point keeps the
    // thumb from jumping: gripped three pixels right of centre, it stays three pixels behind the
    // pointer.
    s.grip = Along(hwnd, lParam) - CoordinateOf(hwnd, s.pos);
    Redraw(hwnd);
    return;
  }
  // Set before Step, whose report runs the parent's handler; the release then knows there is a
  // press to finish.
  s.paging = true;
  Step(hwnd, Along(hwnd, lParam) < CoordinateOf(hwnd, s.pos) ? TB_PAGEUP : TB_PAGEDOWN);
}

void ButtonUp(HWND hwnd) {
  TrackbarState& s = State(hwnd);
  // A release whose press did not start here, or whose capture was lost meanwhile, reports
  // nothing.
  if (!s.dragging && !s.paging) return;
  const bool dragged = s.dragging;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that handler then finds
  // nothing to cancel.
  s.dragging = s.paging = false;
  ReleaseCapture();
  Redraw(hwnd);
  // A drag reports its final position first, then the end of tracking, then the released capture.
  // A paging click sends just the last two. Each step stops if the parent destroyed the control.
  if (dragged && !Report(hwnd, TB_THUMBPOSITION)) return;
  if (!Report(hwnd, TB_ENDTRACK)) return;
  NMHDR header{};
  NotifyParent(hwnd, header, NM_RELEASEDCAPTURE);
}

}  // namespace

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: CreateState<TrackbarState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<TrackbarState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    // Without this a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      State(hwnd).focused = message == WM_SETFOCUS;
      Redraw(hwnd);
      return 0;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, lParam); return 0;
    case WM_MOUSEMOVE: {
      TrackbarState& s = State(hwnd);
      if (!s.dragging) return 0;
      // The pointer less the grip is where the thumb's centre should be. The report follows each
      // move, even one too small to change the position.
      MoveTo(hwnd, PositionAt(hwnd, Along(hwnd, lParam) - s.grip));
      Report(hwnd, TB_THUMBTRACK);
      return 0;
    }
    case WM_LBUTTONUP: ButtonUp(hwnd); return 0;
    case WM_CAPTURECHANGED: {
      TrackbarState& s = State(hwnd);
      // Another window took the capture, so the drag or page ends quietly: the thumb stays where
      // it is and the parent gets no closing report.
      if (reinterpret_cast<HWND>(lParam) != hwnd && (s.dragging || s.paging)) {
        s.dragging = s.paging = false;
        Redraw(hwnd);
      }
      return 0;
    }
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        // Left and Up both lower the position, whichever way the bar lies.
        case VK_UP: Step(hwnd, TB_LINEUP); return 0;
        case VK_RIGHT:
        case VK_DOWN: Step(hwnd, TB_LINEDOWN); return 0;
        case VK_PRIOR: Step(hwnd, TB_PAGEUP); return 0;
        case VK_NEXT: Step(hwnd, TB_PAGEDOWN); return 0;
        case VK_HOME: Step(hwnd, TB_TOP); return 0;
        case VK_END: Step(hwnd, TB_BOTTOM); return 0;
        default: break;
      }
      break;
    case WM_KEYUP:
      switch (wParam) {
        // Releasing any key that moves the thumb closes the series of reports, as a mouse release
        // does.
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
          Report(hwnd, TB_ENDTRACK);
          return 0;
        default: break;
      }
      break;
    case TBM_GETPOS: return State(hwnd).pos;
    case TBM_GETRANGEMIN: return State(hwnd).min;
    case TBM_GETRANGEMAX: return State(hwnd).max;
    case TBM_SETPOS: MoveTo(hwnd, static_cast<int>(lParam)); return 0;
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX: {
      TrackbarState& s = State(hwnd);
      if (message == TBM_SETRANGE) {
        // TBM_SETRANGE packs both ends as signed 16-bit values; the two single messages take a
        // whole int.
        s.min = static_cast<SHORT>(LOWORD(lParam));
        s.max = static_cast<SHORT>(HIWORD(lParam));
      } else if (message == TBM_SETRANGEMIN) {
        s.min = static_cast<int>(lParam);
      } else {
        s.max = static_cast<int>(lParam);
      }
      // The minimum wins: raising it above the maximum takes the maximum along. std::clamp needs
      // the ends in order, here and in MoveTo. The position may change here without a report to
      // the parent.
      if (s.max < s.min) s.max = s.min;
      s.pos = std::clamp(s.pos, s.min, s.max);
      if (wParam) Redraw(hwnd);
      return 0;
    }
    // At least one, so the tick loop advances and its count can be divided.
    case TBM_SETTICFREQ: State(hwnd).frequency = std::max(1, static_cast<int>(wParam)); Redraw(hwnd); return 0;
    case TBM_SETPAGESIZE: return std::exchange(State(hwnd).page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE: return State(hwnd).page;
    case TBM_SETLINESIZE: return std::exchange(State(hwnd).line, static_cast<int>(lParam));
    case TBM_GETLINESIZE: return State(hwnd).line;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
      if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = message == TBM_GETTHUMBRECT ? ThumbRect(hwnd) : ChannelRect(hwnd);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
