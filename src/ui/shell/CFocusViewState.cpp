#include "ui/shell/CFocusViewState.h"

#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {

void CFocusViewState::Capture(ZODView& view) {
  view.FinishAnimation();
  viewport_ = view.GetViewState();
  page_ = view.GetCurrentPage();
  valid_ = true;
}

void CFocusViewState::Restore(ZODController& controller, ZODView& view) const {
  if (!valid_) return;
  controller.GotoPage(page_);
  view.FinishAnimation();
  view.GetViewState() = viewport_;
}

}  // namespace OXU
