// The drawn widgets' tests: the drawing library started for each test, a bar to hold them, and
// their pixels drawn over a known background.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ContainerFixture.h"
#include "raster/RasterImageDC.h"

namespace OXU::test {

// The pictures of the shell's resources the tests draw with.
constexpr int32_t kPageLight = 3950;
constexpr int32_t kPageDark = 3951;
constexpr int32_t kFindLight = 3952;
constexpr int32_t kFindDark = 3953;
constexpr int32_t kTabPages = 3954;
constexpr int32_t kHotSkin = 2559;
constexpr int32_t kWideLogo = 2861;
constexpr int32_t kDropPng = 2862;
constexpr int32_t kDropBitmap = 2863;
constexpr int32_t kDropIcon = 2864;
// The background the tests draw widgets over.
constexpr COLORREF kPaper = RGB(255, 255, 255);

class DrawnWidget : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A child window of the bar for a widget to take over.
  HWND Item(int32_t id, int width, int height, const char16_t* className = u"BUTTON", DWORD style = 0);
  template <class Widget, class... Args>
  Widget* Add(Args&&... args) {
    auto widget = std::make_unique<Widget>(std::forward<Args>(args)...);
    Widget* added = widget.get();
    bar->AdoptControl(std::move(widget));
    return added;
  }

  // The widget drawn over the paper into an image of its client size.
  std::unique_ptr<CColorRasterImageDC> Render(COXControl& widget);

  std::unique_ptr<TestBar> bar;

 private:
  ULONG_PTR token_ = 0;
};

// The colour of a pixel of the image.
COLORREF PixelOf(CColorRasterImageDC& image, int x, int y);
// A picture colour drawn at an opacity over a background, channel by channel.
bool IsBlend(COLORREF seen, COLORREF ink, COLORREF background, double opacity, int tolerance = 3);

}  // namespace OXU::test
