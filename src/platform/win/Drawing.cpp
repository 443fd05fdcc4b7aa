// The classic drawing of the window system: frames, three-dimensional edges, focus rectangles and
// the small pictures of buttons, check boxes and scroll arrows.
#include <algorithm>
#include <array>
#include <mutex>

#include "platform/win/Win.h"

namespace {

// LineTo leaves out the end point, so x2, y2 is one step past the last pixel drawn. The old pen
// goes back before the new one is deleted, since a pen must not be deleted while a DC holds it.
void Line(HDC hdc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(hdc, pen);
  MoveToEx(hdc, x1, y1, nullptr);
  LineTo(hdc, x2, y2);
  SelectObject(hdc, old);
  DeleteObject(pen);
}

void Box(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

// One ring of an edge: top-left in one colour, bottom-right in the other.
void Ring(HDC hdc, RECT& r, UINT flags, COLORREF topLeft, COLORREF bottomRight) {
  // The order settles the corners: bottom and right are filled last, so the top-right and
  // bottom-left pixels take the bottomRight colour when all sides are drawn.
  if (flags & BF_TOP) Box(hdc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  if (flags & BF_LEFT) Box(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  if (flags & BF_BOTTOM) Box(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  if (flags & BF_RIGHT) Box(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  // The rectangle shrinks on all four sides, even where a side was not asked for, so a second call
  // draws just inside the first.
  InflateRect(&r, -1, -1);
}

// The outline is drawn in the fill's colour, so the shape is solid right up to its edge pixels.
void Polygon3(HDC hdc, const POINT* points, int count, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Polygon(hdc, points, count);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void Arrow(HDC hdc, const RECT& r, UINT direction, COLORREF colour) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  // A quarter of the shorter side, but at least 2, is half the arrow's base. In a 16 by 16 box at
  // 0, 0 the centre is 8, 8 and size is 4, so the up arrow has the corners (4, 10), (12, 10) and
  // (8, 5). Directions without a case of their own draw the down arrow.
  const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
  POINT p[3];
  switch (direction) {
    case DFCS_SCROLLUP: p[0] = {cx - size, cy + size / 2}; p[1] = {cx + size, cy + size / 2}; p[2] = {cx, cy - size / 2 - 1}; break;
    case DFCS_SCROLLLEFT: p[0] = {cx + size / 2, cy - size}; p[1] = {cx + size / 2, cy + size}; p[2] = {cx - size / 2 - 1, cy}; break;
    case DFCS_SCROLLRIGHT: p[0] = {cx - size / 2, cy - size}; p[1] = {cx - size / 2, cy + size}; p[2] = {cx + size / 2 + 1, cy}; break;
    default: p[0] = {cx - size, cy - size / 2}; p[1] = {cx + size, cy - size / 2}; p[2] = {cx, cy + size / 2 + 1}; break;
  }
  Polygon3(hdc, p, 3, colour);
}

void CheckMark(HDC hdc, const RECT& r, COLORREF colour) {
  // The mark is seven pixels wide, made of three copies stacked one row apart. In a 13 by 13 box
  // at 0, 0 it starts at x = 3, y = 5, goes down to (5, 7) and up towards (10, 2). As the last
  // point of a line is left out, it fills columns 3 to 9, with three free on either side.
  const int x = r.left + (r.right - r.left) / 2 - 3, y = r.top + (r.bottom - r.top) / 2 - 1;
  for (int i = 0; i < 3; ++i) {
    Line(hdc, x, y + i, x + 2, y + 2 + i, colour);
    Line(hdc, x + 2, y + 2 + i, x + 7, y - 3 + i, colour);
  }
}

}  // namespace

HBRUSH GetSysColorBrush(int index) {
  static std::mutex lock;
  static std::array<HBRUSH, 31> brushes{};
  if (index < 0 || index >= static_cast<int>(brushes.size())) return nullptr;
  // Brushes are made on first request and then kept and shared by all callers, so a caller must
  // not delete one. The lock stops two threads from both making the brush for one index.
  std::lock_guard hold(lock);
  if (!brushes[static_cast<size_t>(index)]) brushes[static_cast<size_t>(index)] = CreateSolidBrush(GetSysColor(index));
  return brushes[static_cast<size_t>(index)];
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect || IsRectEmpty(rect)) return 0;
  const RECT& r = *rect;
  RECT sides[4] = {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom},
                   {r.left, r.top, r.left + 1, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}};
  for (RECT& side : sides) FillRect(hdc, &side, brush);
  return 1;
}

// A dotted rectangle drawn by inverting every other pixel round it, so that drawing it twice
// takes it away.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  if (!rect || IsRectEmpty(rect)) return FALSE;
  const RECT& r = *rect;
  int n = 0;
  // The counter runs on round the whole outline, so the dots keep their rhythm past the corners.
  // Each loop stops one pixel short, where the next begins; a corner inverted twice would vanish.
  // A 4 by 3 rectangle takes 3 + 2 + 3 + 2 = 10 steps and inverts 5 pixels.
  auto step = [&](int x, int y) {
    if ((n++ & 1) == 0) PatBlt(hdc, x, y, 1, 1, DSTINVERT);
  };
  for (int x = r.left; x < r.right - 1; ++x) step(x, r.top);
  for (int y = r.top; y < r.bottom - 1; ++y) step(r.right - 1, y);
  for (int x = r.right - 1; x > r.left; --x) step(x, r.bottom - 1);
  for (int y = r.bottom - 1; y > r.top; --y) step(r.left, y);
  return TRUE;
}

BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags) {
  if (!rect) return FALSE;
  RECT r = *rect;
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  // The outer ring must come first, because Ring shrinks r and so places the inner one a pixel
  // further in.
  if (edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER)) {
    if (edge & BDR_RAISEDOUTER) Ring(hdc, r, flags, light, dark);
    else Ring(hdc, r, flags, shadow, highlight);
  }
  if (edge & (BDR_RAISEDINNER | BDR_SUNKENINNER)) {
    if (edge & BDR_RAISEDINNER) Ring(hdc, r, flags, highlight, shadow);
    else Ring(hdc, r, flags, dark, light);
  }
  // Only with BF_ADJUST does the caller get back what is left inside: a 20 by 20 rectangle at 0, 0
  // with EDGE_RAISED becomes (2, 2, 18, 18), and with a single ring (1, 1, 19, 19).
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT type, UINT state) {
  if (!rect) return FALSE;
  RECT r = *rect;
  const bool inactive = state & DFCS_INACTIVE;
  const COLORREF ink = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  if (type == DFC_SCROLL) {
    Box(hdc, r, GetSysColor(COLOR_BTNFACE));
    RECT edge = r;
    DrawEdge(hdc, &edge, (state & DFCS_PUSHED) ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
    // The shift comes after the face and edge are drawn, so only the arrow moves when the button
    // is pushed.
    if (state & DFCS_PUSHED) OffsetRect(&r, 1, 1);
    // The low four bits hold the direction; the pushed and inactive flags lie above them and must
    // be masked off for Arrow to match.
    Arrow(hdc, r, state & 0xF, ink);
    return TRUE;
  }
  if (type != DFC_BUTTON) return FALSE;
  // The low byte selects the kind of button. What is neither a push button nor a radio button is
  // drawn as a square box below.
  const UINT kind = state & 0xFF;
  if (kind == DFCS_BUTTONPUSH) {
    Box(hdc, r, GetSysColor(COLOR_BTNFACE));
    DrawEdge(hdc, &r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return TRUE;
  }
  const COLORREF face = GetSysColor(inactive || (state & DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW);
  if (kind == DFCS_BUTTONRADIO) {
    HBRUSH brush = CreateSolidBrush(face);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = SelectObject(hdc, brush), oldPen = SelectObject(hdc, pen);
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
    if (state & DFCS_CHECKED) {
      RECT dot = r;
      // A third comes off each side: 13 / 3 = 4, so a 13 pixel circle gets a dot box 5 pixels
      // across.
      InflateRect(&dot, -(r.right - r.left) / 3, -(r.bottom - r.top) / 3);
      HBRUSH inkBrush = CreateSolidBrush(ink);
      HGDIOBJ old = SelectObject(hdc, inkBrush);
      HGDIOBJ oldNull = SelectObject(hdc, GetStockObject(NULL_PEN));
      // The null pen draws no outline, so the box is given one more pixel to the right and below.
      Ellipse(hdc, dot.left, dot.top, dot.right + 1, dot.bottom + 1);
      SelectObject(hdc, old);
      SelectObject(hdc, oldNull);
      DeleteObject(inkBrush);
    }
    return TRUE;
  }
  // A three-state box that is checked shows its mark greyed on the face colour: undecided.
  const bool undecided = kind == DFCS_BUTTON3STATE && (state & DFCS_CHECKED);
  Box(hdc, r, undecided ? GetSysColor(COLOR_BTNFACE) : face);
  RECT edge = r;
  DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
  if (state & DFCS_CHECKED) CheckMark(hdc, r, undecided ? GetSysColor(COLOR_GRAYTEXT) : ink);
  return TRUE;
}
