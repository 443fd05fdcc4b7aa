// msctls_progress32: a bar filled in proportion to its position within its range, in blocks or
// smooth, or a marquee block that travels across it on a timer while the work has no measure.
#include <algorithm>
#include <utility>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"

namespace oxu::win::controls {
namespace {

// Draws a progress bar and answers its PBM_ messages from one ProgressState per window, made at
// WM_NCCREATE and freed at WM_NCDESTROY; State may be called just between those two. Messages
// change the state and invalidate the window, and the drawing happens later in Paint, which reads
// state and styles afresh. SetPos and SetRange both clamp the position, so Paint can scale it
// without checks of its own. In marquee style the position is ignored and a timer advances an
// offset instead.
constexpr UINT_PTR kMarqueeTimer = 1;
constexpr UINT kMarqueePeriod = 30;
constexpr int kMarqueeStep = 5;  // pixels the marquee travels each period
constexpr int kBorder = 1;
constexpr int kGap = 2;

struct ProgressState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int step = 10;
  // CLR_DEFAULT is resolved to a system colour at paint time, so a changed colour scheme shows at
  // the next paint.
  COLORREF bar = CLR_DEFAULT;
  COLORREF background = CLR_DEFAULT;
  bool marquee = false;
  int marqueeOffset = 0;  // pixels travelled; the block stays where it was when stopped
};

ProgressState& State(HWND hwnd) { return *StateOf<ProgressState>(hwnd); }
bool Vertical(HWND hwnd) { return StyleOf(hwnd) & PBS_VERTICAL; }

// Sets the position clamped to the range and answers the old one.
int SetPos(HWND hwnd, long long pos) {
  ProgressState& s = State(hwnd);
  const int old = s.pos;
  // The wide parameter lets callers add a step or delta to the position without overflowing int.
  // With the range 0 to 100, a request for 130 stores 100.
  s.pos = static_cast<int>(std::clamp<long long>(pos, s.min, s.max));
  if (s.pos != old) InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

LRESULT SetRange(HWND hwnd, int min, int max) {
  ProgressState& s = State(hwnd);
  // The old range is packed as two 16-bit halves, so a wider limit loses its high bits: 70000
  // comes back as 4464. PBM_GETRANGE gives the full values.
  const LRESULT old = MAKELONG(static_cast<WORD>(s.min), static_cast<WORD>(s.max));
  s.min = min;
  // A maximum below the minimum collapses the range to the minimum alone; Paint then draws no bar,
  // which also keeps it from dividing by zero.
  s.max = std::max(min, max);
  s.pos = std::clamp(s.pos, s.min, s.max);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

void Fill(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

// A run [from, to) along the bar, as a rectangle of the inner area.
RECT Run(HWND hwnd, const RECT& inner, int from, int to) {
  if (Vertical(hwnd)) return RECT{inner.left, inner.bottom - to, inner.right, inner.bottom - from};
  return RECT{inner.left + from, inner.top, inner.left + to, inner.bottom};
}

void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  const ProgressState& s = State(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  RECT inner = client;
  DrawEdge(hdc, &inner, BDR_SUNKENOUTER, BF_RECT);
  // DrawEdge is called without BF_ADJUST and leaves the rectangle as it was, so the border is
  // taken off here.
  InflateRect(&inner, -kBorder, -kBorder);
  Fill(hdc, inner, s.background == CLR_DEFAULT ? GetSysColor(COLOR_3DFACE) : s.background);
  const COLORREF bar = s.bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : s.bar;
  const int length = Vertical(hwnd) ? inner.bottom - inner.top : inner.right - inner.left;
  const int thickness = Vertical(hwnd) ? inner.right - inner.left : inner.bottom - inner.top;
  const bool smooth = StyleOf(hwnd) & PBS_SMOOTH;
  // Blocks are two thirds as long as the bar is thick: a thickness of 15 gives blocks of 10.
  const int block = std::max(2, thickness * 2 / 3);
  if (StyleOf(hwnd) & PBS_MARQUEE) {
    const int width = std::min(length, block * 5);
    // The block enters from before the start and leaves past the end. With length 200 and width
    // 50, offset 0 gives -50 (nothing visible), 60 gives 10, 245 gives 195 (cut to 5 pixels), and
    // 250 wraps to -50.
    const int from = s.marqueeOffset % (length + width) - width;
    RECT r = Run(hwnd, inner, std::max(0, from), std::min(length, from + width));
    IntersectRect(&r, &r, &inner);
    Fill(hdc, r, bar);
  } else if (s.max > s.min) {
    // The product is taken in 64 bits, since a wide range times the length can exceed int.
    const int filled = static_cast<int>(static_cast<long long>(s.pos - s.min) * length / (s.max - s.min));
    if (smooth) {
      Fill(hdc, Run(hwnd, inner, 0, filled), bar);
    } else {
      // A block is drawn whole once the filled part reaches its start. With blocks of 10 and 50
      // pixels filled, the starts are 0, 12, 24, 36 and 48, and the last block runs on to 58.
      for (int at = 0; at < filled; at += block + kGap) Fill(hdc, Run(hwnd, inner, at, std::min(at + block, length)), bar);
    }
  }
  EndPaint(hwnd, &paint);
}

}  // namespace

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // It breaks rather than returns, because DefWindowProcW must still handle the message for
    // creation to go on.
    case WM_NCCREATE: CreateState<ProgressState>(hwnd); break;
    case WM_NCDESTROY: DestroyState<ProgressState>(hwnd); break;
    case WM_PAINT: Paint(hwnd); return 0;
    // Claims the erasing as done; Paint fills the inner area itself, which avoids a flash of
    // background.
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
      if (wParam == kMarqueeTimer && State(hwnd).marquee) {
        State(hwnd).marqueeOffset += kMarqueeStep;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
      }
      break;
    case PBM_SETRANGE: return SetRange(hwnd, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32: return SetRange(hwnd, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE: {
      const ProgressState& s = State(hwnd);
      if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) *range = PBRANGE{s.min, s.max};
      return wParam ? s.min : s.max;
    }
    case PBM_SETPOS: return SetPos(hwnd, static_cast<int>(wParam));
    case PBM_GETPOS: return State(hwnd).pos;
    case PBM_DELTAPOS: return SetPos(hwnd, static_cast<long long>(State(hwnd).pos) + static_cast<int>(wParam));
    case PBM_SETSTEP: return std::exchange(State(hwnd).step, static_cast<int>(wParam));
    case PBM_STEPIT: {
      // Stepping past the end starts over from the beginning.
      const ProgressState& s = State(hwnd);
      long long next = static_cast<long long>(s.pos) + s.step;
      // With the range 0 to 100, position 95 and step 10, next is 105 and becomes 5. The remainder
      // keeps a step larger than the range inside it.
      if (next > s.max) next = s.min + (next - s.max) % std::max(1, s.max - s.min + 1);
      else if (next < s.min) next = s.max;
      return SetPos(hwnd, next);
    }
    case PBM_SETBARCOLOR:
      // Invalidating before the colour is stored does no harm, as WM_PAINT comes in a later
      // message.
      InvalidateRect(hwnd, nullptr, TRUE);
      return std::exchange(State(hwnd).bar, static_cast<COLORREF>(lParam));
    case PBM_SETBKCOLOR:
      InvalidateRect(hwnd, nullptr, TRUE);
      return std::exchange(State(hwnd).background, static_cast<COLORREF>(lParam));
    case PBM_SETMARQUEE: {
      ProgressState& s = State(hwnd);
      if (!(StyleOf(hwnd) & PBS_MARQUEE)) return FALSE;
      s.marquee = wParam != 0;
      // Setting a timer whose id is already running replaces it, so a repeated call just changes
      // the period. An lParam of 0 takes the default period.
      if (s.marquee) SetTimer(hwnd, kMarqueeTimer, lParam ? static_cast<UINT>(lParam) : kMarqueePeriod, nullptr);
      else KillTimer(hwnd, kMarqueeTimer);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace oxu::win::controls
