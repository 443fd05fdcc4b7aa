// The measure tools bar: the column at the control's left edge from which the user picks a
// measuring tool (line, polyline, polygon, rectangle, circle, count). It stands in the left column
// while a document is open and the host's choice of left bar names it. The takeoff tools bar is
// the same column with the takeoff tools.
#pragma once

#include <cstdint>
#include <span>

#include "ui/shell/CLeftColumnBar.h"
#include "ui/tasks/IMeasureBarsOwner.h"

namespace OXU {

// A button of a measure column: its dialog item and customisation id, the mouse tool it selects
// with that tool's command, its tooltip string and its pictures for light and dark bars.
struct MeasureToolButton {
  int32_t item;
  int32_t oxid;
  int tool;
  int32_t command;
  int32_t tooltip;
  int32_t lightPicture;
  int32_t darkPicture;
};

class CMeasurebarCtrl : public CLeftColumnBar {
 public:
  static constexpr int kTemplate = 2810;
  static constexpr int32_t kOxid = 1800;
  static constexpr int32_t kContainerId = 19;
  static constexpr int32_t kRegion = 10;
  static constexpr int kToolBarType = 2;
  // Dialog items, top to bottom.
  static constexpr int32_t kLine = 2811, kPolyline = 2812, kPolygon = 2813, kRectangle = 2814, kCircle = 2815,
                           kCount = 2816;

  CMeasurebarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner);
  ~CMeasurebarCtrl() override;

  DLString GetWindowName() const override { return u"MeasureToolsBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  void OnControlClicked(int32_t controlId) override;
  // Hides the bar unless chosen, then checks the current tool's button and lays the column out.
  void Refresh() override;
  // A document is open and the host chose the measure bar.
  bool IsChosen() const override;

 protected:
  CMeasurebarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner, int templateId,
                  std::span<const MeasureToolButton> buttons);
  void CreateControls() override;

  IMeasureBarsOwner* owner_;

 private:
  std::span<const MeasureToolButton> buttons_;
};

}  // namespace OXU
