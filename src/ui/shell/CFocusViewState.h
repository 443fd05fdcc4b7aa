// Where the focused review stood when its window last closed: the focus view's page and its
// viewport over the band. A review reopened for the same document starts there.
#pragma once

#include "render/ZODViewState.h"

namespace OXU {

class ZODController;
class ZODView;

class CFocusViewState {
 public:
  void Capture(ZODView& view);
  // The page through the controller, then the viewport; nothing while no snapshot was taken.
  void Restore(ZODController& controller, ZODView& view) const;
  bool IsValid() const { return valid_; }

 private:
  ZODViewState viewport_;
  int page_ = 0;
  bool valid_ = false;
};

}  // namespace OXU
