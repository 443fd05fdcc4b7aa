// The focused review as a host runs it: the band's size, and a window shrunk to nothing while
// the review runs.
#include <gtest/gtest.h>

#include <vector>

#include "control/CFocusViewDlg.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

class FocusReviewTest : public ViewerControlTest {
 protected:
  void Open() {
    Activate();
    PutFilename(DemoPackage());
    ASSERT_TRUE(control->IsDocumentLoaded());
    ASSERT_NE(control->focusDialog, nullptr);
  }
};

TEST_F(FocusReviewTest, TheBandSizeIsKeptWithinItsRangeAndFromOneReviewToTheNext) {
  Open();
  CFocusViewDlg& review = *control->focusDialog;
  EXPECT_EQ(review.GetFocusSize(), 123);
  const struct {
    int64_t asked;
    int32_t kept;
  } cases[] = {{100, 100}, {300, 200}, {0, 50}, {99999999999LL, 200}, {-5, 50}};
  for (const auto& c : cases) {
    review.SetFocusSize(c.asked);
    EXPECT_EQ(review.GetFocusSize(), c.kept) << c.asked;
  }
}

// Each review starts with the band the host's option 1 gives, kept within its range, and leaves
// the size it ended with in the option.
TEST_F(FocusReviewTest, EachReviewTakesItsBandFromTheHostsOption) {
  Open();
  CFocusViewDlg& review = *control->focusDialog;
  const struct {
    const char16_t* option;
    int32_t band;
  } cases[] = {{u"0x64", 100}, {u"300", 200}, {u"", 50}};
  for (const auto& c : cases) {
    ASSERT_EQ(viewer->SetFocusedReviewOption(1, com::Bstr(c.option).Get()), S_OK);
    driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::End(IDCANCEL)});
    EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
    EXPECT_EQ(review.GetFocusSize(), c.band) << std::u16string_view(c.option).size();
    BSTR kept = nullptr;
    ASSERT_EQ(viewer->GetFocusedReviewOption(1, &kept), S_OK);
    EXPECT_EQ(com::BstrView(kept), DLString(c.band).GetData());
    SysFreeString(kept);
  }
}

// Shrunk to one pixel and grown back, the window keeps drawing the band inside its area, and
// the control's own view comes back afterwards.
TEST_F(FocusReviewTest, AWindowShrunkToOnePixelAndBackKeepsRunning) {
  Open();
  ZODTriadManager* triad = control->GetTriadManager();
  auto* ownView = triad->GetView();
  RECT place{};
  driver.Answer(Match::Caption(u"Verify Entire Document"),
                {Action::Run([&](HWND review) {
                   GetWindowRect(review, &place);
                   MoveWindow(review, place.left, place.top, 1, 1, TRUE);
                   driver.PaintPending();
                   MoveWindow(review, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
                   driver.PaintPending();
                 }),
                 Action::Key(VK_NEXT), Action::End(IDCANCEL)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_GT(place.bottom - place.top, 1);
  EXPECT_EQ(triad->GetView(), ownView);
}

// Without a document, and while a review runs, asking for one opens no window: the driver has
// no answer for a second one, and its watchdog would fail the test.
TEST_F(FocusReviewTest, OpensNoWindowWithoutADocumentOrWhileOneRuns) {
  Activate();
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  ZODTriadManager* triad = control->GetTriadManager();
  auto* ownView = triad->GetView();
  bool stillFocused = false;
  driver.Answer(Match::Caption(u"Verify Entire Document"), {Action::Run([&](HWND) {
                                                              EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
                                                              stillFocused = control->focusMode;
                                                            }),
                                                            Action::End(IDCANCEL)});
  EXPECT_EQ(viewer->ShowFocusedReview(), S_OK);
  EXPECT_TRUE(stillFocused) << "the second request left the running review alone";
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(triad->GetView(), ownView);
}

}  // namespace
}  // namespace OXU::testing
