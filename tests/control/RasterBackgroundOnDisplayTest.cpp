// oxu-view on a private X display showing a page with a one-bit scan made by ImageMagick, whose
// settings file
// gives red (0x0000FF as the control's colours go, written "0xFF 0 0" as a host may write it)
// for the raster background: the page shows white until the navigation bar's colour menu, opened by
// a click and walked with the keys, turns the raster background on; then the clear pixels
// show (255, 0, 0) in a screenshot, the ink stays black, and the settings file the viewer
// writes as it closes holds the override and "255, 0, 0".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "OneBitScanPackage.h"
#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

// The per-user settings file of the viewer under the test's private home.
std::filesystem::path SettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return std::filesystem::path(config != nullptr ? config : "") / "OXU" / "Orlix! Client 1" / "ViewerConfig.xml";
}

class RasterBackgroundOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }

  // A screenshot once the viewer rests and the test holds for it; empty when that did not come.
  std::string ShotWhere(const std::function<bool(const std::string&)>& holds) { return screen.Settled(holds); }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
};

TEST_F(RasterBackgroundOnDisplay, TheColourMenuTurnsTheRedBackgroundOnAndTheSettingsKeepIt) {
  const std::string page = OXU::testing::OneBitScanPackage(folder);
  ASSERT_FALSE(page.empty()) << "ImageMagick could not draw the scan";
  std::filesystem::create_directories(SettingsFile().parent_path());
  std::ofstream(SettingsFile()) << "<ViewerSettings><QIV><DisplayOptions><MonoRasterBackgroundColor keytype=\"string\">"
                                   "0xFF 0 0</MonoRasterBackgroundColor></DisplayOptions></QIV></ViewerSettings>\n";

  testsupport::ChildProgram viewer({OXU_VIEW, page});
  ASSERT_TRUE(viewer.Started());
  const std::string xid = testsupport::WaitForWindowNamed("Index.xdl$");
  ASSERT_FALSE(xid.empty()) << viewer.Output();
  const auto share = [](const std::string& shot, const char* colour) {
    return testsupport::ColourShare(shot, "", colour);
  };
  const std::string white = ShotWhere([&](const std::string& shot) {
    return share(shot, "#FFFFFF") > 0.1 && share(shot, "#000000") > 0;
  });
  ASSERT_FALSE(white.empty()) << "the page never showed";
  EXPECT_EQ(share(white, "#FF0000"), 0);

  // The colour button sits at the left end of the navigation bar along the window's bottom.
  const std::string height = Output("xdotool getwindowgeometry --shell " + xid + " | sed -n 's/^HEIGHT=//p'");
  ASSERT_FALSE(height.empty());
  const std::string button = "15 " + std::to_string(std::stoi(height) - 16);
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + button + " click 1").c_str()), 0);
  ASSERT_FALSE(ShotWhere([&](const std::string& shot) {
                 return Output("compare -metric AE '" + white + "' '" + shot + "' null: 2>&1; true") != "0";
               }).empty())
      << "the colour menu did not open";
  // The menu opens upwards from the button's corner of the 1024 x 768 screen, its last item
  // Raster Background at the bottom: the pointer rests on it, Right goes into it onto
  // Transparent, Down onto Background Color.
  ASSERT_EQ(std::system("xdotool mousemove 75 755 key Right Down Return"), 0);
  const std::string red = ShotWhere([&](const std::string& shot) {
    return share(shot, "#FF0000") > 0.1;
  });
  ASSERT_FALSE(red.empty()) << "the raster background never turned red";
  EXPECT_LT(share(red, "#FFFFFF"), share(white, "#FFFFFF")) << "the page's white became red";
  EXPECT_GT(share(red, "#000000"), 0) << "the ink stays black";

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
  const std::string file = SettingsFile().string();
  EXPECT_EQ(Output("xmllint --xpath 'string(//DisplayOptions/MonoRasterBackgroundColor)' '" + file + "'"),
            "255, 0, 0\n");
  EXPECT_EQ(Output("xmllint --xpath 'string(//DisplayOptions/OverrideMonoRasterBackgroundColor)' '" + file + "'"),
            "true\n");
}

}  // namespace
