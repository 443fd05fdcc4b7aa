/*
 * Serves the measurement manager and its dialogs from the control's current state, looking up the
 * document, parameters and manager at each call. Parts that may not exist yet are tested first, so
 * the answers fall back to false, null or an empty string. Page counts and numbers come from the
 * control itself, whereas a page's label is read from the document.
 */
#include "control/ControlMeasurementHost.h"

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {

bool ControlMeasurementHost::HasMeasuredDocument() const {
  return view_.documentOpen && view_.triadManager != nullptr && view_.triadManager->GetController() != nullptr;
}

int ControlMeasurementHost::GetMeasuredPageCount() const { return view_.GetTotalPages(); }

int ControlMeasurementHost::GetMeasuredCurrentPage() const { return view_.GetCurrentPageNumber(); }

// Takes a zero-based index: with 3 pages, 0 to 2 are looked up, while -1 and 3 give false before
// the document is asked for a label.
bool ControlMeasurementHost::IsModelPage(int index) const {
  const CDLOXElaborateDocument* document = view_.triadManager != nullptr ? view_.triadManager->GetDocument() : nullptr;
  if (document == nullptr || index < 0 || index >= view_.GetTotalPages()) return false;
  DLString label;
  document->GetPageLabel(label, index);
  return label.Compare(u"Model") == 0;
}

CPersistedSettings* ControlMeasurementHost::GetMeasurementSettingsStore() const {
  return view_.parameters != nullptr ? &view_.parameters->GetPersistedSettings() : nullptr;
}

DLString ControlMeasurementHost::GetMeasurementSettingsParameter() const {
  return view_.parameters != nullptr ? view_.parameters->GetValue(u"measurementsettings").text : DLString();
}

MeasurementManager* ControlMeasurementHost::GetMeasurementManager() { return view_.measurementManager.get(); }

HWND ControlMeasurementHost::GetMeasureDialogParent() { return view_.Window(); }

void ControlMeasurementHost::ShowMeasureHelp(int context) { view_.DisplayHelpTopic(context); }

}  // namespace OXU
