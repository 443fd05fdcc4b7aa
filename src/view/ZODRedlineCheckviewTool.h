// The checkview tool: a box dragged on the screen, aligned with the screen even on a page shown
// turned, that keeps the view it was drawn in and opens in the checkview panel. A drag of 5
// device units or less each way makes none.
#pragma once

#include "view/ZODRedlineCreateTools.h"

namespace OXU {

class CRedline_CheckviewTool : public CRedlineCreate_DragTool {
 public:
  static constexpr float kLeastDrag = 5.0f;

  using CRedlineCreate_DragTool::CRedlineCreate_DragTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void UpdateGeometry(CRedlineElement& element) override;
  bool CompleteGeometry(CRedlineElement& element) override;
  void AfterCreate(CRedlineElement& element) override;
};

}  // namespace OXU
