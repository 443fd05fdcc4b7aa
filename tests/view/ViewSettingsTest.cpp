#include <gtest/gtest.h>

#include "foundation/Settings.h"
#include "view/DisplayOptionKeys.h"
#include "view/ViewFixture.h"

namespace OXU::testing {
namespace {

class ViewSettingsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    AddPage(0, 200, 100);
  }
  int BackgroundMode() { return app.GetSettings()->GetInt(DisplayOption::kSection, DisplayOption::kBackgroundColor); }
};

TEST_F(ViewSettingsTest, ABackgroundColourIsKeptAsItsKind) {
  Open(false);
  view.GoToPage(0, false);
  const struct {
    DLColor background;
    int mode;
    DLColor shown;  // by a view opened afterwards
  } cases[] = {{{10, 20, 30}, 3, {127, 127, 127}}, {{0, 0, 0}, 1, {0, 0, 0}}, {{255, 255, 255}, 2, {255, 255, 255}}};
  for (const auto& c : cases) {
    view.SetBackgroundColor(c.background, DLColor(255, 0, 0));
    EXPECT_EQ(BackgroundMode(), c.mode);
    DLColor background, collision;
    EXPECT_TRUE(view.GetBackgroundColor(background, collision));
    EXPECT_EQ(background, c.background);
    ZODView reopened;
    reopened.SetOwner(&app);
    reopened.AttachDocument(&document);
    reopened.GoToPage(0, false);
    reopened.Draw(nullptr, RECT{0, 0, 400, 200});
    EXPECT_EQ(PixelAt(reopened.GetBackBuffer(), 20, 20), c.shown) << c.mode;
    reopened.DetachDocument(&document);
  }
  view.ClearBackgroundColor();
  EXPECT_EQ(BackgroundMode(), 0);
  DLColor background, collision;
  EXPECT_FALSE(view.GetBackgroundColor(background, collision));
}

TEST_F(ViewSettingsTest, TheOneBitRasterBackgroundIsReadInDecimalOrHexadecimal) {
  app.GetSettings()->SetString(DisplayOption::kSection, DisplayOption::kMonoRasterBackgroundColor, u"0x10, 20, 0XFF");
  app.GetSettings()->SetBool(DisplayOption::kSection, DisplayOption::kOverrideMonoRasterBackgroundColor, true);
  Open(true);
  DLColor colour;
  view.GetMonoRasterBackground(colour);
  EXPECT_EQ(colour, DLColor(16, 20, 255));
  EXPECT_TRUE(view.GetMonoRasterOverride());
  view.SetMonoRasterBackground(false, DLColor(1, 2, 3));
  EXPECT_EQ(DLString(app.GetSettings()->GetString(DisplayOption::kSection, DisplayOption::kMonoRasterBackgroundColor))
                .ToMultiByte(),
            std::string("1, 2, 3"));
  EXPECT_FALSE(app.GetSettings()->GetBool(DisplayOption::kSection, DisplayOption::kOverrideMonoRasterBackgroundColor));
}

TEST_F(ViewSettingsTest, MonochromeDrawingTurnsThePageGrey) {
  Open(false);
  view.GoToPage(0, false);
  view.SetDrawMonochrome(true);
  EXPECT_TRUE(view.GetDrawMonochrome());
  view.Draw(nullptr, RECT{0, 0, 400, 200});
  const DLColor ink = PixelAt(view.GetBackBuffer(), 200, 100);
  EXPECT_EQ(ink, DLColor(53, 53, 53));
  EXPECT_TRUE(view.GetShowLineweights() == false);
}

TEST_F(ViewSettingsTest, AViewAcceptsOnlyADocumentAndForgetsItsPagesOnAttach) {
  Open(false);
  view.GoToPage(0, false);
  EXPECT_TRUE(view.SavePageState());
  view.AttachDocument(nullptr);
  EXPECT_EQ(view.GetDocument(), nullptr);
  EXPECT_EQ(view.GetPageCount(), -1);
  EXPECT_FALSE(view.SavePageState());
  view.SetViewportIfEmpty(RECT{0, 0, 10, 10});
  view.SetViewportIfEmpty(RECT{0, 0, 30, 30});
  EXPECT_EQ(view.GetViewState().GetDeviceRect().right, 10);
}

}  // namespace
}  // namespace OXU::testing
