// The focused review: the shade, lines and glow around the band, the reading progress and its
// one log event, the hint and completion pictures, and the controller's pointer shift.
#include <gtest/gtest.h>

#include <string>

#include "foundation/LogManager.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "platform/kernel/clock.h"
#include "render/ZODViewState.h"
#include "support/CommandOutput.h"
#include "support/LoggedEvents.h"
#include "support/ScratchFolder.h"
#include "view/ViewFixture.h"
#include "view/ZODFocusController.h"
#include "view/ZODFocusView.h"
#include "view/ZODMouseTool.h"

namespace OXU::testing {
namespace {

constexpr RECT kWindow{0, 0, 400, 100};

class FocusViewTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    for (int page = 0; page < 3; ++page) AddPage(page, 200, 100);
    OpenMainView(focus);
    focus.AttachRedlineDocument(&layer);
    focus.GoToPage(0, false);
    focus.FinishAnimation();
    // The page across the band's width, as the review shows it.
    focus.GetViewState().SetFitFlags(false, true);
    CLogManagerAccessor log;
    log->Reset();
    log->SetEnabled(true);
  }
  void TearDown() override {
    {
      CLogManagerAccessor log;
      log->SetEnabled(false);
      log->Reset();
    }
    focus.OnRedlineDocumentClosed(&layer);
    focus.DetachDocument(&document);
    ViewTest::TearDown();
  }
  void DrawBand(int top, int bottom) {
    focus.DrawFocused(nullptr, kWindow, RECT{0, top, 400, bottom});
    ASSERT_EQ(focus.GetFocusRaster().GetHeight(), 100) << "the window was composed";
  }
  // The controller over the focus view at the first page, the band drawn over rows 40 to 60.
  void AttachOverBand(ZODFocusController& controller) {
    controller.SetOwner(&app);
    controller.AttachView(&focus);
    controller.AttachRedlineableView(&focus);
    controller.SetFocusView(&focus);
    controller.GotoPage(0);
    focus.FinishAnimation();
    DrawBand(40, 60);
    ASSERT_EQ(focus.GetBandOffset(), -40);
  }
  void Detach(ZODFocusController& controller) {
    controller.ClearFocusView();
    controller.DetachRedlineableView(&focus);
    controller.DetachView(&focus);
  }
  DLColor At(int x, int y) { return PixelAt(focus.GetFocusRaster(), x, y); }
  int LoggedEnds() { return testsupport::LoggedEvents(u"Focus_ViewedEntireDocument"); }
  // A PNG file of one colour, written by Python's zlib.
  std::string Picture(const std::string& name, int width, int height, const char* rgb) {
    const std::string path = folder.Native(name);
    testsupport::CommandOutput(
        "python3 -c \"import struct,zlib,sys\n"
        "w,h,rgb=" + std::to_string(width) + "," + std::to_string(height) + ",bytes.fromhex('" + rgb + "')\n"
        "def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d))\n"
        "raw=b''.join(b'\\\\x00'+rgb*w for _ in range(h))\n"
        "open(sys.argv[1],'wb').write(b'\\\\x89PNG\\\\r\\\\n\\\\x1a\\\\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,2,0,0,0))"
        "+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b''))\" '" + path + "'");
    return path;
  }
  static DLString Wide(const std::string& path) { return DLString(std::u16string(path.begin(), path.end()).c_str()); }

  testsupport::ScratchFolder folder;
  ZODRedlineMarkupHost layer{nullptr};
  ZODFocusView focus;
};

// A column of white paper: the shade, each edge line and the glow tint it as their weights say.
TEST_F(FocusViewTest, TheBandHasEdgeLinesAndAGlowThatFadesIntoTheShade) {
  DrawBand(40, 60);
  const int x = 20;
  EXPECT_EQ(At(x, 50), DLColor(255, 255, 255)) << "inside the band the page is as it is";
  EXPECT_EQ(At(x, 10), DLColor(152, 152, 152)) << "(4 x 127 + 255) / 5";
  EXPECT_EQ(At(x, 90), DLColor(152, 152, 152));
  EXPECT_EQ(At(x, 40), DLColor(127, 127, 127)) << "the band's edge row, weight 2";
  EXPECT_EQ(At(x, 59), DLColor(127, 127, 127));
  EXPECT_EQ(At(x, 39), DLColor(25, 25, 25)) << "the row outside, weight 10";
  EXPECT_EQ(At(x, 60), DLColor(25, 25, 25));
  // The first glow row is nearly yellow; the tenth is the shade.
  EXPECT_EQ(At(x, 38), DLColor(244, 244, 60));
  EXPECT_EQ(At(x, 61), DLColor(244, 244, 60));
  EXPECT_EQ(At(x, 29), DLColor(152, 152, 152));
}

TEST_F(FocusViewTest, ABandNearAnEdgeIsShadedWithoutLinesOrGlow) {
  for (const RECT& band : {RECT{0, 3, 400, 40}, RECT{0, 60, 400, 97}}) {
    focus.DrawFocused(nullptr, kWindow, band);
    const int x = 20;
    const int inside = (band.top + band.bottom) / 2;
    EXPECT_EQ(At(x, inside), DLColor(255, 255, 255));
    EXPECT_EQ(At(x, band.top), DLColor(255, 255, 255)) << "no inner line at " << band.top;
    EXPECT_EQ(At(x, band.bottom - 1), DLColor(255, 255, 255));
    for (int y : {0, 2, 70, 98}) {
      if (y >= band.top && y < band.bottom) continue;
      EXPECT_EQ(At(x, y), DLColor(152, 152, 152)) << "row " << y << " of the band at " << band.top;
    }
    EXPECT_EQ(At(x, band.top == 3 ? 45 : 55), DLColor(152, 152, 152)) << "no glow on the far side either";
  }
}

// Reading down to the end of the last page logs the event once; reading back up keeps the
// progress; the completion picture then shows above and below the band.
TEST_F(FocusViewTest, TheEndOfTheDocumentIsLoggedOnceAndProgressNeverFalls) {
  focus.SetCompletePicture(Wide(Picture("complete.png", 40, 8, "ff0000")));
  DrawBand(40, 60);
  const float start = focus.GetReadingProgress();
  EXPECT_GT(start, 0.0f);
  EXPECT_LT(start, 1.0f / 3);
  focus.GoToPage(1, false);
  focus.FinishAnimation();
  DrawBand(40, 60);
  const float second = focus.GetReadingProgress();
  EXPECT_GT(second, 1.0f / 3);
  focus.GoToPage(0, false);
  focus.FinishAnimation();
  DrawBand(40, 60);
  EXPECT_EQ(focus.GetReadingProgress(), second) << "reading back up keeps the progress";
  EXPECT_EQ(LoggedEnds(), 0);

  focus.GoToPage(2, false);
  focus.FinishAnimation();
  DrawBand(40, 60);
  for (int again = 0; again < 3; ++again) {
    focus.ScrollToBottom();
    DrawBand(40, 60);
  }
  EXPECT_EQ(focus.GetReadingProgress(), 1.0f);
  EXPECT_EQ(LoggedEnds(), 1);
  EXPECT_FALSE(focus.IsHintShown());
  EXPECT_EQ(At(200, 62), DLColor(255, 0, 0)) << "the completion picture below the band";
  EXPECT_EQ(At(200, 35), DLColor(255, 0, 0)) << "and above it";
  EXPECT_NE(At(150, 62), DLColor(255, 0, 0)) << "centred, 40 pixels wide";
}

TEST_F(FocusViewTest, HintsShowForTheirTimeThenFadeOrGoAtTheFirstDrawWithoutTimes) {
  focus.SetArrowPicture(Wide(Picture("arrow.png", 20, 6, "0000ff")));
  focus.SetHintTimes(3000, 1000);
  DrawBand(40, 60);
  EXPECT_TRUE(focus.IsHintShown());
  EXPECT_EQ(At(200, 62), DLColor(0, 0, 255)) << "the arrow below the band";
  kernel::AdvanceVirtualClock(3500);
  DrawBand(40, 60);
  EXPECT_TRUE(focus.IsHintShown()) << "fading";
  EXPECT_NEAR(focus.GetOpacity(), 1.0f, 1e-6) << "the fade starts at its first draw";
  kernel::AdvanceVirtualClock(500);
  DrawBand(40, 60);
  EXPECT_NEAR(focus.GetOpacity(), 0.5f, 1e-3);
  kernel::AdvanceVirtualClock(600);
  DrawBand(40, 60);
  EXPECT_FALSE(focus.IsHintShown());
  EXPECT_NE(At(200, 62), DLColor(0, 0, 255));

  ZODFocusView timeless;
  OpenMainView(timeless);
  timeless.AttachRedlineDocument(&layer);
  timeless.GoToPage(0, false);
  timeless.FinishAnimation();
  timeless.SetHintTimes(0, 0);
  timeless.DrawFocused(nullptr, kWindow, RECT{0, 40, 400, 60});
  ASSERT_EQ(timeless.GetFocusRaster().GetHeight(), 100);
  EXPECT_FALSE(timeless.IsHintShown());
  EXPECT_EQ(timeless.GetOpacity(), 1.0f);
  timeless.OnRedlineDocumentClosed(&layer);
  timeless.DetachDocument(&document);
}

// The zoom tool zooms to the middle of the band dragged: dragged from the band's first row, it
// lands on the page rows the band shows first.
TEST_F(FocusViewTest, TheControllerShiftsPointerInputByTheBandsTop) {
  ZODFocusController controller;
  AttachOverBand(controller);
  const DLPoint expected = focus.GetViewState().GetDeviceToPage().TransformPoint(DLPoint(150, 10));
  controller.SetMouseTool(ZODController::kToolZoom);
  controller.OnLButtonDown(100, 40);
  controller.OnMouseMove(200, 60);
  controller.OnLButtonUp(200, 60);
  focus.FinishAnimation();
  EXPECT_NEAR(focus.GetViewState().GetCentre().x, expected.x, 0.01);
  EXPECT_NEAR(focus.GetViewState().GetCentre().y, expected.y, 0.01);
  Detach(controller);
}

// Only the buttons that act on the page are moved into the band's rows: the middle button pans
// by its own movement and reaches the tool where it was pressed.
TEST_F(FocusViewTest, MiddleButtonInputIsNotShifted) {
  ZODFocusController controller;
  AttachOverBand(controller);
  controller.SetMouseTool(ZODController::kToolZoom);
  controller.OnLButtonDown(100, 50);
  EXPECT_EQ(controller.GetCurrentTool()->GetDownPosition().y, 10.0f) << "the left button is moved by the band's top";
  controller.OnLButtonUp(100, 50);
  controller.OnMButtonDown(100, 50);
  EXPECT_EQ(controller.GetCurrentTool()->GetDownPosition().y, 50.0f);
  controller.OnMButtonUp(100, 50);
  Detach(controller);
}

}  // namespace
}  // namespace OXU::testing
