// What the view's scroll bars reach of the control.
#pragma once

#include "ui/shell/IScrollBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlScrollBarOwner final : public IScrollBarOwner {
 public:
  explicit ControlScrollBarOwner(COrlixXView& control) : control_(control) {}
  ZODController* GetActiveController() const override;
  bool IsDocumentOpen() const override;
  bool IsSealedContainer() const override;
  void ShowDocumentRights() override;
  void FocusDocumentWindow() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
