// ShowFindAndRedactCtrl and ShowFindAndRedactFromToCtrl: the Find & Redact dialogs over the edit
// markup of the open document, once its package is complete. Their searches run through the
// drawing window, which puts them under the status dialog when pages must load first.
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "foundation/WarningList.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "platform/win/Win.h"
#include "ui/markup/ZODMarkupManager.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/shell/CYesNoOrCancelDlg.h"
#include "ui/tasks/CFindAndRedactDlg.h"
#include "ui/tasks/CFindAndRedactFromToDlg.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

constexpr unsigned kFromToWarningTitle = 3288;
constexpr unsigned kFromToWarningText = 3289;
// The warnings a search adds when it cannot read its text.
constexpr int kSearchWarning = 29;

class ControlFindAndRedactOwner final : public IFindAndRedactOwner {
 public:
  explicit ControlFindAndRedactOwner(COrlixXView& control) : control_(control) {}

  int FindAndRedactText(const DLString& text, const DLString& reason, bool matchCase, bool wholeWord) override {
    CDocumentDrawingWnd* drawing = control_.GetDocumentDrawingWindow();
    const int created = drawing != nullptr ? drawing->FindAndRedact(text, reason, matchCase, wholeWord)
                                           : control_.RunFindAndRedact(text, reason, matchCase, wholeWord);
    ShowSearchWarnings();
    return created;
  }
  int ShowResultMessage(int created, int removed) override {
    return control_.ShowVivavevuResultMessage(created, removed);
  }
  void SetNewRedactionColour(uint32_t colour) override {
    control_.SetNewRedactionColour(colour);
  }
  bool ConfirmFromToPrefixes() override {
    return control_.AskYesNoOrCancel(kFromToWarningTitle, kFromToWarningText, true) == CYesNoOrCancelDlg::kChoiceYes;
  }

 private:
  // What the search could not read (an expression that does not compile, one too complex) is
  // the user's to know: the search's warnings are shown, the others stay on the list.
  void ShowSearchWarnings() {
    DLString shown;
    for (const DLWarning& warning : GetWarningList().TakeEntries()) {
      if (warning.kind != kSearchWarning) {
        GetWarningList().AddWarning(warning.kind, warning.message);
        continue;
      }
      if (shown.GetLength() > 0) shown += u"\r\n";
      shown += warning.message;
    }
    if (shown.GetLength() == 0) return;
    HWND parent = GetActiveWindow();
    MessageBoxW(parent != nullptr ? parent : control_.Window(), shown.GetData(), kProductName, MB_OK | MB_ICONWARNING);
  }

  COrlixXView& control_;
};

}  // namespace

void COrlixXView::SetNewRedactionColour(uint32_t colour) {
  ZODCompareController* controller = OpenDocumentController();
  if (ZODRedlineRedaction* redaction = controller != nullptr ? controller->GetRedaction() : nullptr)
    redaction->SetFillColor(DLColor::FromColorRef(colour), false);
}

bool COrlixXView::CanShowFindAndRedact() {
  if (!initialised || !markupManager || !WaitForCompleteDocument()) return false;
  return documentOpen && markupManager->IsMarkupEditLoaded() && OpenDocumentController() != nullptr;
}

template <class Dialog>
void COrlixXView::RunFindAndRedactDialog() {
  if (!CanShowFindAndRedact()) return;
  ControlFindAndRedactOwner owner(*this);
  Dialog dialog(MakeRedactionDialogSetup(), owner);
  HWND parent = GetActiveWindow();
  dialog.DoModal(parent != nullptr ? parent : Window());
}

HRESULT COrlixXView::ShowFindAndRedactCtrl() {
  RunFindAndRedactDialog<CFindAndRedactDlg>();
  return S_OK;
}

HRESULT COrlixXView::ShowFindAndRedactFromToCtrl() {
  RunFindAndRedactDialog<CFindAndRedactFromToDlg>();
  return S_OK;
}

}  // namespace OXU
