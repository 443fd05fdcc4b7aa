/*
 * Runs the editing window for one privacy list as a modal dialog over the caller's list_.
 * Procedure hands each message to the bound object, and OnCommand sends button clicks to the
 * handlers. Each handler changes list_ first and then brings the list box and the buttons into
 * line with it. The list box holds only display texts and entry indexes, so the two must be
 * changed together. modified_ records edits not yet in a file and decides whether OnOpen and OnOK
 * ask about saving.
 */
#include "ui/tasks/CRedactionListItemDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/RedactionListFile.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1130;
constexpr unsigned kUnableToOpen = 177;
constexpr unsigned kClearAllQuestion = 210;
constexpr unsigned kAlreadyExists = 215;
constexpr unsigned kSaveChanges = 216;
constexpr unsigned kNotFormatted = 2533;
constexpr unsigned kTooLarge = 2534;
constexpr unsigned kCannotSave = 2535;
// Heads only the question about saving changes; the other messages here have an empty caption.
constexpr const char16_t* kCaption = u"Orlix! Client 1";

// The file's name and why it could not be used, one a line.
DLString AboutFile(const DLString& path, unsigned reason) {
  DLString text = path;
  text += u"\r\n";
  text += ShellString(reason);
  return text;
}

}  // namespace

intptr_t CRedactionListItemDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactionListItemDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object travels in the lParam of WM_INITDIALOG. Messages for which no object is bound are
  // left to the default handling.
  auto* self = static_cast<CRedactionListItemDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return TRUE;
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CRedactionListItemDlg::OnInit() {
  CentreOverWindow(window_, GetParent(window_));
  SetWindowTextW(window_, ShellString(titleId_).GetData());
  SetDlgItemTextW(window_, kText, ShellString(textId_).GetData());
  FillList();
  UpdateButtons();
}

bool CRedactionListItemDlg::OnCommand(int id, int code) {
  // Every notification of the list box counts as handled, but only a changed selection has an
  // effect.
  if (id == kList) {
    if (code == LBN_SELCHANGE) UpdateButtons();
    return true;
  }
  // Enter and Escape pass this test too: the dialog manager sends IDOK or IDCANCEL with a zero
  // code, which is BN_CLICKED.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kAdd: OnAdd(); return true;
    case kDelete: OnDelete(); return true;
    case kEdit: OnEdit(); return true;
    case kSave: SaveList(); return true;
    case kOpen: OnOpen(); return true;
    case kClearAll: OnClearAll(); return true;
    case kHelp:
      if (showHelp_) showHelp_(kHelpTopic);
      return true;
    case IDOK: OnOK(); return true;
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    default: return false;
  }
}

// Returns the line at which the list box placed the text. Sorting can put it anywhere, so the line
// number can't serve as the entry's index and the index is stored as item data.
int CRedactionListItemDlg::AddLine(int index) {
  const DLString text = list_.GetItem(index)->GetDisplayText();
  const LRESULT line = SendDlgItemMessageW(window_, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetData()));
  SendDlgItemMessageW(window_, kList, LB_SETITEMDATA, static_cast<WPARAM>(line), index);
  return static_cast<int>(line);
}

// Resetting the list box also drops the selection, so a caller must run UpdateButtons afterwards.
void CRedactionListItemDlg::FillList() {
  SendDlgItemMessageW(window_, kList, LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < list_.GetCount(); ++i) AddLine(i);
}

int CRedactionListItemDlg::SelectedLine() const {
  return static_cast<int>(SendDlgItemMessageW(window_, kList, LB_GETCURSEL, 0, 0));
}

void CRedactionListItemDlg::UpdateButtons() {
  const bool selected = SelectedLine() != LB_ERR;
  EnableItem(window_, kDelete, selected);
  EnableItem(window_, kEdit, selected);
  HWND focus = GetFocus();
  // A disabled button that kept the focus would leave the keyboard without a working control, so
  // the focus moves to Add.
  if (!selected && (focus == GetDlgItem(window_, kDelete) || focus == GetDlgItem(window_, kEdit)))
    SetFocus(GetDlgItem(window_, kAdd));
}

// The entry is created first and edited in place, so a cancelled or duplicate entry has to be
// taken out again. Neither of those cases sets modified_.
void CRedactionListItemDlg::OnAdd() {
  const int index = list_.AddItem();
  if (!list_.EditItem(index)) {
    list_.RemoveItem(index);
  } else if (list_.IsDuplicate(index)) {
    // The text is copied before the entry is removed, because it is still needed to look up the
    // line to select.
    const DLString text = list_.GetItem(index)->GetDisplayText();
    list_.RemoveItem(index);
    const LRESULT line = SendDlgItemMessageW(window_, kList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(text.GetData()));
    SendDlgItemMessageW(window_, kList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
  } else {
    SendDlgItemMessageW(window_, kList, LB_SETCURSEL, static_cast<WPARAM>(AddLine(index)), 0);
    modified_ = true;
  }
  // Selecting a line by message sends no LBN_SELCHANGE, so the buttons are updated by hand.
  UpdateButtons();
}

void CRedactionListItemDlg::OnDelete() {
  const int line = SelectedLine();
  if (line == LB_ERR) return;
  // The line's position and the entry's index are different numbers: the position is for the list
  // box, the index for list_.
  const int index = static_cast<int>(SendDlgItemMessageW(window_, kList, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
  list_.RemoveItem(index);
  SendDlgItemMessageW(window_, kList, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
  // The entries after the removed one moved down by one; their lines follow.
  const LRESULT count = SendDlgItemMessageW(window_, kList, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendDlgItemMessageW(window_, kList, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    // With entry 1 removed, a line holding 3 now holds 2 and a line holding 0 keeps it. Without
    // this, later edits and deletions would reach the wrong entry.
    if (data > index) SendDlgItemMessageW(window_, kList, LB_SETITEMDATA, static_cast<WPARAM>(i), data - 1);
  }
  modified_ = true;
  UpdateButtons();
}

void CRedactionListItemDlg::OnEdit() {
  const int line = SelectedLine();
  if (line == LB_ERR) return;
  const int index = static_cast<int>(SendDlgItemMessageW(window_, kList, LB_GETITEMDATA, static_cast<WPARAM>(line), 0));
  // The editor comes back after each duplicate, until the text is unique or the user cancels;
  // cancelling returns without touching the line.
  for (;;) {
    if (!list_.EditItem(index)) return;
    if (!list_.IsDuplicate(index)) break;
    DLString message = list_.GetItem(index)->GetDisplayText();
    message += ShellString(kAlreadyExists);
    MessageBoxW(window_, message.GetData(), u"", MB_OK);
  }
  // The new text may sort elsewhere, so the line is removed and added again. The entry keeps its
  // index, so no other line's item data changes.
  SendDlgItemMessageW(window_, kList, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
  SendDlgItemMessageW(window_, kList, LB_SETCURSEL, static_cast<WPARAM>(AddLine(index)), 0);
  modified_ = true;
  UpdateButtons();
}

void CRedactionListItemDlg::OnClearAll() {
  if (MessageBoxW(window_, ShellString(kClearAllQuestion).GetData(), u"", MB_YESNO) != IDYES) return;
  SendDlgItemMessageW(window_, kList, LB_RESETCONTENT, 0, 0);
  list_.Clear();
  UpdateButtons();
  // An emptied list raises no question about saving, and the next file dialog starts from no path.
  modified_ = false;
  filePath.Empty();
}

bool CRedactionListItemDlg::SaveList() {
  // The dialog works on a copy, so filePath keeps its old value when the user cancels or the
  // writing fails.
  DLString path = filePath;
  if (!files_.save || !files_.save(path)) return false;
  // A list that could not be written stays unsaved, and the user is told which file failed.
  if (!SaveRedactionListFile(path, list_)) {
    Tell(AboutFile(path, kCannotSave));
    return false;
  }
  // Reached only once the file is written, so modified_ and filePath always describe a completed
  // save.
  modified_ = false;
  filePath = path;
  return true;
}

void CRedactionListItemDlg::OnOpen() {
  // The question comes before the file is chosen, because a successful load replaces the entries
  // in list_.
  if (modified_ && AskToSave()) SaveList();
  DLString path = filePath;
  if (!files_.open || !files_.open(path)) return;
  // A file that cannot be used leaves the list as it was, shown as it was.
  switch (LoadRedactionListFile(path, list_)) {
    case ListFileResult::kLoaded:
      // The loaded entries have new indexes, so all lines are rebuilt and the lost selection greys
      // Delete and Edit.
      FillList();
      UpdateButtons();
      modified_ = false;
      filePath = path;
      return;
    case ListFileResult::kUnreadable: Tell(AboutFile(path, kUnableToOpen)); return;
    case ListFileResult::kBadLine: Tell(AboutFile(path, kNotFormatted)); return;
    case ListFileResult::kTooLarge: Tell(AboutFile(path, kTooLarge)); return;
  }
}

void CRedactionListItemDlg::OnOK() {
  // Answering No closes the window with the edits still in list_. Answering Yes closes it only if
  // the save succeeds; a cancelled or failed save keeps the window open.
  if (modified_ && AskToSave() && !SaveList()) return;
  EndDialog(window_, IDOK);
}

bool CRedactionListItemDlg::AskToSave() {
  return MessageBoxW(window_, ShellString(kSaveChanges).GetData(), kCaption, MB_YESNO) == IDYES;
}

void CRedactionListItemDlg::Tell(const DLString& message) { MessageBoxW(window_, message.GetData(), u"", MB_OK); }

}  // namespace OXU
