// What the screen banner bar reaches of the control.
#pragma once

#include "ui/markup/IBannerBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlBannerBarOwner final : public IBannerBarOwner {
 public:
  explicit ControlBannerBarOwner(COrlixXView& control) : control_(control) {}
  ZODView* GetBannerView() const override;
  bool IsDocumentOpen() const override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
