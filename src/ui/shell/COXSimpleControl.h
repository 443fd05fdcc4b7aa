// A native dialog item taken over only for its customisation id, focus and Enter key: the native
// control keeps drawing and handling everything else, and gets its window back at the end.
#pragma once

#include "ui/shell/COXControl.h"

namespace OXU {

class COXSimpleControl : public COXControl {
 public:
  using COXControl::COXControl;
  ~COXSimpleControl() override { Unsubclass(); }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};

}  // namespace OXU
