/*
 * Replaces an edit box's window procedure and keeps the object's pointer in a window property,
 * through which the static Procedure finds its object. Release undoes both and runs on a new
 * Attach, on destruction of the object and on WM_NCDESTROY.
 */
#include "ui/tasks/EnterKeyEdit.h"

#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

namespace {

constexpr const char16_t* kProperty = u"OxuEnterKeyEdit";

}  // namespace

HWND EnterKeyEdit::EditOfCombo(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  return combo != nullptr && GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
}

void EnterKeyEdit::Attach(HWND edit, std::function<void()> onEnter) {
  Release();
  if (edit == nullptr) return;
  edit_ = edit;
  onEnter_ = std::move(onEnter);
  SetPropW(edit, kProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

void EnterKeyEdit::Release() {
  if (edit_ == nullptr) return;
  if (IsWindow(edit_)) {
    // Put back only while this procedure is still the current one; otherwise a subclass installed
    // later would be cut out.
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit_, GWLP_WNDPROC)) == &Procedure)
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    RemovePropW(edit_, kProperty);
  }
  edit_ = nullptr;
  previous_ = nullptr;
}

LRESULT EnterKeyEdit::Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<EnterKeyEdit*>(GetPropW(edit, kProperty));
  if (self == nullptr || self->previous_ == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  // Copied because Release clears the member before the last message is passed on.
  const WNDPROC previous = self->previous_;
  // Claims the key only when asked about Enter, so Tab and Escape still reach the dialog manager.
  if (message == WM_GETDLGCODE && wParam == VK_RETURN)
    return CallWindowProcW(previous, edit, message, wParam, lParam) | DLGC_WANTALLKEYS;
  if (message == WM_CHAR && wParam == u'\r') {
    if (self->onEnter_) self->onEnter_();
    return 0;
  }
  if (message == WM_NCDESTROY) {
    self->Release();
    return CallWindowProcW(previous, edit, message, wParam, lParam);
  }
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

}  // namespace OXU
