/*
 * Runs the modal choice between all pages and a typed page list, and turns that list into page
 * indices. Typing is filtered as it happens, and the list is parsed on OK, so the dialog closes
 * with OK only when the choice names at least one usable page. The choice and the text stay in the
 * object, from which the caller reads them after the run. The window procedure is static and
 * reaches the object through the pointer passed at creation.
 */
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"

#include "platform/res/ResourceWindows.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/PageRanges.h"
#include "ui/shell/ShellModule.h"

namespace OXU {

namespace {

constexpr unsigned kInvalidRangeText = 1053;
constexpr unsigned kInvalidRangeCaption = 1054;
constexpr int kHelpTopic = 190;
// What the box's text is read to.
constexpr int kLongestPageList = 255;

}  // namespace

// The current page counts from 1 and the parsed indices from 0, hence the subtraction. On page 3
// of 5, "2-4" parses to 1, 2, 3; index 2 is dropped and 1 and 3 are returned. The vector must come
// in empty, since the last test looks at all it holds.
bool CApplyMrk2SelectedPagesDlg::GetDesignatedPages(std::vector<int>& pages) const {
  if (allPages_) return false;
  std::vector<int> named;
  if (!ParsePageRange(pageRange_, pageCount_, named)) return false;
  for (int index : named)
    if (index != currentPage_ - 1) pages.push_back(index);
  return !pages.empty();
}

// The object goes along as the creation parameter. The call returns only after the dialog has
// ended, so an object on the caller's stack lives long enough.
intptr_t CApplyMrk2SelectedPagesDlg::DoModal(HWND parent) {
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

// The list and its hint can be used only while designated pages are chosen; both button handlers
// and the start of the dialog come through here to keep them in step.
void CApplyMrk2SelectedPagesDlg::ShowChoice(HWND dialog) const {
  CheckRadioButton(dialog, kAllPages, kDesignatedPages, allPages_ ? kAllPages : kDesignatedPages);
  EnableItem(dialog, kPageList, !allPages_);
  EnableItem(dialog, kHint, !allPages_);
}

// Only digits, commas and dashes stay; the caret steps back over what was dropped.
void CApplyMrk2SelectedPagesDlg::OnTyped(HWND dialog) const {
  DLString clean = DialogItemText(dialog, kPageList, kLongestPageList);
  // Writing the text back below raises another change notification. That second pass finds nothing
  // left to drop and ends here, which stops the recursion.
  if (!FilterPageRangeText(clean)) return;
  DWORD end = 0;
  SendDlgItemMessageW(dialog, kPageList, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
  SetDlgItemTextW(dialog, kPageList, clean.GetData());
  // Typing "1x" leaves the caret at 2; the text becomes "1" and the caret goes to 1. The test
  // keeps the unsigned position from wrapping below 0.
  const WPARAM caret = end > 0 ? end - 1 : 0;
  SendDlgItemMessageW(dialog, kPageList, EM_SETSEL, caret, static_cast<LPARAM>(caret));
}

// The parsed pages serve only as a test here; the caller gets them from GetDesignatedPages after
// the run. On page 3 the list "3" is refused, as no target remains.
bool CApplyMrk2SelectedPagesDlg::OnOk(HWND dialog) {
  if (allPages_) return true;
  pageRange_ = DialogItemText(dialog, kPageList, kLongestPageList);
  FilterPageRangeText(pageRange_);
  std::vector<int> pages;
  if (GetDesignatedPages(pages)) return true;
  MessageBoxW(dialog, ShellString(kInvalidRangeText).GetData(), ShellString(kInvalidRangeCaption).GetData(),
              MB_OK | MB_ICONWARNING);
  // The dialog stays open with the whole list selected, so the next keystroke replaces it.
  SetFocus(GetDlgItem(dialog, kPageList));
  SendDlgItemMessageW(dialog, kPageList, EM_SETSEL, 0, -1);
  return false;
}

INT_PTR CApplyMrk2SelectedPagesDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CApplyMrk2SelectedPagesDlg*>(BindDialogObject(dialog, message, lParam));
  // Some messages, such as the one that sets the font, arrive before WM_INITDIALOG brings the
  // object, and get default handling.
  if (self == nullptr) return FALSE;
  if (message == WM_INITDIALOG) {
    if (self->owner_ != nullptr) CentreOverWindow(dialog, self->owner_->GetOwnerWindow());
    SetDlgItemTextW(dialog, kCurrentPage, DLString(self->currentPage_).GetData());
    SetDlgItemTextW(dialog, kPageCount, DLString(self->pageCount_).GetData());
    SetDlgItemTextW(dialog, kPageList, self->pageRange_.GetData());
    self->ShowChoice(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == kPageList && HIWORD(wParam) == EN_CHANGE) {
    self->OnTyped(dialog);
    return TRUE;
  }
  // BN_CLICKED is 0, which is also what Enter and Escape send with IDOK and IDCANCEL, so the keys
  // pass this test too.
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (id) {
    case kAllPages:
      self->allPages_ = true;
      self->ShowChoice(dialog);
      return TRUE;
    case kDesignatedPages:
      self->allPages_ = false;
      self->ShowChoice(dialog);
      SetFocus(GetDlgItem(dialog, kPageList));
      SendDlgItemMessageW(dialog, kPageList, EM_SETSEL, 0, -1);
      return TRUE;
    case IDOK:
      if (self->OnOk(dialog)) EndDialog(dialog, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kHelp:
      if (self->owner_ != nullptr) self->owner_->DisplayHelpTopic(kHelpTopic);
      return TRUE;
    default: return FALSE;
  }
}

}  // namespace OXU
