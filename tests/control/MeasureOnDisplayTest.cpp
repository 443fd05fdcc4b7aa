// Measuring and copying through the viewer control in oxu-host on a private X display, driven
// with the X tools as a person would: the page's text copied through the control's member is
// what xclip reads from the X clipboard; the copy-region tool dragged over the floor plan puts the
// region on the X clipboard as a PNG of the region's size with the page's ink (read back with
// xclip, checked with pngcheck); the calibrate tool clicked on the two ends of a 2-inch line and
// answered with 8 ft makes the page's scale 48, which the Measurement Settings dialog then shows
// as "Calibrated"; the takeoff panel's Export, clicked, puts the categories' lines on the X
// clipboard. Each step waits for what the host prints or offers, never for a set time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

using testsupport::WaitFor;

// Each host pumps (or waits) for as long as the test may take on a loaded machine, and ends with
// the test if not before.
class MeasureOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("xclip", "xclip");
    OXU_NEED_PROGRAM("pngcheck", "pngcheck");
    OXU_NEED_PROGRAM("convert", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    registry = folder.Native("registry");
    const std::string command =
        std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string Package(const std::string& source, const std::string& name) {
    const std::string out = folder.Native(name);
    const std::string command = std::string("'") + OXU_GENERATE + "' '" + source + "' '" + out + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out + "/Index.xdl";
  }
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = folder.Native(name);
    std::ofstream(path) << text;
    return path;
  }
  // The host's window, once it shows and the host rests.
  std::string HostWindow() { return testsupport::WaitForWindowReady("^oxu-host$"); }

  testsupport::ScratchFolder folder;
  std::string registry;
  // What the clipboard held after a copy, and whether the host heard AfterCopy.
  std::string copied;
  bool afterCopy = false;
};

TEST_F(MeasureOnDisplay, ACopiedRegionReachesTheXClipboardAsAPngOfItsSize) {
  const std::string index = Package(OXU_DEMO_SOURCE, "demo");
  const std::string script =
      Script("copy.txt", "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" + index +
                             "\"\nexpect FileLoaded 900000\npump 600\nput MouseTool 36\nget MouseTool\npump 900000\n");
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("MouseTool = 36") != std::string::npos; })) << host.Output();
  const std::string window = HostWindow();
  ASSERT_FALSE(window.empty());
  // A band of 100 x 80 pixels over the walls (below the task bar): the copy is the band less a
  // pixel each side.
  ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " 150 177 mousedown 1 mousemove --window " + window +
                         " 200 217 mousemove --window " + window + " 250 257 mouseup 1")
                            .c_str()),
            0);
  ASSERT_TRUE(WaitFor([] {
    return testsupport::CommandOutput("xclip -selection clipboard -t TARGETS -o 2>/dev/null").find("image/png") !=
           std::string::npos;
  })) << "no picture on the clipboard";
  const std::string png = folder.Native("region.png");
  ASSERT_EQ(std::system(("xclip -selection clipboard -t image/png -o > '" + png + "'").c_str()), 0);
  const std::string check = testsupport::CommandOutput("pngcheck '" + png + "'");
  EXPECT_NE(check.find("OK"), std::string::npos) << check;
  EXPECT_NE(check.find("(98x78,"), std::string::npos) << check;
  const std::string dark = testsupport::CommandOutput(
      "convert '" + png + "' -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:");
  EXPECT_GT(std::atof(dark.c_str()), 0.01) << "the region holds none of the page's ink";
}

// The page's text copied by the host's call reaches the X clipboard, where xclip reads it; a
// host answering BeforeCopy with 0 leaves there what another program put. Closing the file
// afterwards gives the event to wait for: the copy has ended by then.
TEST_F(MeasureOnDisplay, CopiedPageTextReachesTheXClipboardUnlessTheHostStopsIt) {
  const std::string index = Package(OXU_DEMO_SOURCE, "demo");
  const auto copy = [&](const std::string& name, const std::string& reply) {
    ASSERT_EQ(std::system("printf 'from another program' | xclip -selection clipboard"), 0);
    const std::string script =
        Script(name, "create OrlixClientX.OrlixClientXView_1 800 600\n" + reply + "put Filename \"" + index +
                         "\"\nexpect FileLoaded 900000\npump 600\ncall CopyPageTextToClipboard\ncall CloseFile\n"
                         "pump 900000\n");
    testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(WaitFor([&] { return host.Output().find("event FileClosed") != std::string::npos; })) << host.Output();
    EXPECT_NE(host.Output().find("event BeforeCopy"), std::string::npos) << host.Output();
    copied = testsupport::CommandOutput("xclip -selection clipboard -o 2>/dev/null");
    afterCopy = host.Output().find("event AfterCopy") != std::string::npos;
  };
  copy("copy.txt", "");
  EXPECT_NE(copied.find("Ground floor plan"), std::string::npos) << copied;
  EXPECT_TRUE(afterCopy);
  copy("stopped.txt", "reply BeforeCopy Continue=0\n");
  EXPECT_EQ(copied, "from another program");
  EXPECT_FALSE(afterCopy);
}

TEST_F(MeasureOnDisplay, TheCalibrateToolOnATwoInchLineAndEightFeetMakeTheScale48) {
  const std::string source =
      Script("two.oxt",
             "oxt 1\npage \"Two inches\"\n"
             "0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
             "0x2002 u8 0 0 0\n0x2003 f32 2\n0x1001 f32 300 400 500 400\n0x8002 text \"\"\n");
  const std::string index = Package(source, "two");
  const std::string script =
      Script("calibrate.txt",
             "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" + index +
                 "\"\nexpect FileLoaded 900000\npump 600\ncall GetWorldSpacePoint 0 0 ? ?\n"
                 "call GetWorldSpacePoint 1000 1000 ? ?\nwindows\n"
                 "answer dialog 110 select 2375 1 text 243 \"8\" click 1\nput MouseTool 6\nget MouseTool\n"
                 "expect CalibrationComplete 900000\ncall GetDefaultMeasureScaleForPage 0 ?\n"
                 "answer dialog 111 print 2413 click 2\ncall ShowMeasurementSettings\n");
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("MouseTool = 6") != std::string::npos; })) << host.Output();
  // Page points to window pixels from the two pixels the control converted.
  const std::string printed = host.Output();
  const std::regex result("result WorldX=([-0-9.e]+) WorldY=([-0-9.e]+)");
  std::vector<double> world;
  for (std::sregex_iterator it(printed.begin(), printed.end(), result), end; it != end; ++it) {
    world.push_back(std::stod((*it)[1]));
    world.push_back(std::stod((*it)[2]));
  }
  ASSERT_EQ(world.size(), 4u) << printed;
  // Where the drawing window lies in the control's, from the host's list of windows.
  std::smatch drawing;
  ASSERT_TRUE(std::regex_search(printed, drawing, std::regex("OxuWindow id=0 \"\" \\((-?[0-9]+),(-?[0-9]+),")))
      << printed;
  const double left = std::stod(drawing[1]), top = std::stod(drawing[2]);
  const auto pixel = [&](double x, double y) {
    const long px = std::lround(left + (x - world[0]) * 1000 / (world[2] - world[0]));
    const long py = std::lround(top + (y - world[1]) * 1000 / (world[3] - world[1]));
    return std::to_string(px) + " " + std::to_string(py);
  };
  const std::string window = HostWindow();
  ASSERT_FALSE(window.empty());
  // A pixel or two off each end: the ends snap onto the line's.
  const std::string move = "xdotool mousemove --window " + window + " ";
  ASSERT_EQ(std::system((move + pixel(301.5, 401) + " click 1 " + "mousemove --window " + window + " " +
                         pixel(499, 398.5) + " click 1")
                            .c_str()),
            0);
  ASSERT_TRUE(host.WaitForExit()) << host.Output();
  const std::string output = host.Output();
  EXPECT_EQ(host.Status(), 0) << output;
  EXPECT_NE(output.find("event CalibrationComplete"), std::string::npos) << output;
  // The page unit is a float hundredth of an inch: the scale is 48 to float precision.
  std::smatch scale;
  ASSERT_TRUE(std::regex_search(output, scale, std::regex("result pVal=([-0-9.e]+)"))) << output;
  EXPECT_NEAR(std::stod(scale[1]), 48.0, 1e-5);
  EXPECT_NE(output.find("dialog item 2413 = Calibrated : 48"), std::string::npos) << output;
}

// The takeoff panel's Export clicked as a person clicks it, then "Save to Clipboard": xclip reads
// from the X clipboard the lines of the two categories the opened template brought, each
// ended by CR LF.
TEST_F(MeasureOnDisplay, TheTakeoffExportOnTheClipboardIsWhatXclipReads) {
  const std::string index = Package(OXU_DEMO_SOURCE, "demo");
  const std::string takeoff = Script(
      "walls.xtt",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TakeoffCategorySet><TakeoffCategoryList>"
      "<TakeoffCategory><CategoryName>Walls</CategoryName><Length><DisplayValue><English units=\"ft\" "
      "precision=\"0.01\"/></DisplayValue></Length></TakeoffCategory>"
      "<TakeoffCategory><CategoryName>Doors</CategoryName><Count/></TakeoffCategory>"
      "</TakeoffCategoryList></TakeoffCategorySet>\n");
  ASSERT_EQ(std::system("printf 'from another program' | xclip -selection clipboard"), 0);
  const std::string script =
      Script("export.txt", "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" + index +
                               "\"\nexpect FileLoaded 900000\npump 600\ncall NewMarkup\n"
                               "call OpenMarkupTakeoffTemplate \"" + takeoff +
                               "\"\npump 600\nwindows\nanswer dialog 3030 click 3035 click 1\n"
                               "put MouseTool 1\nget MouseTool\npump 900000\n");
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  // The host's answers reach its output with the next event: the select tool's.
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("MouseTool = 1") != std::string::npos; })) << host.Output();
  // Where the Export button lies in the control's window, from the host's list of windows.
  const std::string printed = host.Output();
  std::smatch button;
  ASSERT_TRUE(std::regex_search(printed, button,
                                std::regex("BUTTON id=2986 \"Export\" \\(([0-9]+),([0-9]+),([0-9]+),([0-9]+)\\)\n")))
      << "no enabled Export button among the windows\n" << printed;
  const long x = (std::stol(button[1]) + std::stol(button[3])) / 2, y = (std::stol(button[2]) + std::stol(button[4])) / 2;
  const std::string window = HostWindow();
  ASSERT_FALSE(window.empty());
  ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) +
                         " click 1")
                            .c_str()),
            0);
  ASSERT_TRUE(WaitFor([] {
    return testsupport::CommandOutput("xclip -selection clipboard -o 2>/dev/null").find("Walls") != std::string::npos;
  })) << "the export did not reach the clipboard\n" << host.Output();
  const std::string text = testsupport::CommandOutput("xclip -selection clipboard -o 2>/dev/null");
  EXPECT_NE(text.find("\"Walls\", 0.00  , ft\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Doors\", 0, count\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.size(), std::string("\"Walls\", 0.00  , ft\r\n\"Doors\", 0, count\r\n").size()) << text;
}

}  // namespace
