// The viewer control as its integration bridge sees it. The transfers mark the edit markup
// changed and read the review markups' names through the control; the markup members they would
// close, create or save with are not reached from here: those do nothing.
#pragma once

#include "control/services/IIntegrationOwner.h"

namespace OXU {

class COrlixXView;

class ViewerIntegrationOwner final : public IIntegrationOwner {
 public:
  explicit ViewerIntegrationOwner(COrlixXView& control) : control_(control) {}

  HWND GetControlWindow() override;
  HINSTANCE GetResourceModule() override;
  CControlParameters* GetParameters() override;
  CDLOXErrorManager* GetErrorManager() override;
  CIntegration* GetFileIOEvents() override;
  bool CallerUntrusted() override;
  void PutSuppressInfoMessages(bool suppress) override;
  int GetCurrentPageNumber() override;
  void PutCurrentPageNumber(int page) override;
  void NotifyListener(int32_t event, const DLString& file) override;

  void CloseMarkupTakeoffTemplate(int32_t, int32_t&) override {}
  void CloseMarkupEdit(int32_t, int32_t&) override {}
  void CloseMarkupStampTemplate(int32_t, int32_t&) override {}
  void NewMarkup() override {}
  void SaveMarkupAs(int32_t) override {}
  void MarkEditMarkupModified() override;
  void ForgetEditMarkupSaveName() override {}
  int GetOpenMarkupCount() override { return 0; }
  DLString GetReviewMarkupFileName(int index) override;
  void CloseMarkupReview(int16_t) override {}
  void CloseAllMarkupReview() override {}

 private:
  COrlixXView& control_;
};

}  // namespace OXU
