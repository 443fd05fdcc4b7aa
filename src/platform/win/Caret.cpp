/*
 * Keeps one caret per thread queue and draws it by inverting pixels, so a second inversion at the
 * same place erases it. The drawn flag tells whether the pixels are inverted now, and the hide
 * count has to be 0 before the caret is drawn. Hiding, moving and destroying therefore undraw
 * first, and a move redraws after if the count allows.
 */
#include "platform/win/Caret.h"

#include "platform/win/ThreadQueue.h"
#include "platform/win/Win.h"

namespace oxu::win {
namespace {

void Invert(CaretState& caret) {
  HDC hdc = GetDC(caret.hwnd);
  if (!hdc) return;
  PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
  ReleaseDC(caret.hwnd, hdc);
  caret.drawn = !caret.drawn;
}

void Undraw(CaretState& caret) {
  if (caret.drawn) Invert(caret);
}

void Redraw(CaretState& caret) {
  if (caret.hwnd && caret.hideCount == 0 && !caret.drawn) Invert(caret);
}

}  // namespace

void HideCaretFor(HWND hwnd) {
  CaretState& caret = CurrentQueue().caret;
  if (caret.hwnd != hwnd) return;
  Undraw(caret);
  ++caret.hideCount;
}

void ShowCaretFor(HWND hwnd) {
  CaretState& caret = CurrentQueue().caret;
  if (caret.hwnd != hwnd || caret.hideCount == 0) return;
  if (--caret.hideCount == 0) Redraw(caret);
}

}  // namespace oxu::win

using namespace oxu::win;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) return FALSE;
  DestroyCaret();
  CaretState& caret = CurrentQueue().caret;
  // Starts hidden with a count of 1, so one ShowCaret call draws it. Sizes of 0 or less become 1
  // wide and 16 high.
  caret = CaretState{hwnd, width > 0 ? width : 1, height > 0 ? height : 16, {}, 1, false};
  return TRUE;
}

BOOL DestroyCaret() {
  CaretState& caret = CurrentQueue().caret;
  if (!caret.hwnd) return FALSE;
  // A destroyed window has no pixels left to restore.
  if (IsWindow(caret.hwnd)) Undraw(caret);
  caret = CaretState{};
  return TRUE;
}

BOOL ShowCaret(HWND hwnd) {
  CaretState& caret = CurrentQueue().caret;
  if (!caret.hwnd || (hwnd && hwnd != caret.hwnd) || caret.hideCount == 0) return FALSE;
  if (--caret.hideCount == 0) Redraw(caret);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  CaretState& caret = CurrentQueue().caret;
  if (!caret.hwnd || (hwnd && hwnd != caret.hwnd)) return FALSE;
  Undraw(caret);
  ++caret.hideCount;
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  CaretState& caret = CurrentQueue().caret;
  if (!caret.hwnd) return FALSE;
  if (caret.pos.x == x && caret.pos.y == y) return TRUE;
  // Undrawn while pos still holds the old place; after the change, Invert would hit other pixels
  // and leave the old ones inverted.
  Undraw(caret);
  caret.pos = POINT{x, y};
  Redraw(caret);
  return TRUE;
}

BOOL GetCaretPos(POINT* point) {
  if (!point) return FALSE;
  *point = CurrentQueue().caret.pos;
  return TRUE;
}

UINT GetCaretBlinkTime() { return 530; }
