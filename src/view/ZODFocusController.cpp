/*
 * Moves pointer y from window rows to band rows, then hands the event to the base controller; x
 * passes unchanged.
 */
#include "view/ZODFocusController.h"

#include "view/ZODFocusView.h"

namespace OXU {

// With the band's top last drawn at row 120 the offset is -120, so y 150 becomes 30; rows above
// the band become negative.
int ZODFocusController::Shifted(int y) const { return focusView_ != nullptr ? y + focusView_->GetBandOffset() : y; }

void ZODFocusController::OnMouseMove(int x, int y) { ZODRedlineableController::OnMouseMove(x, Shifted(y)); }
void ZODFocusController::OnLButtonDown(int x, int y) { ZODRedlineableController::OnLButtonDown(x, Shifted(y)); }
void ZODFocusController::OnLButtonUp(int x, int y) { ZODRedlineableController::OnLButtonUp(x, Shifted(y)); }
void ZODFocusController::OnRButtonDown(int x, int y) { ZODRedlineableController::OnRButtonDown(x, Shifted(y)); }
void ZODFocusController::OnRButtonUp(int x, int y) { ZODRedlineableController::OnRButtonUp(x, Shifted(y)); }
void ZODFocusController::OnLButtonDblClk(int x, int y) { ZODRedlineableController::OnLButtonDblClk(x, Shifted(y)); }

}  // namespace OXU
