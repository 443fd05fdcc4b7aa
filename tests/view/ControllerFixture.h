// A triad of document, main view and controller, run headless: pointer input is scripted by
// calling the controller as the drawing window does, with the modifier keys handed over with
// the events.
#pragma once

#include "platform/win/WinConstants.h"
#include "view/ViewFixture.h"
#include "view/ZODController.h"

namespace OXU::testing {

class ControllerTest : public ViewTest {
 protected:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 200;

  // Pages of 200 x 100 units (zoom-width pages 100 x 400), the view in a 400 x 200 viewport and
  // attached to the controller; no page shown yet.
  void OpenPages(int count, bool zoomWidth = false);
  // The view attached as a main view in the 400 x 200 viewport, the controller over it.
  void AttachController();
  // The same with the first page shown.
  void ShowFirstPage();
  void MarkZoomWidth(int page);
  ZODViewState& State() { return view.GetViewState(); }
  // The transform follows a change of centre or zoom, as the next drawing would make it.
  void Rebuild();
  // Where a page point lands on the device.
  DLPoint OnDevice(float x, float y) { return State().GetPageToDevice().TransformPoint(DLPoint(x, y)); }
  void Press(int x, int y) { controller.OnLButtonDown(x, y); }
  void Release(int x, int y) { controller.OnLButtonUp(x, y); }
  void Move(int x, int y) { controller.OnMouseMove(x, y); }

  ZODController controller;
};

}  // namespace OXU::testing
