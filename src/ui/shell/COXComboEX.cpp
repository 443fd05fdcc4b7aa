#include "ui/shell/COXComboEX.h"

#include <string>

#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "ui/shell/COXControlContainer.h"

namespace OXU {
namespace {

// The key a WM_GETDLGCODE asks about; 0 for none or for a character (a typed "(" has the
// code of the Down key).
UINT AskedKey(const MSG* asked) { return asked != nullptr && asked->message == WM_KEYDOWN ? static_cast<UINT>(asked->wParam) : 0; }

bool IsUpOrDown(UINT key) { return key == VK_UP || key == VK_DOWN; }

bool IsNumericCharacter(char16_t typed) { return (typed >= u'0' && typed <= u'9') || typed == u'.' || typed == u','; }

}  // namespace

COXComboEditEX::COXComboEditEX(COXComboEX& combo, HWND edit)
    : COXControl(combo.GetContainer(), edit, static_cast<int32_t>(GetWindowLongPtrW(edit, GWLP_ID)), 0), combo_(combo) {}

LRESULT COXComboEditEX::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  COXControlContainer* container = combo_.GetContainer();
  handled = false;
  switch (message) {
    case WM_SETFOCUS:
      if (container != nullptr) container->NotifyOwner(GetWindow());
      combo_.textAtFocus = combo_.EditText();
      return 0;
    case WM_KILLFOCUS:
      if (combo_.IsEditableDropDown()) {
        combo_.cancelled = false;
        combo_.text = combo_.textAtFocusLoss = combo_.EditText();
        if (container != nullptr) container->OnControlEditDone(combo_.GetOxid());
      }
      return 0;
    case WM_GETDLGCODE: {
      const UINT key = AskedKey(reinterpret_cast<const MSG*>(lParam));
      if ((key == VK_TAB && combo_.IsListOpen()) || key == VK_RETURN || (IsUpOrDown(key) && !combo_.IsListOpen())) {
        handled = true;
        return DLGC_WANTALLKEYS;
      }
      return 0;
    }
    case WM_KEYDOWN:
      combo_.committedByEnter = false;
      if (IsUpOrDown(static_cast<UINT>(wParam)) && !combo_.IsListOpen()) {
        combo_.ShowList(true);
        handled = true;
        return 0;
      }
      OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      handled = OnChar(static_cast<char16_t>(wParam));
      combo_.committedByEnter = false;
      return 0;
    case WM_DESTROY:
      handled = true;
      return COXControl::ProcessMessage(message, wParam, lParam, handled);
    default:
      return 0;
  }
}

void COXComboEditEX::OnKeyDown(UINT key) {
  if (key == VK_ESCAPE) {
    combo_.cancelled = true;
    combo_.ShowList(false);
  } else if (key == VK_RETURN) {
    if (combo_.IsEditableDropDown()) {
      combo_.cancelled = false;
      combo_.text = combo_.EditText();
      combo_.committedByEnter = true;
    }
    combo_.ShowList(false);
  }
}

// True when the character goes no further.
bool COXComboEditEX::OnChar(char16_t typed) {
  if (typed == u'\b' || typed == 0x1B) return false;
  if (typed == u'\r') {
    if (combo_.GetContainer() != nullptr) combo_.GetContainer()->OnControlEnter(combo_.GetOxid());
    return true;
  }
  SetFocus(GetWindow());
  if (combo_.IsEditableDropDown() && combo_.numericOnly && !IsNumericCharacter(typed)) return true;
  if (combo_.autoDrop && !combo_.IsListOpen()) combo_.ShowList(true);
  return false;
}

COXComboEX::COXComboEX(COXControlContainer* container, HWND combo, int32_t controlId, int32_t oxid)
    : COXSimpleControl(container, combo, controlId, oxid) {
  if (GetWindow() == nullptr) return;
  editWindow_ = FindEditPart();
  if (editWindow_ != nullptr) edit_ = std::make_unique<COXComboEditEX>(*this, editWindow_);
}

// The edit subclass goes first: it gives the edit back to its own procedure and destroys it.
COXComboEX::~COXComboEX() { edit_.reset(); }

// A native combo reports its edit; a ComboBoxEx32 answers for its inner one; failing both, the
// edit is the EDIT child, or whatever child sits where the text starts.
HWND COXComboEX::FindEditPart() const {
  HWND combo = GetWindow();
  const auto usable = [combo](HWND found) { return found != nullptr && found != combo ? found : nullptr; };
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (GetComboBoxInfo(combo, &info) && usable(info.hwndItem)) return info.hwndItem;
  if (HWND answered = usable(reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETEDITCONTROL, 0, 0)))) return answered;
  if (HWND child = usable(FindWindowExW(combo, nullptr, u"EDIT", nullptr))) return child;
  return usable(ChildWindowFromPoint(combo, POINT{3, 3}));
}

bool COXComboEX::IsEditableDropDown() const {
  return GetWindow() != nullptr && (GetWindowLongPtrW(GetWindow(), GWL_STYLE) & 3) == CBS_DROPDOWN;
}

bool COXComboEX::IsDropDownList() const {
  return GetWindow() != nullptr && (GetWindowLongPtrW(GetWindow(), GWL_STYLE) & 3) == CBS_DROPDOWNLIST;
}

bool COXComboEX::IsListOpen() const { return SendMessageW(GetWindow(), CB_GETDROPPEDSTATE, 0, 0) != 0; }

void COXComboEX::ShowList(bool show) const { SendMessageW(GetWindow(), CB_SHOWDROPDOWN, show ? TRUE : FALSE, 0); }

DLString COXComboEX::EditText() const {
  const int length = GetWindowTextLengthW(editWindow_);
  if (length <= 0) return DLString();
  std::u16string buffer(static_cast<size_t>(length) + 1, u'\0');
  GetWindowTextW(editWindow_, buffer.data(), length + 1);
  return DLString(buffer.c_str());
}

LRESULT COXComboEX::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  if (!IsDropDownList()) return COXSimpleControl::ProcessMessage(message, wParam, lParam, handled);
  switch (message) {
    case WM_GETDLGCODE:
      return OnGetDlgCode(reinterpret_cast<const MSG*>(lParam), handled);
    case WM_KEYDOWN:
      handled = OnKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      handled = OnChar(static_cast<char16_t>(wParam));
      return 0;
    default:
      return COXSimpleControl::ProcessMessage(message, wParam, lParam, handled);
  }
}

LRESULT COXComboEX::OnGetDlgCode(const MSG* asked, bool& handled) const {
  const UINT key = AskedKey(asked);
  const bool open = IsListOpen();
  if ((key == VK_TAB && open) || (IsUpOrDown(key) && !open) || key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT)
    return DLGC_WANTALLKEYS;
  handled = false;
  return 0;
}

bool COXComboEX::OnKeyDown(UINT key) {
  committedByEnter = false;
  if (IsUpOrDown(key) && !IsListOpen()) {
    ShowList(true);
    return true;
  }
  if (key == VK_ESCAPE) {
    cancelled = true;
    ShowList(false);
  } else if (key == VK_RETURN) {
    ShowList(false);
  }
  return key == VK_LEFT || key == VK_RIGHT;
}

bool COXComboEX::OnChar(char16_t typed) {
  if (typed == u'\b' || typed == u'\r' || typed == 0x1B) return false;
  if (typed == u'(') return true;
  SetFocus(GetWindow());
  if (autoDrop && !IsListOpen()) ShowList(true);
  return false;
}

}  // namespace OXU
