// The automation members that close the markup documents, with their prompts about unsaved
// changes and redactions not burnt in, the close chain that runs before another markup
// document opens, and the deletion of markups with their history.
#include <functional>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/MouseToolCommands.h"
#include "ui/markup/MarkupTools.h"
#include "control/services/IControlOwner.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU {

namespace {

constexpr int kSaveCommand = 109;
constexpr int kSaveAsCommand = 110;
constexpr int kBurnInCommand = 112;
constexpr int kCloseEditCommand = 113;
constexpr int kCloseReviewCommand = 115;
constexpr int kSaveStampTemplateCommand = 213;
constexpr int kSaveAsStampTemplateCommand = 214;
constexpr int kCloseStampTemplateCommand = 216;

// The question texts of the prompts.
constexpr unsigned kMarkupNotSavedTitle = 1004;
constexpr unsigned kMarkupNotSavedText = 1005;
constexpr unsigned kStampTemplateNotSavedTitle = 1170;
constexpr unsigned kStampTemplateNotSavedText = 1171;
constexpr unsigned kRedactionsNotBurnedInTitle = 832;
constexpr unsigned kRedactionsNotBurnedInText = 833;

constexpr int kPanTool = 2;

// Asks the question; Yes runs the member, Cancel (offered unless the control is closing) sets
// the flag. True when cancelled. A Yes whose work did not get done (`undone` still holds: the
// save dialog was cancelled, or the folder could not be written) counts as Cancel where Cancel is
// offered, so that what was to be saved is not closed away.
bool Cancelled(COrlixXView& control, unsigned title, unsigned text, HRESULT (IOrlixClientXView_1::*onYes)(),
               const std::function<bool()>& undone, LONG* cancelled) {
  const bool offerCancel = !control.destroying;
  const int choice = control.AskYesNoOrCancel(title, text, offerCancel);
  bool cancel = choice == CYesNoOrCancelDlg::kChoiceCancel;
  if (choice == CYesNoOrCancelDlg::kChoiceYes) {
    (static_cast<IOrlixClientXView_1&>(control).*onYes)();
    cancel = offerCancel && undone();
  }
  if (cancel && cancelled != nullptr) *cancelled = 1;
  return cancel;
}

void AnswerCancelled(IOxBoolAnswer* answer, LONG cancelled) {
  if (answer != nullptr) answer->put_Answer(cancelled != 0 ? VARIANT_TRUE : VARIANT_FALSE);
}

}  // namespace

int COrlixXView::AskYesNoOrCancel(unsigned captionId, unsigned messageId, bool offerCancel) {
  CYesNoOrCancelDlg dialog;
  dialog.SetCaption(LoadResourceString(*this, captionId));
  dialog.SetText(LoadResourceString(*this, messageId));
  dialog.SetShowCancel(offerCancel);
  HWND parent = GetActiveWindow();
  if (dialog.DoModal(parent != nullptr ? parent : Window()) < 0) return CYesNoOrCancelDlg::kChoiceCancel;
  return dialog.GetChoice();
}

void COrlixXView::ResetMarkupMouseTool() {
  SHORT tool = 0;
  static_cast<IOrlixClientXView_1*>(this)->get_MouseTool(&tool);
  if (IsMarkupTool(tool)) static_cast<IOrlixClientXView_1*>(this)->put_MouseTool(kPanTool);
}

bool COrlixXView::CloseMarkupsBeforeOpening(bool reviewsToo) {
  IOrlixClientXView_1* self = this;
  LONG cancelled = 0;
  // Every close runs, also after an earlier one was cancelled.
  self->CloseMarkupTakeoffTemplate(1, &cancelled);
  self->CloseMarkupEdit(1, &cancelled);
  if (reviewsToo) self->CloseAllMarkupReview();
  self->CloseMarkupStampTemplate(1, &cancelled);
  return cancelled != 0;
}

HRESULT COrlixXView::CloseMarkupEdit(LONG promptSave, LONG* cancelled) {
  if ((!destroying && !IsCommandAvailable(kCloseEditCommand)) || !markupManager) return S_OK;
  IOrlixClientXView_1* self = this;
  LONG ignored = 0;
  self->CloseMarkupTakeoffTemplate(1, &ignored);
  if (promptSave != 0) {
    const bool canSave = IsCommandAvailable(kSaveCommand) || IsCommandAvailable(kSaveAsCommand);
    if (markupManager->IsEditMarkupDirty() && canSave && warnOnUnsavedMarkupClose &&
        Cancelled(*this, kMarkupNotSavedTitle, kMarkupNotSavedText, &IOrlixClientXView_1::SaveMarkup,
                  [this] { return markupManager->IsEditMarkupDirty(); }, cancelled))
      return S_OK;
    if (markupManager->HasRedactionsToBurnIn() && IsCommandAvailable(kBurnInCommand) && burnInPromptOnClose &&
        Cancelled(*this, kRedactionsNotBurnedInTitle, kRedactionsNotBurnedInText, &IOrlixClientXView_1::BurnInMarkup,
                  [] { return false; }, cancelled))
      return S_OK;
  }
  ResetMarkupMouseTool();
  markupManager->CloseEditMarkup();
  return S_OK;
}

HRESULT COrlixXView::CloseMarkupEditEx(LONG promptSave, IOxBoolAnswer* answer) {
  LONG cancelled = 0;
  static_cast<IOrlixClientXView_1*>(this)->CloseMarkupEdit(promptSave, &cancelled);
  AnswerCancelled(answer, cancelled);
  return S_OK;
}

HRESULT COrlixXView::CloseMarkupStampTemplate(LONG promptSave, LONG* cancelled) {
  if ((!destroying && !IsCommandAvailable(kCloseStampTemplateCommand)) || !markupManager) return S_OK;
  if (promptSave != 0 && markupManager->IsStampTemplateDirty() && warnOnUnsavedMarkupClose &&
      (IsCommandAvailable(kSaveStampTemplateCommand) || IsCommandAvailable(kSaveAsStampTemplateCommand)) &&
      Cancelled(*this, kStampTemplateNotSavedTitle, kStampTemplateNotSavedText,
                &IOrlixClientXView_1::SaveMarkupStampTemplate, [this] { return markupManager->IsStampTemplateDirty(); },
                cancelled))
    return S_OK;
  ResetMarkupMouseTool();
  markupManager->CloseStampTemplate();
  return S_OK;
}

HRESULT COrlixXView::CloseMarkupStampTemplateEx(LONG promptSave, IOxBoolAnswer* answer) {
  LONG cancelled = 0;
  static_cast<IOrlixClientXView_1*>(this)->CloseMarkupStampTemplate(promptSave, &cancelled);
  AnswerCancelled(answer, cancelled);
  return S_OK;
}

HRESULT COrlixXView::CloseAllMarkupReview() {
  if (IsCommandAvailable(kCloseReviewCommand) && markupManager) markupManager->CloseAllReviewMarkups();
  return S_OK;
}

HRESULT COrlixXView::CloseMarkupReview(SHORT index) {
  if (!IsCommandAvailable(kCloseReviewCommand) || !markupManager || !documentOpen) return S_OK;
  if (index >= 0) {
    markupManager->CloseReviewMarkup(index);
  } else if (index == -1 && markupManager->GetReviewMarkupCount() == 1) {
    markupManager->CloseAllReviewMarkups();
  } else if (index == -1 && markupManager->GetReviewMarkupCount() > 1) {
    // The integration chooses which to close; elsewhere the user does.
    constexpr int kReportChooseReviewToClose = 5;
    if (integrationMode) {
      ReportMarkupOutputFile(kReportChooseReviewToClose, DLString());
    } else {
      HWND parent = GetActiveWindow();
      markupManager->ChooseReviewMarkupsToClose(parent != nullptr ? parent : Window());
    }
  }
  return S_OK;
}

}  // namespace OXU
