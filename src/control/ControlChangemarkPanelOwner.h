// What the changemark panel and its reply dialog reach of the control: the dialogs' needs as the
// control's other markup dialogs have them, the open document with its changemark list, markups
// and controller, the edit markup, the host's parameters and date format, the document
// window's area and the right to copy the document.
#pragma once

#include "ui/markup/IChangemarkPanelOwner.h"

namespace OXU {

class COrlixXView;

class ControlChangemarkPanelOwner final : public IChangemarkPanelOwner {
 public:
  explicit ControlChangemarkPanelOwner(COrlixXView& control) : control_(control) {}
  HWND GetOwnerWindow() const override;
  CUICustomizationManager* GetCustomizationManager() const override;
  int32_t GetCurrentMouseTool() const override;
  bool IsReady() const override;
  void SetFocusWindow(HWND window) override;
  bool HasParameters() const override;
  bool AllowsStatusDialog() const override;
  bool AllowsStatusCancel() const override;
  void SetOperationContainer(COX2DControlContainer* container, bool cancellable) override;
  void DisplayHelpTopic(int topic) override;
  bool IsRecordingSessionScript() const override;
  DLString GetSelectedText() const override;
  const ChangemarkManager* GetChangemarkTypes() const override;
  bool RequestChangemarkText(DLString& text) override;

  CRedlineableDisplayListApp* GetChangemarkApp() override;
  IRedlineableController* GetChangemarkController() override;
  ZODDocument* GetChangemarkDocument() override;
  ZODRedlineElementManager* GetChangemarkMarkups() override;
  bool IsMarkupEditLoaded() override;
  void StartNewMarkup() override;
  void SetControlParameter(const DLString& name, const DLString& value) override;
  DLString GetDateFormat() override;
  RECT GetDocumentArea() override;
  bool MayCopyDocument() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
