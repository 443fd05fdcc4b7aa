/*
 * Answers the banner bar from the control's current members; the view is null while no triad
 * manager exists.
 */
#include "control/ControlBannerBarOwner.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

ZODView* ControlBannerBarOwner::GetBannerView() const {
  return control_.triadManager ? control_.triadManager->GetView() : nullptr;
}

bool ControlBannerBarOwner::IsDocumentOpen() const { return control_.documentOpen; }

}  // namespace OXU
