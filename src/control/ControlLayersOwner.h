// What the layers dialog reaches of the control: the current controller, the redraw after a
// change and help.
#pragma once

#include "ui/shell/ILayersOwner.h"

namespace OXU {

class COrlixXView;

class ControlLayersOwner final : public ILayersOwner {
 public:
  explicit ControlLayersOwner(COrlixXView& control) : control_(control) {}
  ZODController* GetLayersController() const override;
  void OnLayerVisibilityChanged() override;
  void DisplayHelpTopic(int topic) override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
