// What the control's windowless user-interface parts read from it: the facts of the command
// states, the documents whose rights the rights object joins with the host's, and the
// viewport and pages that view snapshots take and put back.
#pragma once

#include "ui/customisation/options/ICommandStateSource.h"
#include "ui/shell/IDocumentRightsOwner.h"
#include "ui/shell/IViewStateOwner.h"

namespace OXU {

class COrlixXView;

class ControlCommandFacts final : public ICommandStateSource {
 public:
  explicit ControlCommandFacts(COrlixXView& control) : control_(control) {}
  bool GetFact(CommandFact fact) override;
  int GetCount(CommandCount count) override;
  int GetCompareViewMode() override;
  bool GetKey(const char16_t* name) override;
  DLString GetKeyText(const char16_t* name) override;
  bool IsToolStateEnabled(int state) override;
  bool IsViewToolSwitchOn(int command) override;

 private:
  COrlixXView& control_;
};

class ControlRightsOwner final : public IDocumentRightsOwner {
 public:
  explicit ControlRightsOwner(COrlixXView& control) : control_(control) {}
  bool HasTriadManager() override;
  bool IsRightGranted(uint32_t bit) override;
  bool HasActiveDocument() override;
  bool IsDisplayListFile() override;
  bool HasDocumentBanners() override;
  bool HasDocumentSecurityMarks() override;
  int64_t GetDocumentExpiryTime() override;
  DLString FormatDateTime(int64_t time) override;
  HINSTANCE GetResourceModule() override;

 private:
  COrlixXView& control_;
};

class ControlViewStateOwner final : public IViewStateOwner {
 public:
  explicit ControlViewStateOwner(COrlixXView& control) : control_(control) {}
  bool GetViewportState(int kind, ViewportValues& values) override;
  void SetViewportState(const ViewportValues& values, int kind) override;
  // Shows the viewport of the kind and repaints at once; false, changing nothing, for values
  // that show nothing.
  bool ShowViewport(const ViewportValues& values, int kind);
  int GetCurrentPageNumber() override;
  void SetCurrentPageNumber(int page) override;
  bool IsCompareViewAttached() override;
  int GetCompareCurrentPageNumber() override;
  int GetCompareViewMode() override;
  void SetCompareViewMode(int mode) override;
  void GoToComparePages(int page, int comparePage) override;
  uint64_t GetDocumentSerial() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
