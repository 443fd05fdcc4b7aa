// What the redaction tools bar reaches of the control: the markup and stamp template loaded
// states, the host's choice of left bar, the mouse tool, and the redaction dialogs of the
// control and its drawing window.
#pragma once

#include "ui/tasks/IRedactionBarOwner.h"

namespace OXU {

class COrlixXView;

class ControlRedactionBarOwner final : public IRedactionBarOwner {
 public:
  explicit ControlRedactionBarOwner(COrlixXView& control) : control_(control) {}
  bool IsMarkupEditLoaded() const override;
  bool IsStampTemplateLoaded() const override;
  int GetToolBarType() const override;
  void SetMouseTool(int tool) override;
  void ShowRedactionDialog(RedactionDialog dialog) override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
