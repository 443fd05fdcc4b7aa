// The edit box of the find bar's search text: Enter and a released F3 search, and any other
// typed character makes the next search start afresh.
#pragma once

#include "ui/shell/COXSimpleControl.h"

namespace OXU {

class CFindbarCtrl;

class CFindEdit : public COXSimpleControl {
 public:
  CFindEdit(CFindbarCtrl& bar, HWND edit);

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  CFindbarCtrl& bar_;
};

}  // namespace OXU
