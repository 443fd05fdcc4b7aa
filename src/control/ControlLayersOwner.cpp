/*
 * Answers the layers dialog by forwarding to the control; the controller is looked up afresh on
 * each call and is null without an open document or a triad manager.
 */
#include "control/ControlLayersOwner.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODCompareController.h"

namespace OXU {

ZODController* ControlLayersOwner::GetLayersController() const {
  return control_.documentOpen && control_.triadManager ? control_.triadManager->GetController() : nullptr;
}
void ControlLayersOwner::OnLayerVisibilityChanged() { control_.RedrawDocumentWindow(); }
void ControlLayersOwner::DisplayHelpTopic(int topic) { control_.DisplayHelpTopic(topic); }

}  // namespace OXU
