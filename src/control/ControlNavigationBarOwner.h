// What the navigation bar reaches of the control: the host's own members for pages, fitting,
// rotating and layers, and the current controller for the live zoom.
#pragma once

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

 private:
  ZODController* Controller() const;

  COrlixXView& control_;
};

}  // namespace OXU
