// The redaction tools bar: the column at the left of the control from which the user redacts.
// Its upper four buttons select the redaction mouse tools, its lower five open the redaction
// dialogs, each after choosing the Redact Area tool, so that the area tool is the one checked
// once a dialog is done. It stands in the left column only while a markup or stamp template is
// open for editing and the host's choice of left bar names it.
#pragma once

#include <cstdint>

#include "ui/shell/CLeftColumnBar.h"
#include "ui/tasks/IRedactionBarOwner.h"

namespace OXU {

class CRedactionbarCtrl : public CLeftColumnBar {
 public:
  static constexpr int kTemplate = 2790;
  static constexpr int32_t kOxid = 2000;
  static constexpr int32_t kContainerId = 18;
  static constexpr int32_t kRegion = 10;
  // The value of the left-bar parameter that names this bar.
  static constexpr int kToolBarType = 1;
  // Dialog items, top to bottom.
  static constexpr int32_t kSelectTool = 2791, kAreaTool = 2794, kTextTool = 3179, kAllowAreaTool = 2795,
                           kPrivacyInfo = 2796, kFindAndRedact = 2797, kFindAndRedactFromTo = 3164, kScripts = 2798,
                           kPages = 2799;
  // The tool chosen before every dialog.
  static constexpr int kAreaToolNumber = 33;

  CRedactionbarCtrl(HWND parent, IContainerOwner* containerOwner, IRedactionBarOwner* owner);
  ~CRedactionbarCtrl() override;

  DLString GetWindowName() const override { return u"RedactionToolsBar"; }
  int32_t GetCtrlId() const override { return kOxid; }
  int32_t GetContainerId() const override { return kContainerId; }
  int32_t GetRegionType() const override { return kRegion; }

  void OnControlClicked(int32_t controlId) override;
  void OnControlKey(int32_t controlId, UINT key) override;
  void Refresh() override;
  // The host's choice of left bar names this one and a markup or stamp template is open for
  // editing.
  bool IsChosen() const override;

 protected:
  void CreateControls() override;

 private:
  void AddButton(const struct RedactionButton& spec);

  IRedactionBarOwner* owner_;
};

}  // namespace OXU
