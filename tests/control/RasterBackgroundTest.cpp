// The background the control gives one-bit raster pages: its accessors on a page showing a scan
// ImageMagick made; the override with colour 0x0000FF paints the clear pixels red in the window,
// the display settings hold both halves, the navigation bar's colour menu reads them, and
// without a view nothing is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "OneBitScanPackage.h"
#include "ViewerControlFixture.h"
#include "control/ControlOwnOperations.h"
#include "foundation/Settings.h"
#include "platform/kernel/utf16_path.h"
#include "support/ColourMask.h"
#include "support/ScratchFolder.h"
#include "view/DisplayOptionKeys.h"

namespace OXU::testing {
namespace {

class RasterBackgroundTest : public ViewerControlTest {
 protected:
  std::string Shot(const std::string& name) {
    driver.PaintPending();
    const std::string picture = folder.Native(name);
    EXPECT_TRUE(driver.RenderToPng(control->Window(), picture));
    return picture;
  }
  std::string DisplayText(int32_t key) {
    CSettings* settings = control->DisplaySettings();
    return settings != nullptr ? kernel::ToUtf8(settings->GetString(DisplayOption::kSection, key).GetData()) : "";
  }
  bool DisplayFlag(int32_t key) {
    CSettings* settings = control->DisplaySettings();
    return settings != nullptr && settings->GetBool(DisplayOption::kSection, key);
  }

  testsupport::ScratchFolder folder;
};

TEST_F(RasterBackgroundTest, TheOverrideInBlueRedGreenOrderPaintsTheClearPixelsRed) {
  const std::string page = OneBitScanPackage(folder);
  if (page.empty()) GTEST_SKIP() << "ImageMagick is missing";
  Open(page);
  const std::string before = Shot("before.png");
  EXPECT_EQ(testsupport::ColourShare(before, "", "#FF0000"), 0);

  ASSERT_EQ(SetMonoRasterBackgroundColor(*control, 0x0000FF), S_OK);
  LONG override = -1, colour = -1;
  GetOverrideMonoRasterBackground(*control, &override);
  EXPECT_EQ(override, 0) << "the colour alone turns nothing on";
  ASSERT_EQ(SetOverrideMonoRasterBackground(*control, 1), S_OK);
  GetOverrideMonoRasterBackground(*control, &override);
  GetMonoRasterBackgroundColor(*control, &colour);
  EXPECT_EQ(override, 1);
  EXPECT_EQ(colour, 0x0000FF);
  EXPECT_EQ(DisplayText(DisplayOption::kMonoRasterBackgroundColor), "255, 0, 0");
  EXPECT_TRUE(DisplayFlag(DisplayOption::kOverrideMonoRasterBackgroundColor));

  // The page's white became red; its ink stays black.
  const std::string red = Shot("red.png");
  EXPECT_GT(testsupport::ColourShare(red, "", "#FF0000"), 0.05);
  EXPECT_EQ(testsupport::ColourShare(red, "", "#000000"), testsupport::ColourShare(before, "", "#000000"));
  EXPECT_EQ(control->navigationBarOwner.GetRasterBackgroundMode(), 1);
  EXPECT_EQ(control->navigationBarOwner.GetRasterBackgroundColor(), 0x0000FFu);

  ASSERT_EQ(SetOverrideMonoRasterBackground(*control, 0), S_OK);
  EXPECT_EQ(testsupport::ColourShare(Shot("off.png"), "", "#FF0000"), 0);
  GetMonoRasterBackgroundColor(*control, &colour);
  EXPECT_EQ(colour, 0x0000FF) << "turning the override off keeps the colour";
}

TEST_F(RasterBackgroundTest, WithoutAViewTheGettersLeaveTheirOutputs) {
  LONG override = 7, colour = 7;
  EXPECT_EQ(SetOverrideMonoRasterBackground(*control, 1), S_OK);
  EXPECT_EQ(SetMonoRasterBackgroundColor(*control, 0x0000FF), S_OK);
  EXPECT_EQ(GetOverrideMonoRasterBackground(*control, &override), S_OK);
  EXPECT_EQ(GetMonoRasterBackgroundColor(*control, &colour), S_OK);
  EXPECT_EQ(override, 7);
  EXPECT_EQ(colour, 7);
}

}  // namespace
}  // namespace OXU::testing
