// The about panel: a dark panel shown in place of the document, with the product's logo in the
// middle, four links above it, a close button in the top-right corner and the product title,
// build and integration package lines in the bottom-right corner.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"
#include "ui/shell/ISplashOwner.h"

namespace OXU {

class COXTBButton;

class ZODSplashCtrl : public COXDialogBar {
 public:
  static constexpr int kTemplate = 175;
  static constexpr int32_t kClose = 350;
  static constexpr int32_t kLogo = 349;
  static constexpr int32_t kGettingStarted = 3265, kFeatureVote = 3266, kVisit = 3268, kInfo = 3269;
  static constexpr int32_t kBuildText = 351, kProductTitle = 1005, kPackageText = 1016;

  ZODSplashCtrl(HWND parent, IContainerOwner* containerOwner, ISplashOwner* owner);
  ~ZODSplashCtrl() override;

  // The panel covers the document area; it has no row of its own.
  DLString GetWindowName() const override { return u"SplashPanel"; }
  void OnControlClicked(int32_t controlId) override;
  void Refresh() override;
  void DestroyControls() override;

 protected:
  void CreateControls() override;
  void LayoutBar() override;
  bool HandleBarMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void UpdateProductTitle();
  void UpdatePackageText();
  // The width a text item needs: its text's extent in the panel's font plus 10; 0 when empty.
  int TextWidth(int32_t item) const;

  ISplashOwner* owner_;
  COXTBButton* links_[4] = {};
};

}  // namespace OXU
