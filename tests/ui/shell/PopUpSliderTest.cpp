// The pop-up slider: where it opens, what it reports while the thumb moves, and what ends it.
#include <gtest/gtest.h>

#include <vector>

#include "ContainerFixture.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CPopSlider.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Driver;
using oxu::win::testing::Match;

class SliderOwner : public TestBar {
 public:
  void SetStatusValue(int32_t position, int32_t range) override {
    positions.push_back(position);
    ranges.push_back(range);
  }
  std::vector<int32_t> positions;
  std::vector<int32_t> ranges;
};

class PopUpSlider : public ::testing::Test {
 protected:
  PopUpSlider() {
    driver.OnFailure([this](const std::string& message) { failures.push_back(message); });
  }
  HWND Trackbar(HWND popUp) const { return GetDlgItem(popUp, CPopSlider::kTrackbar); }
  POINT ThumbCentre(HWND trackbar) const {
    RECT thumb{};
    SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    return {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
  }

  // Before the driver, which reports an answer left over into it when it ends.
  std::vector<std::string> failures;
  Driver driver;
  SliderOwner owner;
};

TEST_F(PopUpSlider, OpensAboveOrBelowTheButtonWithItsRangeAndPosition) {
  for (bool above : {true, false}) {
    CPopSlider slider(&owner, 300, 500);
    slider.above = above;
    slider.range = 150;
    slider.position = 73;
    RECT place{};
    LRESULT max = 0, pos = 0;
    driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::Run([&](HWND popUp) {
                                                           GetWindowRect(popUp, &place);
                                                           max = SendMessageW(Trackbar(popUp), TBM_GETRANGEMAX, 0, 0);
                                                           pos = SendMessageW(Trackbar(popUp), TBM_GETPOS, 0, 0);
                                                         }),
                                                         Action::Key(VK_RETURN)});
    EXPECT_EQ(slider.DoModal(owner.GetHwnd()), IDOK) << "Enter ends it";
    const RECT expected = above ? RECT{300, 360, 332, 500} : RECT{300, 500, 332, 640};
    EXPECT_EQ(place.left, expected.left);
    EXPECT_EQ(place.top, expected.top) << "above: " << above;
    EXPECT_EQ(place.right, expected.right);
    EXPECT_EQ(place.bottom, expected.bottom);
    EXPECT_EQ(max, 150);
    EXPECT_EQ(pos, 73);
  }
  EXPECT_TRUE(owner.positions.empty()) << "opening reports nothing";
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// The drag reports every step to the owner; letting go ends the pop-up before any further
// answer can reach it.
TEST_F(PopUpSlider, ReportsEachStepOfADragAndClosesOnRelease) {
  CPopSlider slider(&owner, 300, 500);
  slider.range = 150;
  slider.position = 10;
  driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::Run([&](HWND popUp) {
                                                         const POINT from = ThumbCentre(Trackbar(popUp));
                                                         driver.Drag(Trackbar(popUp), from, {from.x, from.y + 60},
                                                                     oxu::win::input::Button::Left, 0, 6);
                                                       })});
  driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::End(IDCANCEL)});
  EXPECT_EQ(slider.DoModal(owner.GetHwnd()), IDOK);
  EXPECT_EQ(driver.PendingAnswers(), 1u) << "the release closed it at once";
  ASSERT_GE(owner.positions.size(), 6u);
  for (size_t i = 1; i < 6; ++i) EXPECT_GT(owner.positions[i], owner.positions[i - 1]) << "step " << i;
  EXPECT_GT(owner.positions.back(), 10);
  EXPECT_EQ(owner.positions.back(), slider.position);
  for (int32_t range : owner.ranges) EXPECT_EQ(range, 150);
}

// A button press that reaches the pop-up inside its client rectangle, edges included, keeps it
// open; one outside ends it, as does a real click elsewhere on the screen.
TEST(PopUpSliderClicks, OnTheClientEdgeKeepItOpenAndOutsideCloseIt) {
  struct Case {
    const char* what;
    int dx, dy;  // from the client rectangle's right and bottom edges
    bool real;
    bool staysOpen;
  } cases[] = {
      {"on the right and bottom edges", 0, 0, false, true},
      {"one right of the edge", 1, 0, false, false},
      {"one below the edge", 0, 1, false, false},
      {"a real click far away", 400, 0, true, false},
  };
  SliderOwner owner;
  for (const Case& c : cases) {
    // Declared before the driver: its end reports an answer left over into it.
    std::vector<std::string> failures;
    Driver driver;
    driver.OnFailure([&](const std::string& message) { failures.push_back(message); });
    CPopSlider slider(&owner, 300, 500);
    slider.range = 150;
    driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::Run([&](HWND popUp) {
                                                           RECT client{};
                                                           GetClientRect(popUp, &client);
                                                           POINT at{client.right + c.dx, client.bottom + c.dy};
                                                           if (c.real) {
                                                             ClientToScreen(popUp, &at);
                                                             driver.ClickAt(at);
                                                           } else {
                                                             SendMessageW(popUp, WM_LBUTTONDOWN, MK_LBUTTON,
                                                                          MAKELPARAM(at.x, at.y));
                                                           }
                                                         })});
    driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::End(IDCANCEL)});
    const intptr_t result = slider.DoModal(owner.GetHwnd());
    EXPECT_EQ(result, c.staysOpen ? IDCANCEL : IDOK) << c.what;
    EXPECT_EQ(driver.PendingAnswers(), c.staysOpen ? 0u : 1u) << c.what;
    EXPECT_TRUE(failures.empty()) << failures.front();
  }
}

TEST_F(PopUpSlider, WithoutAnOwnerTheThumbOnlyMoves) {
  CPopSlider slider(nullptr, 300, 500);
  driver.Answer(Match::Dialog(CPopSlider::kTemplate), {Action::Key(VK_DOWN), Action::Key(VK_DOWN),
                                                       Action::Key(VK_RETURN)});
  EXPECT_EQ(slider.DoModal(owner.GetHwnd()), IDOK);
  EXPECT_EQ(slider.position, 2);
}

}  // namespace
}  // namespace OXU::test
