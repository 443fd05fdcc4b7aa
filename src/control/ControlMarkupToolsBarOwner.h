// What the markup tools bar reaches of the control: the markup files open, the parameters, the
// open document's markup controller and the mouse tool with the pictures and stamps it places.
#pragma once

#include "ui/markup/IMarkupToolsBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlMarkupToolsBarOwner final : public IMarkupToolsBarOwner {
 public:
  explicit ControlMarkupToolsBarOwner(COrlixXView& control) : control_(control) {}
  bool IsMarkupEditLoaded() const override;
  bool IsStampTemplateLoaded() const override;
  int GetMarkupToolBarType() const override;
  void SetParameter(const DLString& name, const DLString& value) override;
  bool IsCommandAvailable(int32_t command) const override;
  bool HasMarkupController() const override;
  void SetMarkupEditingPermitted(bool permitted) override;
  bool GetAdHocSignatureCreation() const override;
  bool IsRasterDocument() const override;
  void SetMouseTool(int tool) override;
  bool PrepareImageTool() override;
  bool PrepareStampTool() override;
  void RedrawDocumentWindow() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
