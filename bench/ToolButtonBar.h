// A bar of tool-bar buttons for the benchmarks that draw the widgets: a 2400 by 30 window with
// `count` buttons, each with the page picture and a label "Tool N", styled further by the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/win/Win.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXTBButton.h"

namespace bench {

class ToolButtonBar : public OXU::COX2DControlContainer {
 public:
  static constexpr int kWidth = 2400;

  ToolButtonBar(int count, const std::function<void(OXU::COXTBButton&, int)>& style)
      : COX2DControlContainer(nullptr, nullptr),
        window_(CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, 30, nullptr, nullptr, nullptr,
                                nullptr)) {
    constexpr int32_t kPageLight = 3950, kPageDark = 3951;
    for (int i = 0; i < count; ++i) {
      HWND item = CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window_, nullptr, nullptr,
                                  nullptr);
      auto button = std::make_unique<OXU::COXTBButton>(this, item, 100 + i, 100 + i);
      button->SetImages(kPageLight, kPageDark, u"png");
      const std::string label = "Tool " + std::to_string(i);
      button->SetLabel(std::u16string(label.begin(), label.end()).c_str());
      style(*button, i);
      AdoptControl(std::move(button));
    }
  }
  ~ToolButtonBar() override {
    DestroyControls();
    DestroyWindow(window_);
  }
  HWND GetHwnd() const override { return window_; }

  // A digest of the back buffer's middle row, every seventh pixel.
  size_t Digest() const {
    size_t digest = 0;
    for (int x = 0; x < kWidth; x += 7) digest = digest * 31 + GetPixel(GetBackBufferDC(), x, 15);
    return digest;
  }

 private:
  HWND window_;
};

}  // namespace bench
