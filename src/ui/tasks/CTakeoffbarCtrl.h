// The takeoff tools bar: the measure column for quantity takeoff, whose measurements belong to
// the takeoff categories of the markup being edited. It stands in the left column while a markup
// is open for editing and the host's choice of left bar names it. When the current takeoff tool
// may not be used, the bar switches to the tool of the current category's kind.
#pragma once

#include "ui/tasks/CMeasurebarCtrl.h"

namespace OXU {

class CTakeoffbarCtrl : public CMeasurebarCtrl {
 public:
  static constexpr int kTemplate = 3002;
  static constexpr int32_t kOxid = 2100;
  static constexpr int32_t kContainerId = 20;
  static constexpr int kToolBarType = 3;
  static constexpr int32_t kSelect = 3003, kLine = 3004, kPolyline = 3005, kPolygon = 3006, kRectangle = 3007,
                           kCircle = 3008, kCount = 3009;
  // The tool chosen when no editable category is current.
  static constexpr int kPanTool = 2;

  CTakeoffbarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner);

  DLString GetWindowName() const override { return u"TakeoffToolsBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }

  bool IsChosen() const override;
  void UpdateToolButtons() override;
};

}  // namespace OXU
