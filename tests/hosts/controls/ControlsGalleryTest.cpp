// Every control of the gallery draws inside its own rectangle, and nothing draws outside them.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/controls/ControlsGallery.h"
#include "platform/win/testing/Driver.h"

namespace oxu::hosts {
namespace {

TEST(ControlsGallery, EachControlsInkStaysInsideItsRectangle) {
  win::testing::Driver driver;
  // Driver failures are added to the test's result without ending it.
  driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  HWND gallery = ShowControlsGallery();
  ASSERT_NE(gallery, nullptr);
  // The controls must have painted before any pixel is read.
  driver.PumpUntilIdle();
  RECT client;
  GetClientRect(gallery, &client);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  std::vector<std::pair<HWND, RECT>> controls;
  // This walks the direct children only; a window nested in a control counts as part of that
  // control's rectangle.
  for (HWND child = GetWindow(gallery, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    GetWindowRect(child, &r);
    // GetWindowRect answers in screen coordinates. The rectangle is converted as two points to the
    // client coordinates that the pixel loop uses.
    MapWindowPoints(nullptr, gallery, reinterpret_cast<POINT*>(&r), 2);
    controls.emplace_back(child, r);
  }
  ASSERT_GE(controls.size(), 20u);
  std::vector<int> inkInside(controls.size(), 0);
  int strayInk = 0;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      const bool ink = driver.Pixel(gallery, POINT{x, y}) != background;
      bool inside = false;
      for (size_t i = 0; i < controls.size(); ++i) {
        // There is no break, so a pixel where rectangles overlap counts for each of them. PtInRect
        // leaves out the right and bottom edges.
        if (PtInRect(&controls[i].second, POINT{x, y})) {
          inside = true;
          inkInside[i] += ink;
        }
      }
      strayInk += ink && !inside;
    }
  }
  EXPECT_EQ(strayInk, 0);
  for (size_t i = 0; i < controls.size(); ++i) {
    char16_t name[32] = {};
    GetClassNameW(controls[i].first, name, 32);
    // A control that drew nothing would pass the stray check, so each one needs some ink of its
    // own.
    EXPECT_GT(inkInside[i], 0) << "control " << GetWindowLongPtrW(controls[i].first, GWLP_ID) << " of class "
                               << std::string(name, name + 32).c_str();
  }
  DestroyWindow(gallery);
}

}  // namespace
}  // namespace oxu::hosts
