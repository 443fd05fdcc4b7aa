// What the checkview panel reaches of the control: the markup manager that holds and answers the
// checkviews, the open document's markups, the controller that shows one, the comparison that
// keeps them from being answered, and the control's own undo and redo members; and what the
// manager's checkview steps reach: the panel filled again and the control's delete member.
#include "control/COrlixXView.h"
#include "control/ControlMarkupOwner.h"
#include "control/ControlPanelOwner.h"
#include "control/services/ZODTriadManager.h"
#include "ui/markup/CCheckviewPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace OXU {
namespace {

// The compare view mode while no comparison is shown.
constexpr int kNoComparison = 5;

}  // namespace

std::unique_ptr<COXDialogBar> ControlPanelOwner::CreateCheckviewPanel(HWND parent) {
  return std::make_unique<CCheckviewPanel>(parent, &control_.containerOwner, this, &control_.containerOwner);
}

ZODMarkupManager* ControlPanelOwner::GetCheckviewMarkups() {
  return control_.documentOpen ? control_.markupManager.get() : nullptr;
}

IRedlineableDocument* ControlPanelOwner::GetCheckviewHost() { return control_.markupOwner.GetMarkupHost(); }

IRedlineableController* ControlPanelOwner::GetCheckviewController() { return control_.markupOwner.GetMarkupController(); }

bool ControlPanelOwner::IsComparing() { return control_.GetCompareViewMode() != kNoComparison; }

void ControlPanelOwner::UndoMarkupChange() { control_.Undo(); }

void ControlPanelOwner::RedoMarkupChange() { control_.Redo(); }

void ControlMarkupOwner::DeleteSelectedMarkups() { control_.DeleteSelection(); }

namespace {

CCheckviewPanel* CheckviewPanelOf(const CPanelContainerCtrl* panels) {
  return panels != nullptr ? dynamic_cast<CCheckviewPanel*>(panels->GetPanel(CPanelContainerCtrl::kCheckviews)) : nullptr;
}

}  // namespace

void ControlMarkupOwner::OnCheckviewsChanged() {
  if (CCheckviewPanel* checkviews = CheckviewPanelOf(control_.panelContainer.get())) checkviews->RefillList();
}

void ControlMarkupOwner::ShowCheckviewInPanel(const GUID& guid) {
  if (control_.markupManager) control_.markupManager->SelectCheckview(guid);
  if (!control_.panelContainer) return;
  static_cast<IOrlixClientXView_1&>(control_).SetDisplayPanel(CPanelContainerCtrl::kCheckviews, 1);
  if (CCheckviewPanel* checkviews = CheckviewPanelOf(control_.panelContainer.get())) checkviews->SelectCheckview(guid);
}

}  // namespace OXU
