/*
 * Runs a modal dialog that shows a changemark's type and state and can add a reply to its
 * conversation. DoModal hands the object to Procedure, which routes messages to it; OnInitDialog
 * picks the starting type and state and fills the lists. FillTypes leads to FillStates, which runs
 * again whenever the user picks another type. The type_, state_ and stateColor_ members hold the
 * starting values that both lists select, and AddReply takes the final ones from the controls. The
 * commands of the customization manager decide what is enabled or hidden.
 */
#include "ui/markup/CChangemarkDetailsDlg.h"

#include <exception>

#include "foundation/Exceptions.h"
#include "markup/model/Conversation.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/customisation/options/ChangemarkManager.h"
#include "ui/markup/IChangemarkPanelOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {

// Both pointers are kept as given, so the changemark and the owner must outlive the dialog. A null
// owner is allowed and is checked for wherever it is used; a null changemark throws.
CChangemarkDetailsDlg::CChangemarkDetailsDlg(CRedlineChangemarkElement* changemark, IChangemarkPanelOwner* owner)
    : owner_(owner), changemark_(changemark) {
  if (changemark == nullptr)
    throw System::argument_null_exception("CChangemarkDetailsDlg::CChangemarkDetailsDlg", u"Changemark is null");
  type_ = changemark->Category;
  state_ = changemark->State;
  stateColor_ = changemark->StateColor.ToColorRef();
}

intptr_t CChangemarkDetailsDlg::DoModal(HWND parent) {
  // The object travels as the parameter of WM_INITDIALOG, and the call blocks until EndDialog.
  // IDOK comes back both for the reply button and for a plain Enter.
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CChangemarkDetailsDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CChangemarkDetailsDlg*>(BindDialogObject(dialog, message, lParam));
  // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is bound yet;
  // they get the default handling.
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG: self->OnInitDialog(dialog); return TRUE;
    case WM_DESTROY:
      self->white_ = nullptr;  // a stock brush: nothing to delete
      return FALSE;
    case WM_CTLCOLORSTATIC:
      // The reply label keeps the dialog's own background. Other controls that send this message,
      // which include disabled and read-only edit boxes, are painted white.
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kReplyLabel)) return FALSE;
      return reinterpret_cast<INT_PTR>(self->white_);
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam);
  if (id == kType && HIWORD(wParam) == CBN_SELCHANGE) {
    self->FillStates();
    return TRUE;
  }
  // Notifications other than clicks stop here, such as those the edit box sends while the user
  // types.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (id) {
    case kReply:
      self->AddReply();
      EndDialog(dialog, IDOK);
      return TRUE;
    // Enter outside the reply box (which takes it as a new line) closes without a reply.
    case IDOK: EndDialog(dialog, IDOK); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

// The lists start on the conversation's current type and state, so a reply that changed them
// shows its change.
void CChangemarkDetailsDlg::OnInitDialog(HWND dialog) {
  // The window must be stored first, because FillTypes, FillStates and HideLists find their
  // controls through it.
  window_ = dialog;
  if (owner_ != nullptr) CentreOverWindow(dialog, owner_->GetOwnerWindow());
  white_ = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  try {
    QIV::Markup::Conversation conversation(changemark_);
    conversation.BindReplies();
    type_ = conversation.GetCurrentCategory();
    state_ = conversation.GetCurrentState();
  } catch (const std::exception&) {
    // A changemark outside a markup document has no replies: its own values stay.
  }
  FillTypes();
  // This comes after FillTypes, which enables each list by its own command alone. Here the reply
  // command narrows that: with the type command available but the reply command not, the type list
  // ends up disabled. Without a manager, CommandState counts every command as available.
  if (owner_ != nullptr && owner_->GetCustomizationManager() != nullptr) {
    const bool replying = CommandState(kReplyCommand) == kCommandAvailable;
    EnableItem(dialog, kReplyText, replying);
    EnableItem(dialog, kReply, replying);
    EnableItem(dialog, kType, replying && CommandState(kTypeCommand) == kCommandAvailable);
    EnableItem(dialog, kState, replying && CommandState(kStateCommand) == kCommandAvailable);
  }
}

int32_t CChangemarkDetailsDlg::CommandState(int32_t command) const {
  CUICustomizationManager* manager = owner_ != nullptr ? owner_->GetCustomizationManager() : nullptr;
  return manager != nullptr ? manager->GetCommandState(command) : kCommandAvailable;
}

void CChangemarkDetailsDlg::FillTypes() {
  HWND list = GetDlgItem(window_, kType);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const int32_t typeState = CommandState(kTypeCommand), stateState = CommandState(kStateCommand);
  // The lists are hidden only when neither may be changed. With one command available both stay
  // visible and the other list is disabled.
  if (typeState != kCommandAvailable && stateState != kCommandAvailable) {
    HideLists();
    return;
  }
  const ChangemarkManager* config = owner_ != nullptr ? owner_->GetChangemarkTypes() : nullptr;
  if (config != nullptr)
    for (const ChangemarkType& type : config->GetTypes())
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type.name.GetData()));
  // Index 0, the first configured type, is the choice when the conversation has no type.
  LRESULT chosen = 0;
  if (type_.GetLength() > 0) {
    chosen = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(type_.GetData()));
    // A type that is not in the configuration is added to the list, so it stays selected instead
    // of giving way to the first configured one.
    if (chosen == CB_ERR) chosen = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(type_.GetData()));
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the states have to be filled by hand here.
  FillStates();
  EnableWindow(list, typeState == kCommandAvailable);
  EnableItem(window_, kState, stateState == kCommandAvailable);
}

void CChangemarkDetailsDlg::FillStates() {
  HWND list = GetDlgItem(window_, kState);
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const DLString typeName = DialogItemText(window_, kType);
  const ChangemarkManager* config = owner_ != nullptr ? owner_->GetChangemarkTypes() : nullptr;
  if (const ChangemarkType* type = config != nullptr ? config->FindType(typeName) : nullptr) {
    for (const ChangemarkState& state : type->states) {
      const LRESULT item = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state.name.GetData()));
      // The colour is tied to the index CB_ADDSTRING returned, which holds in a sorted list too,
      // and AddReply reads it back from there.
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(state.color));
    }
  }
  LRESULT chosen = 0;
  // The current state is preselected only while the selected type is the conversation's own, in
  // any letter case. After a switch to another type the first of its states is chosen.
  if (typeName.GetLength() == type_.GetLength() && typeName.CompareNoCase(type_.GetData()) == 0 && state_.GetLength() > 0) {
    chosen = SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(state_.GetData()));
    if (chosen == CB_ERR) {
      chosen = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(state_.GetData()));
      // A state added here needs its colour as well, since AddReply takes the item data of
      // whatever is selected.
      SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(chosen), static_cast<LPARAM>(stateColor_));
    }
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// Without type and state the dialog keeps the reply box and its buttons, moved up.
void CChangemarkDetailsDlg::HideLists() {
  HWND type = GetDlgItem(window_, kType);
  RECT box{};
  GetWindowRect(type, &box);
  // One and a half times the height of the type box: a box 24 pixels high gives a shift of 36.
  // Each call shifts again, so this may run only once per window.
  const int shift = (box.bottom - box.top) * 3 / 2;
  ShowWindow(type, SW_HIDE);
  ShowWindow(GetDlgItem(window_, kState), SW_HIDE);
  for (int id : {kHelp, IDCANCEL, kReply}) {
    HWND button = GetDlgItem(window_, id);
    RECT place{};
    GetWindowRect(button, &place);
    POINT corner{place.left, place.top};
    // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's
    // client coordinates.
    ScreenToClient(window_, &corner);
    SetWindowPos(button, nullptr, corner.x, corner.y - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  const SIZE size = WindowSize(window_);
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy - shift, SWP_NOMOVE | SWP_NOZORDER);
}

void CChangemarkDetailsDlg::AddReply() {
  IRedlineableController* controller = owner_ != nullptr ? owner_->GetChangemarkController() : nullptr;
  // This covers a null owner as well, so owner_ can be used freely below.
  if (controller == nullptr) return;
  if (!owner_->IsMarkupEditLoaded()) {
    owner_->StartNewMarkup();
    // Without an editable markup even after StartNewMarkup, no reply is created.
    if (!owner_->IsMarkupEditLoaded()) return;
  }
  COLORREF color = stateColor_;
  const LRESULT state = SendDlgItemMessageW(window_, kState, CB_GETCURSEL, 0, 0);
  // With no state selected, as when the lists are hidden, the changemark's own colour is used.
  if (state != CB_ERR) color = static_cast<COLORREF>(SendDlgItemMessageW(window_, kState, CB_GETITEMDATA, static_cast<WPARAM>(state), 0));
  type_ = DialogItemText(window_, kType);
  state_ = DialogItemText(window_, kState);
  // The conversation's GUID is what ties the new reply to this changemark.
  controller->CreateChangemarkReply(changemark_->ConversationGuid, DialogItemText(window_, kReplyText), state_, type_,
                                    DLColor::FromColorRef(color));
}

}  // namespace OXU
