/*
 * Turns a choice of pages, a reason and a colour into a redaction script. The page choice is kept
 * as the radio button's control id in a variable that outlives the dialog, and the enabled state
 * of the fields is derived from the buttons after each change. Typed pages are checked only when
 * the user confirms; a refused text keeps the dialog open, and an accepted one leaves the script
 * ready for the caller to fetch.
 */
#include "ui/tasks/CRedactPagesDlg.h"

#include <vector>

#include "markup/tools/RedactionScriptEntities.h"
#include "platform/res/ResourceWindows.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/shell/PageRanges.h"
#include "ui/shell/ShellModule.h"
#include "ui/tasks/ReasonBox.h"

namespace OXU {

namespace {

constexpr int kHelpTopic = 1000;
constexpr unsigned kInvalidRangeCaption = 1088;
constexpr unsigned kInvalidRangeText = 1089;

// The page choice and the exclude switch carry over to the next dialog of the process (the
// page texts do not).
int pageChoice = CRedactPagesDlg::kAllPages;
bool excludeChosen = false;

}  // namespace

intptr_t CRedactPagesDlg::DoModal(HWND parent) {
  // Held in a named local so that it lasts through the modal call; a temporary would be gone
  // before the dialog's controls are created.
  const ComboStyleScope reasonStyle(ReasonBoxStyle(kReason, setup_.options));
  return DialogBoxParamW(ShellModule(), MAKEINTRESOURCEW(kTemplate), parent, &Procedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CRedactPagesDlg::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CRedactPagesDlg*>(BindDialogObject(dialog, message, lParam));
  if (self == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      self->window_ = dialog;
      self->OnInit();
      return FALSE;  // the focus was placed
    case WM_DESTROY:
      self->window_ = nullptr;
      return FALSE;
    case WM_COMMAND:
      return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    default:
      return FALSE;
  }
}

void CRedactPagesDlg::OnInit() {
  CentreOverWindow(window_, setup_.centreOver);
  // Clears the other buttons by id range, so the three radio ids must stay between kAllPages and
  // kDesignatedPages (2421, 2423 and 2431).
  CheckRadioButton(window_, kAllPages, kDesignatedPages, pageChoice);
  int focus = kAllPages;
  if (pageChoice == kDesignatedPages) focus = kPages;
  if (pageChoice == kAllPages) {
    CheckDlgButton(window_, kExclude, excludeChosen ? BST_CHECKED : BST_UNCHECKED);
    if (excludeChosen) focus = kExcludedPages;
  }
  if (pageChoice == kCurrentPage) focus = kCurrentPage;
  EnableItem(window_, kColour, setup_.colourPalette);
  colour_.Attach(window_, kColour, setup_.defaultColour);
  FillReasonBox(window_, kReason, setup_.options);
  // Must come before the focus is set, because a page field that is still disabled could not take
  // typing.
  UpdateControls();
  SetFocus(GetDlgItem(window_, focus));
}

bool CRedactPagesDlg::OnCommand(int id, int code) {
  // Edit notifications end here, so page texts are not checked while they are being typed.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case kAllPages:
    case kCurrentPage:
      pageChoice = id;
      UpdateControls();
      return true;
    case kDesignatedPages:
      pageChoice = id;
      UpdateControls();
      SetFocus(GetDlgItem(window_, kPages));
      return true;
    case kExclude:
      excludeChosen = IsItemChecked(window_, kExclude);
      UpdateControls();
      SetFocus(GetDlgItem(window_, kExcludedPages));
      return true;
    case kHelp:
      if (setup_.showHelp) setup_.showHelp(kHelpTopic);
      return true;
    case IDOK: OnRedact(); return true;
    case IDCANCEL: EndDialog(window_, IDCANCEL); return true;
    default: return false;
  }
}

// The excluded range needs both its switch and the all-pages choice; a switch left ticked under
// another choice does not open the field.
void CRedactPagesDlg::UpdateControls() {
  const bool all = IsItemChecked(window_, kAllPages);
  EnableItem(window_, kPages, IsItemChecked(window_, kDesignatedPages));
  EnableItem(window_, kExclude, all);
  EnableItem(window_, kExcludedPages, all && IsItemChecked(window_, kExclude));
}

// The reason joins the options' list only after the page text was accepted, so a refused attempt
// adds nothing to it.
void CRedactPagesDlg::OnRedact() {
  const DLString reason = ReasonBoxText(window_, kReason);
  if (!BuildScript(reason)) return;
  if (setup_.options != nullptr && reason.GetLength() > 0) setup_.options->AddReason(reason, true);
  EndDialog(window_, IDOK);
}

// Old entities go first, so a repeated attempt cannot pile up redactions, and a refused page text
// leaves the script empty. Both entities are created only after the pages are known to be good.
bool CRedactPagesDlg::BuildScript(const DLString& reason) {
  while (script_.GetEntityCount() > 0) script_.RemoveAt(0);
  DLString pages;
  if (!PageText(pages)) return false;
  const COLORREF chosen = colour_.GetColour();
  auto* colour = static_cast<CRedactionColor*>(script_.CreateEntity(kRedactionColorType));
  colour->red = GetRValue(chosen);
  colour->green = GetGValue(chosen);
  colour->blue = GetBValue(chosen);
  auto* redaction = static_cast<CRedactPages*>(script_.CreateEntity(kRedactPagesType));
  redaction->SetComment(reason);
  redaction->SetPages(pages);
  return true;
}

// Pages are written counting from 1, while currentPage_ counts from 0, so the first page gives
// "1". All pages without an exclusion is expressed as an empty text.
bool CRedactPagesDlg::PageText(DLString& pages) {
  std::vector<int> named;
  if (IsItemChecked(window_, kCurrentPage)) {
    pages.Format(u"%d", currentPage_ + 1);
    return true;
  }
  if (IsItemChecked(window_, kDesignatedPages)) {
    pages = DialogItemText(window_, kPages, kMaxPageText);
    // Parsed only as a check: the list is discarded and the script receives the text as typed.
    if (ParsePageRange(pages, pageCount_, named)) return true;
    ReportInvalidRange(kPages);
    return false;
  }
  pages.Empty();
  if (!IsItemChecked(window_, kExclude)) return true;
  // The remaining pages come back counted from 0. Excluding pages 2 and 3 of 5 yields 0, 3, 4,
  // which the loop turns into 1, 4, 5 before formatting.
  if (GetPagesNotInRange(DialogItemText(window_, kExcludedPages, kMaxPageText), pageCount_, named)) {
    for (int& page : named) ++page;  // written as the user counts them
    pages = FormatPageRange(named);
    return true;
  }
  ReportInvalidRange(kExcludedPages);
  return false;
}

// The field is emptied and focused after the message box closes, so the user can type a new range
// straight away.
void CRedactPagesDlg::ReportInvalidRange(int field) {
  MessageBoxW(window_, ShellString(kInvalidRangeText).GetData(), ShellString(kInvalidRangeCaption).GetData(),
              MB_OK | MB_ICONWARNING);
  SetDlgItemTextW(window_, field, u"");
  SetFocus(GetDlgItem(window_, field));
}

}  // namespace OXU
