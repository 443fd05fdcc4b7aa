// The peek-through tool: the rectangle dragged over the page becomes a window cut into every
// blockout of the current author that it meets, so that the text under the window stays
// readable once the blockouts are burnt. All the blockouts get the window in one undo step.
#pragma once

#include "view/ZODRedlineTools.h"

namespace OXU {

class CRedline_PeekThroughTool : public ZODRedlineTool {
 public:
  // A rectangle must exceed this many device units in x or in y.
  static constexpr float kLeastWindow = 10.0f;

  using ZODRedlineTool::ZODRedlineTool;

  void Attach(ZODViewState* state) override;
  void Detach() override;
  // The outline of the rectangle being dragged.
  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  int GetCursorId() const override { return ZODMouseWheelZoomTool::GetCursorId(); }
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnLButtonDblClk() override {}
  bool IsDraggingWindow() const { return dragging_; }

 private:
  // The window in page coordinates, corner by corner.
  void CutWindow();

  bool dragging_ = false;
};

}  // namespace OXU
