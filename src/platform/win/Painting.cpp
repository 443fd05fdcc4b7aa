/*
 * Keeps track of what each window still has to paint and carries finished drawing to the display.
 * Invalidating adds to a window's update region and wakes its thread's queue; WindowNeedingPaint
 * then finds the window, and BeginPaint turns the region into the clip of a context. Contexts draw
 * into one buffer per top-level window, releasing one marks the area it could reach as dirty, and
 * a flush hands the dirty areas to the presenter. Window state is guarded by the tree lock, with a
 * queue's lock taken inside it, and messages are sent with neither held.
 */
#include "platform/win/Painting.h"

#include <algorithm>
#include <map>

#include "platform/gdi/DeviceContext.h"
#include "platform/win/Caret.h"
#include "platform/win/Win.h"
#include "platform/win/presenter/Presenter.h"

namespace oxu::win {
namespace {

using gdi::PixelSet;

RECT Translated(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// The client area with its corner at 0, 0, the coordinates update regions are kept in; `client`
// itself is placed relative to the parent for a child window.
RECT ClientBox(const Window& w) {
  return RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

// A pending frame alone is enough, because WM_NCPAINT is sent from BeginPaint and so needs a
// WM_PAINT first.
bool NeedsPaint(const Window& w) {
  return !w.update.IsEmpty() || w.internalPaint || w.framePending;
}

bool HasFrame(const Window& w) {
  return !EqualRect(&w.rect, &w.client);
}

// The window contexts handed out, with the buffer area each may have drawn.
struct HandedOut {
  HWND hwnd;
  // Kept from the time the context was made, so that ReleaseDC finds the buffer's owner even when
  // the window itself is gone.
  HWND top;
  RECT reach;  // buffer coordinates
};

// Used only with the tree lock held. The map is never destroyed, so a context released while the
// process ends still finds it.
std::map<HDC, HandedOut>& Contexts() {
  static auto* contexts = new std::map<HDC, HandedOut>;
  return *contexts;
}

// Changes reach the display within this time even while the thread has messages waiting, so
// that a window busy with a run of input still shows where it is.
constexpr auto kMostPresentWait = std::chrono::milliseconds(16);
// A top-level's changes go to the display area by area; past this many areas, as the box
// around them all.
constexpr size_t kMostPresentAreas = 16;

void MarkDirty(Window& top, const RECT& rect) {
  if (IsRectEmpty(&rect)) return;
  // Set only when a clean window becomes dirty, so steady drawing cannot put off the display:
  // drawn at 0 ms and again at 10 ms, it is overdue at 16 ms, not at 26.
  if (top.dirty.IsEmpty()) top.dirtySince = std::chrono::steady_clock::now();
  top.dirty = PixelSet::Union(top.dirty, PixelSet(rect));
}

// Presents what was drawn in every top-level whose changes are older than `olderThan`.
void Present(std::chrono::steady_clock::duration olderThan) {
  // The areas are collected and cleared under the lock, but presented after it is released.
  // Drawing that is marked in between counts as a new change and goes out with a later flush.
  std::vector<std::pair<HWND, std::vector<RECT>>> shown;
  {
    auto hold = LockTree();
    const auto now = std::chrono::steady_clock::now();
    for (HWND top : TopLevels()) {
      Window* w = Lookup(top);
      if (!w || w->dirty.IsEmpty() || now - w->dirtySince < olderThan) continue;
      std::vector<RECT> areas = w->dirty.Rects();
      if (areas.size() > kMostPresentAreas) areas = {w->dirty.Bounds()};
      shown.emplace_back(top, std::move(areas));
      w->dirty = PixelSet();
    }
  }
  if (shown.empty()) return;
  Presenter* presenter = ThePresenter();
  if (!presenter) return;
  for (auto& [top, areas] : shown)
    for (const RECT& area : areas) presenter->Present(top, area);
}

// With the tree lock held: a context of the window drawing within `clip` (context coordinates,
// applied on top of what shows) or all that shows.
HDC MakeContext(HWND hwnd, DWORD flags, const PixelSet* clip, bool excludeClip) {
  Window* w = Lookup(hwnd);
  if (!w) return nullptr;
  HWND topHandle = RootOf(hwnd);
  Window* top = Lookup(topHandle);
  if (!top) return nullptr;
  // The buffer must fit the top-level's present size before a view into it is cut out below.
  EnsureBuffer(*top);
  const bool whole = (flags & DCX_WINDOW) != 0;
  const RECT topRect = ScreenRect(*top);
  const RECT area = Translated(whole ? ScreenRect(*w) : ClientScreenRect(*w), -topRect.left, -topRect.top);
  const bool clipChildren = (flags & DCX_CLIPCHILDREN) || (w->style & WS_CLIPCHILDREN);
  const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
  PixelSet visible = VisibleRegion(*w, whole, clipChildren, clipSiblings);
  // The visible region comes in buffer coordinates and the clip in context coordinates, so they
  // can be combined only after this shift: with the area at 50, 30 the buffer pixel 60, 40 becomes
  // 10, 10.
  visible.Offset(-area.left, -area.top);
  if (clip) visible = excludeClip ? PixelSet::Subtract(visible, *clip) : PixelSet::Intersect(visible, *clip);
  // A view is at least one pixel each way, so a window without extent still gets a context; its
  // visible region is emptied below and nothing it draws shows.
  const int width = std::max<int>(1, area.right - area.left);
  const int height = std::max<int>(1, area.bottom - area.top);
  if (area.right <= area.left || area.bottom <= area.top) visible = PixelSet();
  auto view = gdi::Bitmap::View(top->buffer, area.left, area.top, width, height);
  if (!view) return nullptr;
  // Must be taken before `visible` is moved into the context, and goes back to buffer coordinates
  // because MarkDirty works in those.
  RECT reach = visible.Bounds();
  OffsetRect(&reach, area.left, area.top);
  HDC hdc = gdi::CreateWindowContext(std::move(view), std::move(visible));
  if (hdc) Contexts()[hdc] = HandedOut{hwnd, topHandle, reach};
  return hdc;
}

// A handle that is no region counts as empty: intersecting with it leaves nothing to draw on,
// excluding it takes nothing away.
PixelSet RegionPixels(HRGN region) {
  auto object = gdi::Find<gdi::Region>(region);
  return object ? object->pixels : PixelSet();
}

void PaintNow(HWND hwnd) {
  bool needs;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    // Windows of other threads are left alone here; their own threads find them through
    // WindowNeedingPaint.
    needs = w && w->threadId == GetCurrentThreadId() && IsShown(*w) && NeedsPaint(*w);
  }
  if (needs) SendMessageW(hwnd, WM_PAINT, 0, 0);
  // Cleared even when the procedure did not call BeginPaint, or the window would go on asking for
  // a WM_PAINT it has already had.
  ClearInternalPaint(hwnd);
}

// A window and its descendants in the order they paint in: parents before children, lower
// siblings before higher ones, so that what is in front is painted last.
void PaintOrder(HWND hwnd, std::vector<HWND>& out) {
  Window* w = Lookup(hwnd);
  if (!w) return;
  out.push_back(hwnd);
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) PaintOrder(*it, out);
}

// The first window in paint order that needs painting.
HWND FirstNeedingPaint(HWND hwnd, DWORD threadId, const MessageFilter& filter) {
  Window* w = Lookup(hwnd);
  // A hidden window, or one with redrawing off, ends the search for its whole subtree.
  if (!w || !(w->style & WS_VISIBLE) || w->redrawOff) return nullptr;
  // A window that fails here is only passed over: its children are still searched, since a child
  // may belong to this thread or pass the filter when its parent does not.
  if (w->threadId == threadId && w->life == WindowLife::Alive && NeedsPaint(*w) &&
      filter.Matches(MSG{hwnd, WM_PAINT, 0, 0, 0, {}, 0})) {
    return hwnd;
  }
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    if (HWND found = FirstNeedingPaint(*it, threadId, filter)) return found;
  }
  return nullptr;
}

}  // namespace

// Finding a window changes nothing about it, so the same one is found again until it is painted or
// validated.
HWND WindowNeedingPaint(DWORD threadId, const MessageFilter& filter) {
  auto hold = LockTree();
  for (HWND top : TopLevels()) {
    if (HWND found = FirstNeedingPaint(top, threadId, filter)) return found;
  }
  return nullptr;
}

void EnsureBuffer(Window& top) {
  const int width = std::max<int>(1, top.rect.right - top.rect.left);
  const int height = std::max<int>(1, top.rect.bottom - top.rect.top);
  if (top.buffer && top.buffer->Width() == width && top.buffer->Height() == height) return;
  auto buffer = gdi::Bitmap::Create(width, height, 32, false, {}, true);
  // When no new buffer can be had, the old one stays in place.
  if (!buffer) return;
  // What the old buffer showed stays where it was; the rest is painted afresh.
  if (top.buffer) {
    const int rows = std::min(height, top.buffer->Height());
    // Four bytes a pixel at 32 bits, and only the part both sizes share: going from 300 by 200 to
    // 400 by 100 copies 100 rows of 1200 bytes.
    const size_t bytes = static_cast<size_t>(std::min(width, top.buffer->Width())) * 4;
    for (int y = 0; y < rows; ++y) std::copy_n(top.buffer->Row(y), bytes, buffer->Row(y));
  }
  top.buffer = std::move(buffer);
}

// The answer is in the buffer coordinates of the top-level window, and the caller must hold the
// tree lock.
PixelSet VisibleRegion(const Window& w, bool wholeWindow, bool clipChildren, bool clipSiblings) {
  if (!IsShown(w)) return PixelSet();
  HWND topHandle = RootOf(w.handle);
  const Window* top = Lookup(topHandle);
  if (!top) return PixelSet();
  const RECT topRect = ScreenRect(*top);
  const int dx = -topRect.left;
  const int dy = -topRect.top;
  PixelSet visible(Translated(wholeWindow ? ScreenRect(w) : ClientScreenRect(w), dx, dy));
  // Inside every ancestor's client area, and out of the way of higher siblings that clip.
  const Window* level = &w;
  // The argument decides for the window itself only; further up, each ancestor's own
  // WS_CLIPSIBLINGS does.
  bool clipAtLevel = clipSiblings;
  while (level->parent) {
    const Window* parent = Lookup(level->parent);
    if (!parent) break;
    visible = PixelSet::Intersect(visible, PixelSet(Translated(ClientScreenRect(*parent), dx, dy)));
    if (clipAtLevel) {
      for (HWND sibling : parent->children) {
        // Children are listed front to back, so those before this one lie over it and the rest lie
        // behind.
        if (sibling == level->handle) break;
        const Window* s = Lookup(sibling);
        if (s && (s->style & WS_VISIBLE)) {
          visible = PixelSet::Subtract(visible, PixelSet(Translated(ScreenRect(*s), dx, dy)));
        }
      }
    }
    level = parent;
    clipAtLevel = (level->style & WS_CLIPSIBLINGS) != 0;
  }
  if (clipChildren) {
    for (HWND child : w.children) {
      const Window* c = Lookup(child);
      if (c && (c->style & WS_VISIBLE)) {
        visible = PixelSet::Subtract(visible, PixelSet(Translated(ScreenRect(*c), dx, dy)));
      }
    }
  }
  // A top-level window has no ancestor to cut it, so this keeps the region within the buffer for
  // every window.
  return PixelSet::Intersect(visible, PixelSet(RECT{0, 0, topRect.right - topRect.left, topRect.bottom - topRect.top}));
}

// Children under an area of their parent that the parent draws over (client coordinates).
void InvalidateChildrenUnder(Window& w, const PixelSet& area, UINT flags) {
  for (HWND child : w.children) {
    Window* c = Lookup(child);
    // Both the area and the child's rectangle are in the parent's client coordinates here.
    if (!c || !(c->style & WS_VISIBLE) || !area.Intersects(c->rect)) continue;
    PixelSet childArea = area;
    // To the child's own client coordinates: with its client area at 20, 10, the point 30, 15
    // becomes 10, 5.
    childArea.Offset(-c->client.left, -c->client.top);
    // Drawing the parent over a child's frame calls for the frame again.
    UINT childFlags = flags | RDW_INVALIDATE;
    if (HasFrame(*c)) childFlags |= RDW_FRAME;
    // This calls back for the child's own children, with the area cut to one client box after
    // another, and ends where no visible child is touched.
    InvalidateArea(*c, childArea, childFlags);
  }
}

void InvalidateArea(Window& w, const PixelSet& area, UINT flags) {
  if (w.life == WindowLife::Dead) return;
  // Cutting to the client box lets callers pass far too large an area to mean the whole window.
  const PixelSet inside = PixelSet::Intersect(area, PixelSet(ClientBox(w)));
  if (flags & RDW_INVALIDATE) {
    w.update = PixelSet::Union(w.update, inside);
    if ((flags & RDW_ERASE) && !inside.IsEmpty()) w.erasePending = true;
    // Does not ask whether `inside` is empty: an area that touches only a child's frame must still
    // bring the frame back.
    if ((flags & RDW_FRAME) && HasFrame(w)) w.framePending = true;
  }
  if (flags & RDW_INTERNALPAINT) w.internalPaint = true;
  // RDW_ALLCHILDREN wins over RDW_NOCHILDREN. With neither, children are included only when the
  // window does not clip them out, since only then does its painting cover them.
  const bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w.style & WS_CLIPCHILDREN));
  if (children) InvalidateChildrenUnder(w, inside, flags);
  if (w.queue) {
    // The queue's lock comes last, inside the tree lock the caller holds; the reverse order could
    // deadlock. Notifying makes a waiting thread look for paint work.
    std::lock_guard hold(w.queue->lock);
    w.queue->Notify();
  }
}

void InvalidateWhole(Window& w, UINT flags) { InvalidateArea(w, PixelSet(ClientBox(w)), flags | RDW_FRAME); }

void ClearInternalPaint(HWND hwnd) {
  auto hold = LockTree();
  if (Window* w = Lookup(hwnd)) w->internalPaint = false;
}

// With no minimum age, every dirty window qualifies, even one drawn this instant.
void FlushPresentation() { Present(std::chrono::steady_clock::duration::zero()); }

void FlushOverduePresentation() { Present(kMostPresentWait); }

void PresentAgain(HWND top, const RECT& rect) {
  auto hold = LockTree();
  Window* w = Lookup(top);
  // Only a top-level window has a buffer to show. The area is in its coordinates and goes out with
  // the next flush, not here.
  if (!w || w->parent) return;
  MarkDirty(*w, rect);
  if (w->queue) {
    std::lock_guard wake(w->queue->lock);
    w->queue->Notify();
  }
}

}  // namespace oxu::win

using namespace oxu::win;

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  // A screen context is not entered among the window contexts, so releasing it marks nothing
  // dirty.
  if (!hwnd) return oxu::gdi::CreateScreenContext();
  auto hold = LockTree();
  // A region without one of the two flags is ignored; with both, excluding wins.
  if (!clip || !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) return MakeContext(hwnd, flags, nullptr, false);
  oxu::gdi::PixelSet pixels = RegionPixels(clip);
  return MakeContext(hwnd, flags, &pixels, (flags & DCX_EXCLUDERGN) != 0);
}

HDC GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE); }

HDC GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_CACHE | DCX_WINDOW); }

int ReleaseDC(HWND, HDC hdc) {
  {
    auto hold = LockTree();
    auto it = Contexts().find(hdc);
    if (it != Contexts().end()) {
      // All the context could reach counts as changed, whether or not it was drawn on. The entry
      // goes before the handle is released, so that a later context given the same handle cannot
      // meet it.
      if (Window* top = Lookup(it->second.top)) MarkDirty(*top, it->second.reach);
      Contexts().erase(it);
    }
  }
  return oxu::gdi::ReleaseContext(hdc) ? 1 : 0;
}

HWND WindowFromDC(HDC hdc) {
  auto hold = LockTree();
  auto it = Contexts().find(hdc);
  return it == Contexts().end() ? nullptr : it->second.hwnd;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  bool frame = false;
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    frame = w->framePending;
    // Cleared before WM_NCPAINT is sent, so a frame that is invalidated during that message stays
    // pending for the next paint.
    w->framePending = false;
  }
  HideCaretFor(hwnd);
  if (frame) SendMessageW(hwnd, WM_NCPAINT, 1, 0);
  bool erase;
  HDC hdc;
  {
    auto hold = LockTree();
    // Looked up afresh, because the procedure may have destroyed the window while it handled
    // WM_NCPAINT.
    Window* w = Lookup(hwnd);
    if (!w) return nullptr;
    oxu::gdi::PixelSet region = w->update;
    erase = w->erasePending;
    // The region now belongs to this paint; what is invalidated from here on asks for another. A
    // window painted only for RDW_INTERNALPAINT has an empty region and so a context that draws
    // nothing.
    w->update = oxu::gdi::PixelSet();
    w->erasePending = false;
    w->internalPaint = false;
    hdc = MakeContext(hwnd, DCX_CACHE, &region, false);
    RECT box{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT bounds = region.Bounds();
    IntersectRect(&paint->rcPaint, &bounds, &box);
  }
  paint->hdc = hdc;
  paint->fErase = erase ? TRUE : FALSE;
  // Sent after the lock is released, with the clipped context. A nonzero answer means the
  // background is done; after zero, fErase tells the painter to erase it.
  if (erase && hdc) paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) {
    // What the paint covered of children it does not clip out is theirs to paint again, after
    // it: a child of another thread may have painted meanwhile.
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    auto dc = oxu::gdi::Find<oxu::gdi::DeviceContext>(paint->hdc);
    // The clip has to be read before ReleaseDC below gives the context up.
    if (w && dc && dc->SystemClip() && !(w->style & WS_CLIPCHILDREN)) {
      InvalidateChildrenUnder(*w, *dc->SystemClip(), RDW_ERASE);
    }
  }
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  // Matches the HideCaretFor of BeginPaint, so it runs even when there was no context to release.
  ShowCaretFor(hwnd);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  std::vector<HWND> targets;
  {
    auto hold = LockTree();
    if (hwnd) {
      targets.push_back(hwnd);
    } else {
      targets = TopLevels();
      // Without a window the call is for every top-level and all below it, and `rect` is not used.
      flags |= RDW_ALLCHILDREN;
    }
    for (HWND target : targets) {
      Window* w = Lookup(target);
      if (!w) return FALSE;
      // A region goes before a rectangle. The large box stands for the whole window and stays well
      // under the limit of an int, so that shifting it by a window's position does not overflow.
      oxu::gdi::PixelSet area = region ? RegionPixels(region)
                                       : oxu::gdi::PixelSet(rect && hwnd ? *rect : RECT{0, 0, 0x3FFFFFFF, 0x3FFFFFFF});
      if (flags & (RDW_INVALIDATE | RDW_INTERNALPAINT)) InvalidateArea(*w, area, flags);
      if (flags & RDW_VALIDATE) {
        std::vector<HWND> affected = (flags & RDW_ALLCHILDREN) ? Subtree(target) : std::vector<HWND>{target};
        for (HWND h : affected) {
          Window* v = Lookup(h);
          if (!v) continue;
          oxu::gdi::PixelSet local = area;
          if (h != target) {
            RECT a = ClientScreenRect(*v), b = ClientScreenRect(*w);
            // From the target's client coordinates to the descendant's: with client areas at 100
            // and 120 on the screen, the shift is -20 and the target's 30 becomes 10.
            local.Offset(b.left - a.left, b.top - a.top);
          }
          v->update = oxu::gdi::PixelSet::Subtract(v->update, local);
          // With nothing left to paint there is no background to erase either.
          if (v->update.IsEmpty()) v->erasePending = false;
          if (flags & RDW_NOINTERNALPAINT) v->internalPaint = false;
          if (flags & RDW_NOFRAME) v->framePending = false;
        }
      }
    }
  }
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    // The order is noted under the lock and painted without it, since painting runs window
    // procedures. PaintNow looks each handle up again, so one destroyed by an earlier paint is
    // skipped.
    std::vector<HWND> order;
    {
      auto hold = LockTree();
      for (HWND target : targets) {
        if (flags & RDW_NOCHILDREN) order.push_back(target);
        else PaintOrder(target, order);
      }
    }
    for (HWND h : order) PaintNow(h);
  }
  return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  // No region means the whole client area.
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  // Children keep what they have yet to paint: only RDW_ALLCHILDREN carries validating down.
  return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  return RedrawWindow(hwnd, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL UpdateWindow(HWND hwnd) {
  // Needed first, because RedrawWindow takes a null window to mean every top-level.
  if (!IsWindow(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  RECT bounds{};
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return FALSE;
    // Read before the erase below, which sends WM_PAINT and may leave the update region empty.
    bounds = w->update.Bounds();
  }
  if (rect) *rect = bounds;
  if (erase && !IsRectEmpty(&bounds)) RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW);
  return IsRectEmpty(&bounds) ? FALSE : TRUE;
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL) {
  auto object = oxu::gdi::Find<oxu::gdi::Region>(region);
  if (!object) return RGN_ERROR;
  auto hold = LockTree();
  Window* w = Lookup(hwnd);
  if (!w) return RGN_ERROR;
  // The caller's region is overwritten with a copy; the window still has its update region to
  // paint.
  object->pixels = w->update;
  if (object->pixels.IsEmpty()) return NULLREGION;
  return object->pixels.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The pixels are not moved: the scrolled area is painted afresh, which gives the same picture.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
  RECT area{};
  {
    auto hold = LockTree();
    Window* w = Lookup(hwnd);
    if (!w) return RGN_ERROR;
    RECT box{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    area = scroll ? *scroll : box;
    if (clip) IntersectRect(&area, &area, clip);
    if (flags & SW_SCROLLCHILDREN) {
      for (HWND child : w->children) {
        Window* c = Lookup(child);
        if (!c) continue;
        // Both rectangles are relative to this window's client area and move together. This comes
        // before the invalidation, which picks children by where they now are.
        OffsetRect(&c->rect, dx, dy);
        OffsetRect(&c->client, dx, dy);
      }
    }
    if (flags & SW_INVALIDATE) {
      // RDW_ALLCHILDREN reaches the children even when the window clips them out of its own
      // painting.
      InvalidateArea(*w, oxu::gdi::PixelSet(area), RDW_INVALIDATE | RDW_ALLCHILDREN | ((flags & SW_ERASE) ? RDW_ERASE : 0));
    }
  }
  // The area is reported whether or not SW_INVALIDATE asked for it to be painted.
  if (updateRect) *updateRect = area;
  if (update) {
    if (auto object = oxu::gdi::Find<oxu::gdi::Region>(update)) object->pixels = oxu::gdi::PixelSet(area);
  }
  return IsRectEmpty(&area) ? NULLREGION : SIMPLEREGION;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  // Only a window that does not exist fails; scrolling an empty area still succeeds.
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != RGN_ERROR;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }
