// The edit box of the find bar's search text: Enter and a released F3 search, and any other
// typed character makes the next search start afresh.
#pragma once

#include "ui/shell/COXControl.h"

namespace OXU {

class CFindbarCtrl;

class CFindEdit : public COXControl {
 public:
  CFindEdit(CFindbarCtrl& bar, HWND edit);
  ~CFindEdit() override { Unsubclass(); }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  CFindbarCtrl& bar_;
};

}  // namespace OXU
