// What the markup properties bar reaches of the control: the markup manager and controller,
// the tool, the host's parameters and the members its choices go through.
#pragma once

#include "ui/markup/IMrkPropsBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlMarkupPropsOwner final : public IMrkPropsBarOwner {
 public:
  explicit ControlMarkupPropsOwner(COrlixXView& control) : control_(control) {}
  ZODMarkupManager* GetMarkupManager() override;
  IRedlineableController* GetMarkupController() override;
  int GetMarkupTool() override;
  DLString GetParameterText(const DLString& name) override;
  bool GetParameterFlag(const DLString& name) override;
  void SetControlParameter(const DLString& name, const DLString& value) override;
  void SetSignatureTypeSetting(const DLString& text) override;
  CRedactionOptions* GetRedactionOptions() override;
  bool IsEditingMarkupText() override;
  void FocusDocumentWindow() override;
  bool IsUIStateEnabled(int state) override;
  void PutRasterMarkupFile(const DLString& path) override;
  void PutStampEntityFile(const DLString& path) override;
  bool ReplaceSelectedTextWithVariableText(const DLString& variableText) override;
  IMarkupDialogOwner* GetDialogOwner() override;
  void OnMarkupPropertiesApplied() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
