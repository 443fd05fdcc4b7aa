// The checkview and signature tools: boxes that keep the view they were drawn in.
//
// The checkview tool: a box dragged on the screen, aligned with the screen even on a page shown
// turned, that keeps the view it was drawn in and opens in the checkview panel. The controller
// presents it from the press on. A drag of 5 device units or less each way makes none.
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

// The signature tool: the signature box is the dragged rectangle (more than 1 device unit each
// way), and keeps the view it was placed in. While the host asks for it (the controller's
// signature prompt), the host fills a signature at its press and it is selected.
class CRedline_SignatureProptTool : public CRedlineCreate_RectTool {
 public:
  using CRedlineCreate_RectTool::CRedlineCreate_RectTool;

 protected:
  void InitGeometry(CRedlineElement& element) override;
  void AfterCreate(CRedlineElement& element) override;
};

}  // namespace OXU
