// The automation members of the takeoff template, which carries measure categories from one
// markup to another.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU {

namespace {

constexpr int kOpenTakeoffTemplateCommand = 305;
constexpr int kSaveTakeoffTemplateCommand = 306;
constexpr int kSaveAsTakeoffTemplateCommand = 307;

constexpr unsigned kTakeoffTemplateNotSavedTitle = 3872;
constexpr unsigned kTakeoffTemplateNotSavedText = 3873;

constexpr LONG kTakeoffPanel = 4;

}  // namespace

HRESULT COrlixXView::OpenMarkupTakeoffTemplate(BSTR value) {
  if (!IsCommandAvailable(kOpenTakeoffTemplateCommand) || !markupManager) return S_OK;
  IOrlixClientXView_1* self = this;
  // The template is opened into the edit markup, so one is started first when none is loaded.
  if (!markupManager->IsMarkupEditLoaded()) self->NewMarkup();
  // A failed open shows its errors and leaves the side panels alone; the member still answers
  // S_OK.
  if (!markupManager->OpenTakeoffTemplate(FromBstr(value))) {
    ShowWaitingErrors();
    return S_OK;
  }
  // This goes through the customisation checks of SetDisplayPanel, so the template can be open
  // while its panel stays closed.
  self->SetDisplayPanel(kTakeoffPanel, 1);
  return S_OK;
}

HRESULT COrlixXView::SaveMarkupTakeoffTemplate() {
  if (!IsCommandAvailable(kSaveTakeoffTemplateCommand) || !markupManager) return S_OK;
  const DLString name = markupManager->GetTakeoffTemplateFileName();
  // A template with no file name yet cannot be written in place and takes the save-as path; errors
  // of either path are shown below.
  if (name.GetLength() == 0)
    SaveTakeoffTemplateAs();
  else
    markupManager->SaveTakeoffTemplate(name, false);
  ShowWaitingErrors();
  return S_OK;
}

HRESULT COrlixXView::SaveAsMarkupTakeoffTemplate(BSTR value) {
  // The bypass flag lifts only the command check; the markup manager is needed in both cases.
  if ((!takeoffSaveAsBypass && !IsCommandAvailable(kSaveAsTakeoffTemplateCommand)) || !markupManager) return S_OK;
  const DLString name = FromBstr(value);
  if (!CheckOutputFile(name)) return S_OK;
  markupManager->SaveTakeoffTemplate(name, true);
  ShowWaitingErrors();
  return S_OK;
}

// The prompt offers no Cancel button; a dialog that ends otherwise still cancels the close.
HRESULT COrlixXView::CloseMarkupTakeoffTemplate(LONG promptSave, LONG* cancelled) {
  // While the control is being destroyed the command's state no longer counts, so the template is
  // still closed then.
  if ((!destroying && !IsCommandAvailable(kOpenTakeoffTemplateCommand)) || !markupManager) return S_OK;
  // The question needs all of these at once. If one fails, for example when neither save command
  // is available, the template is closed without asking and its changes are dropped.
  if (promptSave != 0 && markupManager->IsTakeoffTemplateOpen() && markupManager->IsTakeoffTemplateModified() &&
      (IsCommandAvailable(kSaveTakeoffTemplateCommand) || IsCommandAvailable(kSaveAsTakeoffTemplateCommand)) &&
      warnOnUnsavedMarkupClose) {
    const int choice = AskYesNoOrCancel(kTakeoffTemplateNotSavedTitle, kTakeoffTemplateNotSavedText, false);
    if (choice == CYesNoOrCancelDlg::kChoiceCancel) {
      // The answer is written only when the close is cancelled and is never reset to 0, so the
      // caller must set it to 0 beforehand.
      if (cancelled != nullptr) *cancelled = 1;
      return S_OK;
    }
    const DLString name = markupManager->GetTakeoffTemplateFileName();
    // A save that failed keeps the template open and modified, so that nothing is lost unasked.
    if (choice == CYesNoOrCancelDlg::kChoiceYes && name.GetLength() != 0 &&
        !markupManager->SaveTakeoffTemplate(name, false)) {
      if (cancelled != nullptr) *cancelled = 1;
      return S_OK;
    }
  }
  // Reached when no question was needed, after a No, and after a save that succeeded.
  markupManager->CloseTakeoffTemplate();
  return S_OK;
}

}  // namespace OXU
