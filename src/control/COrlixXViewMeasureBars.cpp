// The bars of the left column, which the host's choice of left bar shows one at a time, and the
// measure results strip in the information bar's row.
#include "control/COrlixXView.h"
#include "ui/customisation/options/CUICustomizationManager.h"
#include "ui/markup/CMrkbarCtrl.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/tasks/CMeasureResultsCtrl.h"
#include "ui/tasks/CMeasurebarCtrl.h"
#include "ui/tasks/CRedactionbarCtrl.h"
#include "ui/tasks/CTakeoffbarCtrl.h"

namespace OXU {

std::vector<CLeftColumnBar*> COrlixXView::LeftColumnBars() const {
  std::vector<CLeftColumnBar*> bars;
  for (CLeftColumnBar* bar : {static_cast<CLeftColumnBar*>(markupToolsBar.get()),
                              static_cast<CLeftColumnBar*>(redactionBar.get()),
                              static_cast<CLeftColumnBar*>(measureBar.get()), static_cast<CLeftColumnBar*>(takeoffBar.get())})
    if (bar != nullptr && bar->GetHwnd() != nullptr) bars.push_back(bar);
  return bars;
}

void COrlixXView::FollowLeftColumnChoice(bool onlyChanged) {
  for (CLeftColumnBar* bar : LeftColumnBars()) {
    const bool hidden = customization && customization->IsCtrlHidden(bar->GetCtrlId());
    if (onlyChanged && (!hidden && bar->IsChosen()) == bar->IsShown()) continue;
    bar->FollowHost(hidden, customization && customization->IsCtrlDisabled(bar->GetCtrlId()));
  }
}

// Made inside the information bar, after the markup properties bar, whose place it follows.
void COrlixXView::CreateMeasureResultsBar() {
  if (!infoBar) return;
  measureResultsBar = std::make_unique<CMeasureResultsCtrl>(infoBar->GetHwnd(), &containerOwner, &measureBarsOwner);
  if (measureResultsBar->GetHwnd() == nullptr) {
    measureResultsBar.reset();
    return;
  }
  ShowWindow(measureResultsBar->GetHwnd(), SW_HIDE);
  infoBar->SetChildBar(CInfobarCtrl::ChildBar::kMeasurementResults, measureResultsBar.get());
}

void COrlixXView::DestroyMeasureResultsBar() {
  if (infoBar) infoBar->SetChildBar(CInfobarCtrl::ChildBar::kMeasurementResults, nullptr);
  measureResultsBar.reset();
}

void COrlixXView::RefreshMeasureResultsBar() {
  if (!measureResultsBar) return;
  measureResultsBar->Refresh();
  if (infoBar) infoBar->Refresh();
}

}  // namespace OXU
