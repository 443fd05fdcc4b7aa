// What the task bar's buttons and menu items do: each is a call of the control that owns the bar,
// the task buttons first choosing the markup tool bar of their task.
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/COXControl.h"

namespace OXU {
namespace {

// The control's markup commands that the menus name.
constexpr int32_t kNewMarkup = 108, kSaveMarkup = 109, kCloseMarkup = 113, kConsolidate = 194, kNewStamp = 212,
                  kSaveStamp = 213, kCloseStamp = 216;
// The mouse tools the bar chooses.
constexpr int kSelectTool = 1, kCalibrateTool = 6, kMeasureTool = 7, kPrintRegionTool = 29;
// Export kinds for PublishReviewDraft; the kind has to fit the publish method passed with it.
constexpr int32_t kPdfExport = 1, kTiffExport = 2;
// The tasks write this parameter as text: 0 for annotate, 1 for redact, 2 for measure and 3 for
// takeoff.
constexpr const char16_t* kToolBarType = u"markuptoolbartype";
constexpr const char16_t* kConsolidateSwitch = u"enableconsolidateifmarkupopenedforedit";

}  // namespace

void CTaskbarCtrl::ShowMenu(int32_t resourceId, int32_t buttonItem) {
  // The button is looked up at each opening, so no pointer to a control is kept that
  // DestroyControls could leave dangling.
  TrackMenuUnder(resourceId, FindControlByDlgId(buttonItem));
}

void CTaskbarCtrl::OnControlClicked(int32_t controlId) {
  // An id that belongs to no control ends here. OnCommand relies on this, since it passes menu
  // item ids through as well.
  if (owner_ == nullptr || FindControlByDlgId(controlId) == nullptr) return;
  switch (controlId) {
    case kSelect: owner_->SetMouseTool(kSelectTool); break;
    case kMarkup: ShowMenu(kMarkupMenu, kMarkup); break;
    case kSaveMarkup: owner_->RunMarkupCommand(kSaveMarkup); break;
    case kPrint: owner_->ShowPrintCtrl(); break;
    case kAnnotate: StartAnnotate(); break;
    case kReview: owner_->OpenMarkupReview(); break;
    case kRedact: StartRedact(); break;
    case kMeasure: StartMeasure(); break;
    case kTakeoff: StartTakeoff(); break;
    case kPublish: ShowMenu(kPublishMenu, kPublish); break;
    case kDownloadOriginal: owner_->DownloadOriginal(); break;
    case kExit:
      // Tested again at the click, although UpdateControl hides the button when the flag is off,
      // because the parameter may have changed since the last update.
      if (owner_->GetParameterFlag(u"showexitbutton")) owner_->FireButtonPressed(kExitButtonId);
      break;
    case kBookmark: ShowMenu(kBookmarkMenu, kBookmark); break;
    case kSignAll: owner_->SignAll(); break;
    default: break;
  }
}

void CTaskbarCtrl::OnControlDropDown(int32_t controlId) {
  if (owner_ == nullptr) return;
  switch (controlId) {
    case kPrint: ShowMenu(kPrintMenu, kPrint); break;
    case kReview: ShowMenu(kReviewMenu, kReview); break;
    case kRedact:
      // The task starts before the menu opens, so the redaction tool bar is chosen and an edit
      // markup asked for even if the menu is then dismissed.
      StartRedact();
      ShowMenu(kRedactMenu, kRedact);
      break;
    case kMeasure:
    // The two buttons share one menu, which opens under the button of the current mode, whichever
    // id came in.
    case kTakeoff: ShowMenu(kMeasureMenu, takeoffMode_ ? kTakeoff : kMeasure); break;
    case kSignAll: ShowMenu(kSignAllMenu, kSignAll); break;
    default: break;
  }
}

void CTaskbarCtrl::StartMarkupTask(const char16_t* toolBarType) {
  // The tool bar type is set before the command runs, so it is already in place when the new
  // markup is made. With an edit markup loaded, only the parameter changes.
  owner_->SetParameter(kToolBarType, toolBarType);
  if (!owner_->IsMarkupEditLoaded()) owner_->RunMarkupCommand(kNewMarkup);
}

void CTaskbarCtrl::StartAnnotate() { StartMarkupTask(u"0"); }

void CTaskbarCtrl::StartRedact() { StartMarkupTask(u"1"); }

void CTaskbarCtrl::StartMeasure() {
  // Unlike annotate and redact, measuring asks for no edit markup here; it only chooses the tool
  // bar and the mouse tool.
  owner_->SetParameter(kToolBarType, u"2");
  owner_->SetMouseTool(kMeasureTool);
}

void CTaskbarCtrl::StartTakeoff() {
  owner_->SetParameter(kToolBarType, u"3");
  owner_->ShowTakeoffPanel();
}

void CTaskbarCtrl::ToggleMeasureTakeoff() {
  if (owner_ == nullptr) return;
  // The button of the mode being left: it is still the one on show here and is hidden by the
  // refresh.
  COXControl* hidden = FindControlByDlgId(takeoffMode_ ? kTakeoff : kMeasure);
  // The focus is read before Refresh, because a window that has been hidden may no longer hold it.
  const bool focusWasThere = hidden != nullptr && hidden->GetWindow() != nullptr && GetFocus() == hidden->GetWindow();
  const bool wasTakeoff = takeoffMode_;
  takeoffMode_ = !takeoffMode_;
  if (wasTakeoff) StartMeasure();
  else StartTakeoff();
  // Must come before Refresh: UpdateMeasureButtons sets takeoffMode_ from the stored choice, so an
  // old choice would undo the flip. Leaving measure, for example, starts takeoff and stores true.
  owner_->SetTakeoffChoice(!wasTakeoff);
  Refresh();
  if (!focusWasThere) return;
  // Looked up by the mode as it stands after Refresh, which may differ from the flip above if
  // takeoff is not allowed.
  COXControl* shown = FindControlByDlgId(takeoffMode_ ? kTakeoff : kMeasure);
  if (shown != nullptr && shown->GetWindow() != nullptr) SetFocus(shown->GetWindow());
}

// A review markup opened as the template is consolidated into a new edit markup, which goes on
// in the redaction tool bar.
void CTaskbarCtrl::OpenVivavevuTemplate() {
  owner_->OpenMarkupReview();
  // Nothing is open, for instance because no markup was chosen, so there is nothing to
  // consolidate.
  if (owner_->GetOpenMarkupCount() <= 0) return;
  if (!owner_->IsMarkupEditLoaded()) owner_->RunMarkupCommand(kNewMarkup);
  if (owner_->IsMarkupEditLoaded()) return;
  // The switch is turned on around ConsolidateMarkups only, and its former text is put back
  // afterwards, so the host's own setting survives.
  const DLString previous = owner_->GetParameterText(kConsolidateSwitch);
  owner_->SetParameter(kConsolidateSwitch, u"true");
  owner_->ConsolidateMarkups();
  owner_->SetParameter(kConsolidateSwitch, previous);
  owner_->SetParameter(kToolBarType, u"1");
}

// The draft keeps its redactions as markups: finalising is off for this publish only, and back on
// whatever the publish answered.
void CTaskbarCtrl::PublishReviewDraft(int32_t exportKind, HRESULT (ITaskBarOwner::*publish)()) {
  // The parameter is set on one export kind, so exportKind must name the format that publish
  // writes. The method pointer lets the PDF and TIFF drafts share these steps, and the publish
  // result is not passed on.
  owner_->SetExportParam(exportKind, u"FinalizeRedactions", u"false");
  (owner_->*publish)();
  owner_->SetExportParam(exportKind, u"FinalizeRedactions", u"true");
}

void CTaskbarCtrl::OnCommand(int32_t command) {
  // Handles the widgets and then falls through to the menu items. No control shares an id with a
  // case below, so one command is not carried out twice. The owner needs no test before this call,
  // as OnControlClicked makes its own.
  OnControlClicked(command);
  if (owner_ == nullptr) return;
  using Step = ITaskBarOwner::ChangemarkStep;
  using Bookmark = ITaskBarOwner::ExternalBookmark;
  switch (command) {
    case 3717: owner_->EditSignatureItems(); break;
    case 32785: owner_->SetMouseTool(kCalibrateTool); break;
    case 32789: owner_->ShowMeasurementSettings(); break;
    case 32821: owner_->CloseMarkupReview(); break;
    case 32843: owner_->ShowPrintCtrl(); break;
    case 32844: owner_->SetMouseTool(kPrintRegionTool); break;
    case 32845: owner_->EditPrintBanners(); break;
    case 32866: owner_->PublishCsf(); break;
    case 32867: owner_->PublishPdf(); break;
    case 32868: owner_->SaveViewAs(); break;
    case 32876: owner_->PublishTiff(); break;
    case 42007: owner_->RunExternalBookmark(Bookmark::kOpen); break;
    case 42008: owner_->RunExternalBookmark(Bookmark::kAdd); break;
    case 42009: owner_->RunExternalBookmark(Bookmark::kDelete); break;
    // The numbers given to RunMarkupCommand agree with what GetMenuItemCommand answers for the
    // same item, such as 108 for 42051 and 216 for 42071. Change them together, or an item would
    // run a command other than the one it reports.
    case 42051: owner_->RunMarkupCommand(kNewMarkup); break;
    case 42052: owner_->OpenMarkupEdit(); break;
    case 42053: owner_->RunMarkupCommand(kSaveMarkup); break;
    case 42054: owner_->SaveMarkupAs(); break;
    case 42055: owner_->RunMarkupCommand(kCloseMarkup); break;
    case 42056: owner_->RunMarkupCommand(kConsolidate); break;
    case 42057: owner_->RunMarkupCommand(kNewStamp); break;
    case 42058: owner_->OpenStampTemplate(); break;
    case 42059: owner_->RunMarkupCommand(kSaveStamp); break;
    case 42060: owner_->SaveStampTemplateAs(); break;
    case 42062: owner_->SaveMarkupAsDxf(); break;
    case 42071: owner_->RunMarkupCommand(kCloseStamp); break;
    // The two draft items differ from 32867 and 32876 only in having finalising switched off
    // around the same publish call.
    case 42072: PublishReviewDraft(kPdfExport, &ITaskBarOwner::PublishPdf); break;
    case 42073: PublishReviewDraft(kTiffExport, &ITaskBarOwner::PublishTiff); break;
    case 42074: OpenVivavevuTemplate(); break;
    case 42075: owner_->RunRedactionScript(); break;
    case 42076: owner_->ShowVerifyPanel(0); break;
    case 42077: owner_->ShowVerifyPanel(1); break;
    case 42078: owner_->ShowFocusedReview(); break;
    // The same constant that UpdateMenuItem tests, so the item that is renamed there is the one
    // that toggles here.
    case kMeasureTakeoffItem: ToggleMeasureTakeoff(); break;
    case 42084: owner_->StepChangemarks(Step::kReview); break;
    case 42092: owner_->StepChangemarks(Step::kNext); break;
    case 42093: owner_->StepChangemarks(Step::kPrevious); break;
    default: break;
  }
}

}  // namespace OXU
