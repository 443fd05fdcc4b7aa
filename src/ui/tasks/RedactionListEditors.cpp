/*
 * Edits one entry of the redaction lists in a modal dialog: a name, an e-mail address or a US
 * telephone number. A manager's EditItem finds the entry through EditListItem and hands it to the
 * matching Edit function, which runs the dialog on a copy made by EditCopy. The dialog writes into
 * that copy only when OK accepts the input, and EditCopy then stores it in the real entry; after
 * Cancel, or when no dialog could be made, the entry stays as it was. The telephone dialog also
 * replaces the window procedures of its digit boxes while it is open.
 */
#include "ui/tasks/RedactionListEditors.h"

#include <string>

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/RedactionListManagers.h"

namespace OXU {

namespace {

using Editor = RedactionListEditor;

constexpr unsigned kInvalidPhoneNumber = 208;
constexpr unsigned kInvalidEmailAddress = 209;
constexpr const char16_t* kCaption = u"Orlix! Client 1";
constexpr int kNameParts[] = {Editor::kPrefix, Editor::kFirstName, Editor::kMiddleName, Editor::kLastName,
                              Editor::kSuffix};

// The managers' EditItem methods pass no owner; the thread's active window then owns the dialog
// and is disabled while it runs.
HWND OwnerOrActive(HWND owner) { return owner != nullptr ? owner : GetActiveWindow(); }

void SelectAllOf(HWND dialog, int id) {
  HWND edit = GetDlgItem(dialog, id);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

// ---- name ----

INT_PTR NameProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* item = static_cast<RedactionListNameItem*>(BindDialogObject(dialog, message, lParam));
  if (item == nullptr) return FALSE;
  // In the order of kNameParts, since one index pairs a part of the entry with its edit; changing
  // one array means changing the other.
  DLString* parts[] = {&item->prefix, &item->first, &item->middle, &item->last, &item->suffix};
  if (message == WM_INITDIALOG) {
    CentreOverWindow(dialog, GetParent(dialog));
    for (int i = 0; i < 5; ++i) SetDlgItemTextW(dialog, kNameParts[i], parts[i]->GetData());
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDOK) {
    // An entry of five empty parts would be saved and then refused by every later reading.
    DLString typed[5];
    bool any = false;
    for (int i = 0; i < 5; ++i) {
      typed[i] = DialogItemText(dialog, kNameParts[i]);
      any = any || typed[i].GetLength() > 0;
    }
    if (!any) {
      SetFocus(GetDlgItem(dialog, Editor::kLastName));
      return TRUE;
    }
    for (int i = 0; i < 5; ++i) *parts[i] = typed[i];
    EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  return FALSE;
}

// ---- e-mail ----

INT_PTR EmailProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* item = static_cast<RedactionListEmailItem*>(BindDialogObject(dialog, message, lParam));
  if (item == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    CentreOverWindow(dialog, GetParent(dialog));
    SetDlgItemTextW(dialog, Editor::kAddress, item->address.GetData());
    return TRUE;
  }
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (LOWORD(wParam) != IDOK) return FALSE;
  DLString address = DialogItemText(dialog, Editor::kAddress);
  address.Trim();
  // OK on an address that is blank after trimming closes the dialog as Cancel does, so the stored
  // address stays and the caller gets false.
  if (address.GetLength() == 0) {
    EndDialog(dialog, IDCANCEL);
  } else if (IsAcceptableEmailAddress(address)) {
    item->address = address;
    EndDialog(dialog, IDOK);
  } else {
    MessageBoxW(dialog, ShellString(kInvalidEmailAddress).GetData(), u"", MB_OK);
    SelectAllOf(dialog, Editor::kAddress);
  }
  return TRUE;
}

// ---- telephone ----

// The three digit boxes move the caret on by themselves: a full group goes on to the next, a
// backspace in an empty one goes back.
class PhoneEditor {
 public:
  explicit PhoneEditor(RedactionListUSPhoneNumberItem& item) : item_(item) {}

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<PhoneEditor*>(BindDialogObject(dialog, message, lParam));
    if (self == nullptr) return FALSE;
    switch (message) {
      case WM_INITDIALOG: self->OnInit(dialog); return FALSE;  // the focus was placed
      // WM_DESTROY reaches the dialog before its child windows are destroyed, so the boxes can
      // still be found and given back their former procedures.
      case WM_DESTROY: self->Unsubclass(); return FALSE;
      case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) return FALSE;
        if (LOWORD(wParam) == IDOK) self->OnOK();
        else if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        else return FALSE;
        return TRUE;
      default: return FALSE;
    }
  }

 private:
  static constexpr int kBoxes[] = {Editor::kAreaCode, Editor::kExchange, Editor::kLineNumber};
  static constexpr int kLengths[] = {3, 3, 4};

  void OnInit(HWND dialog) {
    dialog_ = dialog;
    CentreOverWindow(dialog, GetParent(dialog));
    // Either the whole number is shown or none of it: an entry with groups of 3, 3 and 2 digits
    // opens with three empty boxes.
    const bool valid = IsDigitGroup(item_.areaCode, 3) && IsDigitGroup(item_.exchange, 3) &&
                       IsDigitGroup(item_.lineNumber, 4);
    const DLString* parts[] = {&item_.areaCode, &item_.exchange, &item_.lineNumber};
    for (int i = 0; i < 3; ++i) {
      HWND box = GetDlgItem(dialog, kBoxes[i]);
      SendMessageW(box, EM_LIMITTEXT, static_cast<WPARAM>(kLengths[i]), 0);
      if (valid) SetWindowTextW(box, parts[i]->GetData());
      previous_[i] = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BoxProcedure)));
    }
    SelectAllOf(dialog, Editor::kAreaCode);
  }

  void Unsubclass() {
    for (int i = 0; i < 3; ++i) {
      HWND box = GetDlgItem(dialog_, kBoxes[i]);
      if (box != nullptr && previous_[i] != nullptr)
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_[i]));
      previous_[i] = nullptr;
    }
  }

  static LRESULT BoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<PhoneEditor*>(BindDialogObject(GetParent(box), 0, 0));
    const int id = GetDlgCtrlID(box);
    const int index = id == Editor::kAreaCode ? 0 : id == Editor::kExchange ? 1 : 2;
    WNDPROC previous = self != nullptr ? self->previous_[index] : nullptr;
    // Without an editor, or once Unsubclass has cleared the former procedure, there is nothing to
    // pass the message on to, so the default window procedure answers.
    if (previous == nullptr) return DefWindowProcW(box, message, wParam, lParam);
    // OnChar runs first, but the character still goes to this box even when the focus has just
    // moved on: with 55 in the area code, typing 5 selects the exchange box and the third digit
    // lands in the area code.
    if (message == WM_CHAR) self->OnChar(index, box, static_cast<char16_t>(wParam));
    return CallWindowProcW(previous, box, message, wParam, lParam);
  }

  // Before the box takes the character, with the text it has so far.
  void OnChar(int index, HWND box, char16_t character) {
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // With text selected the character replaces it instead of adding to it, so the length would
    // not tell whether the group is filling up or emptying.
    if (end > start) return;
    const int length = GetWindowTextLengthW(box);
    const bool backspace = character == u'\b';
    // The length is the one before the character, so 2 means that this digit completes a group of
    // three. A backspace with one digit left deletes that digit and also goes back a box; the
    // first box has none before it and the last none after.
    if (index < 2 && length >= 2 && !backspace) SelectAllOf(dialog_, kBoxes[index + 1]);
    else if (index == 1 && length < 2 && backspace) SetFocus(GetDlgItem(dialog_, kBoxes[0]));
    else if (index == 2 && length <= 1 && backspace) SetFocus(GetDlgItem(dialog_, kBoxes[1]));
  }

  void OnOK() {
    DLString groups[3];
    // Groups are tested from the left, and the first bad one is reported and gets the focus. item_
    // is written only once all three have passed, so it never holds a half-changed number.
    for (int i = 0; i < 3; ++i) {
      groups[i] = DialogItemText(dialog_, kBoxes[i]);
      if (!IsDigitGroup(groups[i], kLengths[i])) {
        MessageBoxW(dialog_, ShellString(kInvalidPhoneNumber).GetData(), kCaption, MB_OK);
        SetFocus(GetDlgItem(dialog_, kBoxes[i]));
        return;
      }
    }
    item_.areaCode = groups[0];
    item_.exchange = groups[1];
    item_.lineNumber = groups[2];
    EndDialog(dialog_, IDOK);
  }

  RedactionListUSPhoneNumberItem& item_;
  HWND dialog_ = nullptr;
  WNDPROC previous_[3] = {};
};

// Runs an editor on a copy of the entry and keeps the copy only on OK.
template <class Item, class Run>
bool EditCopy(Item& item, Run run) {
  Item copy = item;
  if (!run(copy)) return false;
  item = copy;
  return true;
}

template <class Manager, class Edit>
bool EditListItem(Manager& list, int index, Edit edit) {
  auto* item = list.GetItem(index);
  return item != nullptr && edit(nullptr, *item);
}

}  // namespace

bool IsAcceptableEmailAddress(const DLString& address) {
  const std::u16string text(address.GetData(), static_cast<size_t>(address.GetLength()));
  const size_t at = text.find(u'@');
  if (at == std::u16string::npos || at == 0) return false;
  const size_t dot = text.find(u'.', at);
  return dot != std::u16string::npos && dot >= at + 2 && dot + 1 < text.size();
}

bool EditNameItem(HWND owner, RedactionListNameItem& item) {
  return EditCopy(item, [owner](RedactionListNameItem& copy) {
    return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(Editor::kNameTemplate), OwnerOrActive(owner),
                           &NameProcedure, reinterpret_cast<LPARAM>(&copy)) == IDOK;
  });
}

bool EditEmailItem(HWND owner, RedactionListEmailItem& item) {
  return EditCopy(item, [owner](RedactionListEmailItem& copy) {
    return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(Editor::kEmailTemplate), OwnerOrActive(owner),
                           &EmailProcedure, reinterpret_cast<LPARAM>(&copy)) == IDOK;
  });
}

bool EditUSPhoneItem(HWND owner, RedactionListUSPhoneNumberItem& item) {
  return EditCopy(item, [owner](RedactionListUSPhoneNumberItem& copy) {
    // The editor can live on the stack because DialogBoxParamW returns only after the dialog has
    // closed and the boxes no longer refer to it.
    PhoneEditor editor(copy);
    return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(Editor::kPhoneTemplate), OwnerOrActive(owner),
                           &PhoneEditor::Procedure, reinterpret_cast<LPARAM>(&editor)) == IDOK;
  });
}

bool RedactionListNameManager::EditItem(int index) { return EditListItem(*this, index, &EditNameItem); }
bool RedactionListEmailManager::EditItem(int index) { return EditListItem(*this, index, &EditEmailItem); }
bool RedactionListUSPhoneManager::EditItem(int index) { return EditListItem(*this, index, &EditUSPhoneItem); }

}  // namespace OXU
