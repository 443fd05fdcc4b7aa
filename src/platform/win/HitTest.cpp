/*
 * Finds the window under a screen point. TopLevelAt picks the first visible top-level window that
 * contains it, and DeepestAt then searches that window's tree. The candidates are gathered under
 * the tree lock but asked after its release, because WM_NCHITTEST runs window procedures.
 */
#include "platform/win/HitTest.h"

#include <vector>

#include "platform/kernel/threads.h"
#include "platform/win/Win.h"
#include "platform/win/Window.h"

namespace oxu::win {
namespace {

struct Candidate {
  HWND hwnd;
  bool ownThread;
  bool inClient;
};

// Windows containing the point that input may reach, deepest first, then their ancestors, each
// level's front-most first.
void Collect(HWND hwnd, POINT screen, std::vector<Candidate>& out) {
  Window* w = Lookup(hwnd);
  if (!w) return;
  RECT client = ClientScreenRect(*w);
  // Children are looked at only when the point is in the client area, so a part of a child beyond
  // it gets no hits.
  if (PtInRect(&client, screen)) {
    for (HWND child : w->children) {
      Window* c = Lookup(child);
      // A hidden or disabled child is skipped with its whole subtree, which leaves the point to
      // whatever lies behind it or to the parent.
      if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
      RECT r = ScreenRect(*c);
      if (PtInRect(&r, screen)) Collect(child, screen, out);
    }
  }
  out.push_back(Candidate{hwnd, w->threadId == GetCurrentThreadId(), PtInRect(&client, screen) != FALSE});
}

}  // namespace

HWND TopLevelAt(POINT screen) {
  auto hold = LockTree();
  for (HWND top : TopLevels()) {
    Window* w = Lookup(top);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    RECT r = ScreenRect(*w);
    if (PtInRect(&r, screen)) return top;
  }
  return nullptr;
}

Hit DeepestAt(HWND top, POINT screen, bool ask) {
  std::vector<Candidate> candidates;
  {
    auto hold = LockTree();
    Collect(top, screen, candidates);
  }
  for (const Candidate& c : candidates) {
    // Windows of other threads are not sent a message; their answer comes from the geometry noted
    // earlier.
    if (!ask || !c.ownThread) {
      if (IsWindow(c.hwnd)) return Hit{c.hwnd, c.inClient ? HTCLIENT : HTBORDER};
      continue;
    }
    LRESULT code = SendMessageW(c.hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    // A transparent window passes the point to the next candidate, and so does one destroyed while
    // answering.
    if (code != HTTRANSPARENT && IsWindow(c.hwnd)) return Hit{c.hwnd, code};
  }
  return Hit{};
}

}  // namespace oxu::win
