/*
 * Answers the scroll bars from the control's present state and hands their two commands to it,
 * with a null controller while there is no triad manager.
 */
#include "control/ControlScrollBarOwner.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

ZODController* ControlScrollBarOwner::GetActiveController() const {
  return control_.triadManager ? control_.triadManager->GetController() : nullptr;
}

bool ControlScrollBarOwner::IsDocumentOpen() const { return control_.documentOpen; }

bool ControlScrollBarOwner::IsSealedContainer() const {
  // The open flag comes first: with no document open the answer is false, whatever rightsInfo
  // holds.
  return control_.documentOpen && control_.rightsInfo && control_.rightsInfo->IsQivFile();
}

void ControlScrollBarOwner::ShowDocumentRights() { control_.ShowKestrolinSettings(); }

void ControlScrollBarOwner::FocusDocumentWindow() { control_.FocusDocumentWindow(); }

}  // namespace OXU
