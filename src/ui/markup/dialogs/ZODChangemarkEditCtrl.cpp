#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"

#include <string>

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/customisation/options/ChangemarkManager.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/markup/dialogs/MarkupDialogMessage.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"

namespace OXU {
namespace {

// The selection as one line: every line feed but a leading one becomes a blank.
DLString OneLine(const DLString& text) {
  std::u16string line(text.GetData(), static_cast<size_t>(text.GetLength()));
  for (size_t i = 1; i < line.size(); ++i)
    if (line[i] == u'\n') line[i] = u' ';
  return DLString(line.c_str(), static_cast<int>(line.size()));
}

void ReplaceSelection(HWND box, const DLString& text) {
  SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.GetData()));
}

}  // namespace

void ZODChangemarkEditCtrl::SetTitle(const DLString& title) {
  title_ = title;
  if (window_ != nullptr) SetDlgItemTextW(window_, kTitle, title_.GetData());
}

void ZODChangemarkEditCtrl::SetText(const DLString& text) {
  text_ = text;
  if (window_ != nullptr) SetDlgItemTextW(window_, kText, text_.GetData());
}

intptr_t ZODChangemarkEditCtrl::DoModal(HWND parent) {
  parent_ = parent;
  const intptr_t result =
      DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  return result;
}

INT_PTR ZODChangemarkEditCtrl::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<ZODChangemarkEditCtrl*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    self->window_ = dialog;
    self->OnInitDialog(dialog);
    return FALSE;  // the focus is on the title
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if ((id == kTitle || id == kText) && code == EN_SETFOCUS) {
    self->lastFocused_ = id;
    return TRUE;
  }
  if (id == kType && code == CBN_SELCHANGE) {
    self->FillStates();
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  switch (id) {
    case IDOK:
      if (self->OnOk()) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kPasteText: self->PasteText(); return TRUE;
    case kPasteSelected: self->PasteSelectedText(); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr && self->owner_->GetOwnerWindow() != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

void ZODChangemarkEditCtrl::OnInitDialog(HWND dialog) {
  pasteTextTip_.Create(dialog, GetDlgItem(dialog, kPasteText), ShellString(kPasteTextString));
  pasteSelectedTip_.Create(dialog, GetDlgItem(dialog, kPasteSelected), ShellString(kPasteSelectedString));
  selectedText_ = owner_ != nullptr ? OneLine(owner_->GetSelectedText()) : DLString();
  if (selectedText_.GetLength() == 0) ShowWindow(GetDlgItem(dialog, kPasteSelected), SW_HIDE);
  const bool canPaste = owner_ != nullptr && owner_->GetCustomizationManager() != nullptr &&
                        CommandState(kPasteTextCommand) == kCommandAvailable;
  if (!canPaste) ShowWindow(GetDlgItem(dialog, kPasteText), SW_HIDE);
  CentreOverWindow(dialog, parent_);
  SetDlgItemTextW(dialog, kTitle, title_.GetData());
  SetDlgItemTextW(dialog, kText, text_.GetData());
  FillTypes();
  HWND title = GetDlgItem(dialog, kTitle);
  SetFocus(title);
  if (selectTitle_) SendMessageW(title, EM_SETSEL, 0, -1);
}

int32_t ZODChangemarkEditCtrl::CommandState(int32_t command) const {
  CUICustomizationManager* manager = owner_ != nullptr ? owner_->GetCustomizationManager() : nullptr;
  return manager != nullptr ? manager->GetCommandState(command) : kCommandAvailable;
}

void ZODChangemarkEditCtrl::FillTypes() {
  HWND list = GetDlgItem(window_, kType);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const ChangemarkManager* config = owner_ != nullptr ? owner_->GetChangemarkTypes() : nullptr;
  const int32_t typeState = CommandState(kTypeCommand);
  const int32_t stateState = CommandState(kStateCommand);
  listsShown_ = config != nullptr && !config->GetTypes().empty() && (typeState == 0 || stateState == 0);
  if (!listsShown_) {
    ShowWindow(list, SW_HIDE);
    ShowWindow(GetDlgItem(window_, kState), SW_HIDE);
    return;
  }
  const auto& types = config->GetTypes();
  int chosen = 0;
  for (size_t i = 0; i < types.size(); ++i) {
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(types[i].name.GetData()));
    if (types[i].isDefault) chosen = static_cast<int>(i);
  }
  if (type_.GetLength() != 0) {
    LRESULT found = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(type_.GetData()));
    if (found == CB_ERR) found = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type_.GetData()));
    chosen = static_cast<int>(found);
  }
  if (typeIndex_ >= 0 && typeIndex_ < static_cast<int>(types.size())) chosen = typeIndex_;
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  FillStates();
  EnableWindow(list, typeState == 0);
  EnableWindow(GetDlgItem(window_, kState), stateState == 0);
}

void ZODChangemarkEditCtrl::FillStates() {
  HWND list = GetDlgItem(window_, kState);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const DLString typeName = DialogItemText(window_, kType);
  int chosen = 0;
  const ChangemarkManager* config = owner_ != nullptr ? owner_->GetChangemarkTypes() : nullptr;
  if (const ChangemarkType* type = config != nullptr ? config->FindType(typeName) : nullptr) {
    for (size_t i = 0; i < type->states.size(); ++i) {
      const ChangemarkState& state = type->states[i];
      const LRESULT item = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state.name.GetData()));
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(state.color));
      if (state.isDefault) chosen = static_cast<int>(i);
    }
  }
  if (typeName.CompareNoCase(type_.GetData()) == 0 && state_.GetLength() != 0) {
    LRESULT found = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(state_.GetData()));
    if (found == CB_ERR) {
      found = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state_.GetData()));
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(found), static_cast<LPARAM>(stateColor_));
    }
    chosen = static_cast<int>(found);
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Without the lists (no types configured, or both commands off) the note keeps its type and
// state: there was nothing to choose them from.
bool ZODChangemarkEditCtrl::OnOk() {
  const DLString title = DialogItemText(window_, kTitle);
  if (title.GetLength() == 0) {
    ShowMarkupDialogMessage(window_, kNoTitleString);
    return false;
  }
  title_ = title;
  text_ = DialogItemText(window_, kText);
  if (!listsShown_) return true;
  type_ = DialogItemText(window_, kType);
  typeIndex_ = static_cast<int>(SendDlgItemMessageW(window_, kType, CB_GETCURSEL, 0, 0));
  state_ = DialogItemText(window_, kState);
  const LRESULT state = SendDlgItemMessageW(window_, kState, CB_GETCURSEL, 0, 0);
  if (state != CB_ERR)
    stateColor_ = static_cast<COLORREF>(SendDlgItemMessageW(window_, kState, CB_GETITEMDATA, static_cast<WPARAM>(state), 0));
  return true;
}

// The host's text when it answers, else the clipboard's.
void ZODChangemarkEditCtrl::PasteText() {
  DLString text;
  if (owner_ == nullptr || !owner_->RequestChangemarkText(text)) {
    text.GetFromClipboard();
    text.ToCRLF();
  }
  if (text.GetLength() == 0) return;
  HWND box = GetDlgItem(window_, kText);
  ReplaceSelection(box, text);
  SetFocus(box);
}

void ZODChangemarkEditCtrl::PasteSelectedText() {
  ReplaceSelection(GetDlgItem(window_, lastFocused_), selectedText_);
}

}  // namespace OXU
