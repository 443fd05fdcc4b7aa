// What the navigation bar reaches of the control: the host's own members for pages, fitting,
// rotating and layers, and the current controller for the live zoom.
#pragma once

#include "geometry/DLColor.h"
#include "ui/shell/INavigationBarOwner.h"

namespace OXU {

class COrlixXView;
class ZODController;

class ControlNavigationBarOwner final : public INavigationBarOwner {
 public:
  explicit ControlNavigationBarOwner(COrlixXView& control) : control_(control) {}
  int GetPageCount() const override;
  DLString GetPageLabel(int index) const override;
  int GetCurrentPageNumber() const override;
  int GetTotalPages() const override;
  void SetCurrentPageNumber(int number) override;
  void NextPage() override;
  void PreviousPage() override;
  void FitAll() override;
  void FitWidth() override;
  void RotateCounterclockwise() override;
  void ShowLayers() override;
  void SetMouseTool(int tool) override;
  int GetNumberOfLayers() const override;
  bool IsComparingBothDocuments() const override;
  void ZoomBy(float factor) override;
  void EndLiveZoom() override;
  double GetScaleToDevice() const override;
  int GetBackgroundColor() const override;
  void SetBackgroundColor(int mode) override;
  bool IsMonochrome() const override;
  void SetMonochrome(bool on) override;
  int GetRasterBackgroundMode() const override;
  void SetRasterBackgroundMode(int mode) override;
  COLORREF GetRasterBackgroundColor() const override;
  void SetRasterBackgroundColor(COLORREF colour) override;

 private:
  ZODController* Controller() const;
  // The current view's raster background set to these values and the document drawn again.
  void ApplyRasterBackground(bool override, DLColor colour);

  COrlixXView& control_;
};

}  // namespace OXU
