// The focused review's controller: the markup controller whose pointer input arrives in the
// focus window's pixels and is shifted by the band's top before the tools see it, so that the
// band's first row is row 0 of the page picture the focus view draws in the band. The middle
// button (which pans) is left as it comes.
#pragma once

#include "view/ZODRedlineableController.h"

namespace OXU {

class ZODFocusView;

class ZODFocusController : public ZODRedlineableController {
 public:
  void OnMouseMove(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnRButtonDown(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnLButtonDblClk(int x, int y) override;

  // The view whose band the input is shifted by; not owned.
  void SetFocusView(ZODFocusView* view) { focusView_ = view; }
  void ClearFocusView() { focusView_ = nullptr; }

 private:
  int Shifted(int y) const;

  ZODFocusView* focusView_ = nullptr;
};

}  // namespace OXU
