// What the information bar and the about panel reach of the control: the document's title,
// help, the about panel itself, the product's texts and the maker's pages.
#pragma once

#include "ui/shell/IInfoBarOwner.h"
#include "ui/shell/ISplashOwner.h"

namespace OXU {

class COrlixXView;

class ControlInfoAndSplashOwner final : public IInfoBarOwner, public ISplashOwner {
 public:
  explicit ControlInfoAndSplashOwner(COrlixXView& control) : control_(control) {}
  bool IsDocumentLoaded() const override;
  DLString GetDocumentTitle() const override;
  void DisplayHelpTopic(int topic) override;
  bool IsSplashShowing() const override;
  void ShowSplash() override;
  void HideSplash() override;
  DLString BuildProductInfoQuery(int page) override;
  void LaunchHyperlink(const DLString& address) override;
  DLString GetModuleFolder() const override;
  DLString GetBuildNumberText() const override;
  DLString GetProductTitle() const override;
  DLString GetIntegrationDescription() override;
  DLString GetIntegrationVersionInfo() override;

 private:
  COrlixXView& control_;
};

}  // namespace OXU
