#include "ui/markup/dialogs/CTokenTextEdit.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/Menus.h"
#include "ui/shell/COXControlContainer.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

constexpr const char16_t* kProperty = u"OxuTokenTextEdit";
// The edit's procedure before the subclass, kept with the window: a subclass that another one
// covers cannot be taken out and passes every message on, after its object is gone too.
constexpr const char16_t* kPreviousProperty = u"OxuTokenTextEditPrevious";
constexpr int kMaxMenuText = 64;

constexpr int kStampMenu = 2408;

// A token ending in "()" leaves the caret between its parentheses.
constexpr TokenCommand kStampTokens[] = {
    {42020, u"%Date", 100900},           {42021, u"%SysDatePlusDays()", 100901}, {42022, u"%Time", 100902},
    {42023, u"%MilTime", 100903},        {42024, u"%Title", 100904},             {42025, u"%Page", 100905},
    {42026, u"%TotalPages", 100906},     {42027, u"%BatesPgNo()", 100907},       {42028, u"%Login", 100908},
    {42029, u"%User", 100909},           {42037, u"%prompt()", 100910},          {42030, u"%dbstring()", 100911},
    {42031, u"%dbupdatestring()", 100912}, {42032, u"%", 100913},                {42047, u"%Hostname", 100914},
    {42046, u"%IPAddress", 100915},      {42034, nullptr, 100916},               {42033, nullptr, 100917},
};

const TokenCommand* FindToken(const TokenMenu& menu, UINT command) {
  for (size_t i = 0; i < menu.count; ++i)
    if (menu.commands[i].command == command) return &menu.commands[i];
  return nullptr;
}

bool IsSeparator(HMENU menu, int position) {
  return GetSubMenu(menu, position) == nullptr && (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// What the customisation left out may leave empty pop-ups and separators at an end or doubled.
void RemoveEmptyParts(HMENU menu) {
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    HMENU popup = GetSubMenu(menu, position);
    if (popup == nullptr) continue;
    RemoveEmptyParts(popup);
    if (GetMenuItemCount(popup) == 0) DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
  }
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    const bool last = position == GetMenuItemCount(menu) - 1;
    if (IsSeparator(menu, position) && (position == 0 || last || IsSeparator(menu, position - 1)))
      DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
  }
}

}  // namespace

const TokenMenu& StampTokenMenu() {
  static const TokenMenu menu{kStampMenu, kStampTokens, std::size(kStampTokens), false, nullptr};
  return menu;
}

CTokenTextEdit::~CTokenTextEdit() { Detach(); }

int32_t CTokenTextEdit::CustomisationId(int32_t command) {
  const TokenCommand* token = FindToken(StampTokenMenu(), static_cast<UINT>(command));
  return token != nullptr ? token->customisationId : -1;
}

void CTokenTextEdit::Attach(HWND edit, COXControlContainer* container) {
  Detach();
  if (edit == nullptr || !IsWindow(edit)) return;
  edit_ = edit;
  container_ = container;
  SetPropW(edit, kProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  SetPropW(edit, kPreviousProperty, reinterpret_cast<HANDLE>(previous_));
}

void CTokenTextEdit::Detach() {
  if (edit_ == nullptr) return;
  if (IsWindow(edit_)) {
    RemovePropW(edit_, kProperty);
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit_, GWLP_WNDPROC)) == &SubclassProc) {
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
      RemovePropW(edit_, kPreviousProperty);
    }
  }
  edit_ = nullptr;
}

LRESULT CTokenTextEdit::CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(previous_, edit_, message, wParam, lParam);
}

LRESULT CTokenTextEdit::SubclassProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CTokenTextEdit*>(GetPropW(edit, kProperty));
  if (self == nullptr) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(edit, kPreviousProperty));
    if (message == WM_NCDESTROY) RemovePropW(edit, kPreviousProperty);
    return previous != nullptr ? CallWindowProcW(previous, edit, message, wParam, lParam)
                               : DefWindowProcW(edit, message, wParam, lParam);
  }
  switch (message) {
    // Enter and Tab belong to the text.
    case WM_GETDLGCODE: return self->CallPrevious(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_CHAR:
      if (wParam == u'%' && self->OfferTokens()) return 0;
      break;
    case WM_NCDESTROY: {
      const WNDPROC previous = self->previous_;
      self->Detach();
      RemovePropW(edit, kPreviousProperty);
      return CallWindowProcW(previous, edit, message, wParam, lParam);
    }
    default: break;
  }
  return self->CallPrevious(message, wParam, lParam);
}

bool CTokenTextEdit::MenuPlace(POINT& place) const {
  if (menu_.atLowerLeft) {
    RECT client{};
    if (!GetClientRect(edit_, &client)) return false;
    place = POINT{client.left, client.bottom};
  } else if (!GetCaretPos(&place)) {
    return false;
  }
  return ClientToScreen(edit_, &place) != FALSE;
}

bool CTokenTextEdit::OfferTokens() {
  POINT caret{};
  if (!MenuPlace(caret)) return false;
  HMENU menu = LoadMenuW(ShellModule(), MAKEINTRESOURCEW(menu_.menuId));
  HMENU tokens = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
  if (tokens == nullptr) {
    if (menu != nullptr) DestroyMenu(menu);
    return false;
  }
  if (container_ != nullptr) container_->UpdateMenuItems(tokens);
  RemoveEmptyParts(tokens);
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(tokens, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, caret.x, caret.y, 0, edit_, nullptr));
  if (command != 0) InsertToken(tokens, command);
  DestroyMenu(menu);
  return true;
}

void CTokenTextEdit::InsertToken(HMENU menu, UINT command) {
  const TokenCommand* token = FindToken(menu_, command);
  if (token == nullptr) return;
  char16_t own[kMaxMenuText] = {};
  if (token->text == nullptr) GetMenuStringW(menu, command, own, kMaxMenuText, MF_BYCOMMAND);
  const DLString text(token->text != nullptr ? token->text : own);
  if (menu_.placeholder != nullptr) {
    const int length = GetWindowTextLengthW(edit_);
    std::u16string whole(static_cast<size_t>(length) + 1, u'\0');
    whole.resize(static_cast<size_t>(std::max(0, GetWindowTextW(edit_, whole.data(), length + 1))));
    if (whole == menu_.placeholder) SendMessageW(edit_, EM_SETSEL, 0, -1);
  }
  SendMessageW(edit_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetData()));
  const int length = text.GetLength();
  if (length >= 2 && text.GetAt(length - 2) == u'(' && text.GetAt(length - 1) == u')') {
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
    SendMessageW(edit_, EM_SETSEL, end - 1, static_cast<LPARAM>(end - 1));
  }
}

}  // namespace OXU
