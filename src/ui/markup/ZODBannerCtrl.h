// The screen banner bar: a thin strip under the document area that shows the screen banner of
// the open document, its tokens resolved, as one centred line. The control shows the bar; a
// refresh hides it again while there is no banner text or no document.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "ui/markup/IBannerBarOwner.h"
#include "ui/shell/COX2DControlContainer.h"

namespace OXU {

class ZODBannerCtrl : public COX2DControlContainer {
 public:
  static constexpr int kTemplate = 190;
  static constexpr int kText = 373;
  // Pixels the bar takes from the document area while it is visible.
  static constexpr int kThickness = 25;
  static constexpr int32_t kExtensionContainer = 8;
  static constexpr int32_t kBannerRegion = 5;

  // Makes the bar's window at once, hidden; without one the error stays the thread's last error.
  ZODBannerCtrl(HWND parent, IContainerOwner* containerOwner, IBannerBarOwner* owner);
  ~ZODBannerCtrl() override;

  HWND GetHwnd() const override { return window_; }
  int32_t GetCtrlId() const override { return 0; }
  int32_t GetThickness() const override { return kThickness; }
  int32_t GetContainerId() const override { return kExtensionContainer; }
  int32_t GetRegionType() const override { return kBannerRegion; }
  // Takes the view's resolved screen banner, hides the bar when there is nothing to show, and
  // repaints it.
  void Refresh() override;
  // A new text that is not empty goes into the bar's line; an empty one leaves the line as it
  // was, since the bar is hidden then.
  void SetBannerText(const DLString& text);
  const DLString& GetBannerText() const { return text_; }

 private:
  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The line takes the whole bar.
  void FitText();

  IBannerBarOwner* owner_;
  HWND window_ = nullptr;
  DLString text_;
};

}  // namespace OXU
