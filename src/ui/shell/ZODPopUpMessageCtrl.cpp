/*
 * Holds the message text and, while its window exists, measures it and puts it into the dialog's
 * text control. SetText may be called at any time: without a window it only stores the text. The
 * measured size is left in the object for the owner to read.
 */
#include "ui/shell/ZODPopUpMessageCtrl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

ZODPopUpMessageCtrl::ZODPopUpMessageCtrl(HWND parent) : parent_(parent) {
  // WM_INITDIALOG arrives before this call returns, so the procedure has already set window_ by
  // then.
  window_ = CreateDialogParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure,
                               reinterpret_cast<LPARAM>(this));
}

ZODPopUpMessageCtrl::~ZODPopUpMessageCtrl() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
}

INT_PTR ZODPopUpMessageCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODPopUpMessageCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->windowUp_ = true;
      if (self->text_.GetLength() > 0) self->MeasureAndShow();
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != kText || HIWORD(wParam) != STN_CLICKED) return FALSE;
      // Posted rather than sent, so the parent acts on it after this click has been dealt with.
      // The position passed is 0, 0, not that of the pointer.
      PostMessageW(self->parent_, WM_LBUTTONDOWN, 0, 0);
      return TRUE;
    case WM_DESTROY:
      // Once the window is gone, SetText no longer measures and the destructor has nothing to
      // destroy.
      self->windowUp_ = false;
      self->window_ = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

void ZODPopUpMessageCtrl::SetText(const DLString& text) {
  text_ = text;
  if (windowUp_ && window_ != nullptr) MeasureAndShow();
}

void ZODPopUpMessageCtrl::MeasureAndShow() {
  HDC dc = GetDC(window_);
  int widest = 0, total = 0;
  if (dc != nullptr) {
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)));
    const char16_t* text = text_.GetData();
    const int length = text_.GetLength();
    // For "ab", a line feed and "cd" (length 5) the passes cover 0-2 and 3-5, then start is 6 and
    // the loop ends. The <= gives a text ending in a line feed one more pass with no characters.
    for (int start = 0; start <= length;) {
      int end = start;
      while (end < length && text[end] != u'\n') ++end;
      SIZE line{};
      GetTextExtentPoint32W(dc, text + start, end - start, &line);
      widest = std::max(widest, static_cast<int>(line.cx));
      total += line.cy;
      start = end + 1;
    }
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
  }
  width_ = widest + kMargin;
  height_ = total + kMargin;
  SetDlgItemTextW(window_, kText, text_.GetData());
}

}  // namespace OXU
