// What the compare bar reaches of the control: the compare members of its automation interface,
// the alignment tool, the nudges, the text compare report and the compare options.
#pragma once

#include "ui/tasks/ICompareBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlCompareBarOwner final : public ICompareBarOwner {
 public:
  explicit ControlCompareBarOwner(COrlixXView& control) : control_(control) {}
  bool IsCompareShown() override;
  int GetCompareMode() override;
  void SetCompareMode(int mode) override;
  int GetMixtureLevel() override;
  void SetMixtureLevel(int level) override;
  void StartAlignment() override;
  void ClearAlignment() override;
  void Nudge(int command) override;
  void ExportTextCompareReport() override;
  void DisplayHelpTopic(int topic) override;
  CCompareOptions* GetCompareOptions() override;
  void ApplyCompareOptions() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
