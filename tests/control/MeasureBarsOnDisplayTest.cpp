// Measuring in oxu-view on a private X display, driven with real X events as a person would: on
// a page with a 2-inch line and a 1 x 2-inch rectangle, a click into the window, "Measure" on the
// task bar, "Calibrate..." from its menu, a click on each end of the line (the measuring tools
// place each point with a click) and 8 ft typed into the Calibration dialog make the page's
// scale 48, which the Measurement Settings dialog shows; set there to English, feet and 0.01,
// the measure bar's line tool over the line shows 8.00 ft in the results bar, its rectangle tool
// over the rectangle 4.00 ft, 8.00 ft and 32.00 sq. ft, and the line tool that "Measure" chooses
// the line's 8.00 ft again. The screen is photographed with import, checked with pngcheck and
// the results bar read with tesseract. Menus and dialogs are answered with keys; each step
// waits for the window it opens or for what the screen shows, never for a set time.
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
#include "support/SettledScreen.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

// A page of hundredths of an inch: the line from (300, 400) to (500, 400) and the rectangle
// from (600, 200) to (700, 400), inside a frame near the page's edges that the view fits.
constexpr char kDrawing[] =
    "oxt 1\npage \"Drawing\"\n"
    "0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
    "0x2002 u8 0 0 0\n0x2003 f32 2\n"
    "0x1001 f32 50 50 1050 50\n0x1001 f32 1050 50 1050 800\n0x1001 f32 1050 800 50 800\n0x1001 f32 50 800 50 50\n"
    "0x1001 f32 300 400 500 400\n"
    "0x1001 f32 600 200 700 200\n0x1001 f32 700 200 700 400\n0x1001 f32 700 400 600 400\n0x1001 f32 600 400 600 200\n"
    "0x8002 text \"\"\n";

// The client size oxu-view gives its window on a 1024 by 768 screen.
constexpr int kViewWidth = 960, kViewHeight = 704;
// The task bar's split buttons take their arrow in the last 12 pixels.
constexpr int kArrowWidth = 12;

// A window of the host's trees by class and dialog id: left, top, right, bottom; the n-th tree's
// (from 0) where the host printed more than one.
std::vector<int> Place(const std::string& trees, const std::string& kind, int id, int n = 0) {
  const std::regex window(kind + " id=" + std::to_string(id) + " \"[^\"]*\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
  for (std::sregex_iterator it(trees.begin(), trees.end(), window), end; it != end; ++it, --n)
    if (n == 0) return {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])};
  return {};
}

class MeasureBarsOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("pngcheck", "pngcheck");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    // The pointer rests outside every window, where it lights no button.
    Xdotool("mousemove 1020 764");
    registry = folder.Native("registry");
    Run(std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "'");
    std::ofstream(folder.Native("drawing.oxt")) << kDrawing;
    Run(std::string("'") + OXU_GENERATE + "' '" + folder.Native("drawing.oxt") + "' '" + folder.Native("package") + "'");
    index = folder.Native("package/Index.xdl");
  }
  void Run(const std::string& command) { ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command; }
  void Xdotool(const std::string& steps) { ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps; }
  // A point of the viewer's window, as a screen point "X Y".
  std::string At(int x, int y) const { return std::to_string(windowX + x) + " " + std::to_string(windowY + y); }
  std::string Middle(const std::vector<int>& r) const { return At((r[0] + r[2]) / 2, (r[1] + r[3]) / 2); }
  void Click(const std::string& at) { Xdotool("mousemove " + at + " click 1"); }

  // Opens the task bar's measure menu from its arrow and chooses its `item`-th command with the
  // arrow keys (the separator is passed over).
  void ChooseMeasureMenuItem(int item) {
    Click(At(measure[2] - kArrowWidth / 2, (measure[1] + measure[3]) / 2));
    ASSERT_FALSE(testsupport::WaitForWindowReady("^#32768$", true, "--classname").empty()) << "the measure arrow opened no menu";
    std::string keys;
    for (int i = 0; i < item; ++i) keys += " Down";
    Xdotool("key" + keys + " Return");
  }

  // The screen once the viewer rests, checked by pngcheck, with each field of the results bar cut
  // out, enlarged and read on its own until the texts (one a line) hold `wanted`; the last
  // reading when they never did.
  std::string ReadFields(const std::vector<std::vector<int>>& fields, const std::function<bool(const std::string&)>& wanted) {
    std::string read;
    const std::string shot = screen.Settled([&](const std::string& picture) {
      read.clear();
      for (size_t i = 0; i < fields.size(); ++i) {
        const std::vector<int>& r = fields[i];
        const std::string field = picture + "-" + std::to_string(i) + ".png";
        const std::string crop = std::to_string(r[2] - r[0]) + "x" + std::to_string(r[3] - r[1]) + "+" +
                                 std::to_string(r[0] + windowX) + "+" + std::to_string(r[1] + windowY);
        if (std::system(("convert '" + picture + "' -crop " + crop +
                         " +repage -colorspace gray -resize 400% -bordercolor white -border 20 '" + field + "'")
                            .c_str()) != 0)
          return false;
        read += testsupport::CommandOutput("tesseract '" + field + "' stdout --psm 7 2>/dev/null");
      }
      return wanted(read);
    });
    if (!shot.empty()) {
      const std::string check = testsupport::CommandOutput("pngcheck '" + shot + "'");
      EXPECT_NE(check.find("OK"), std::string::npos) << check;
    }
    return read;
  }
  // What tesseract reads in a window, enlarged, once the viewer rests and it holds `wanted`; the
  // last reading when it never did.
  std::string ReadWindow(const std::string& window, const std::string& wanted) {
    std::string read;
    screen.Settled([&](const std::string& picture) {
      const std::string enlarged = picture + ".large.png";
      if (std::system(("convert '" + picture + "' -colorspace gray -resize 300% '" + enlarged + "'").c_str()) != 0)
        return false;
      read = testsupport::CommandOutput("tesseract '" + enlarged + "' stdout 2>/dev/null");
      return read.find(wanted) != std::string::npos;
    }, window);
    return read;
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string registry, index;
  std::vector<int> measure;
  int windowX = 0, windowY = 0;
};

TEST_F(MeasureBarsOnDisplay, CalibratedOnTheLineTheBarsToolsShowItsLengthAndTheRectanglesSides) {
  // Where things lie once "Measure" has put the measure bar up, from the same window headless:
  // the task bar's Measure button, the bar's line and rectangle tools, the results bar's fields,
  // and page points as window pixels from two pixels the control converts.
  const std::string layoutScript = folder.Native("layout.txt");
  std::ofstream(layoutScript) << "create OrlixClientX.OrlixClientXView_1 " << kViewWidth << " " << kViewHeight
                              << "\nput Filename \"" << index << "\"\nexpect FileLoaded 900000\npump 600\n"
                              << "call SetOrlixXParam \"markuptoolbartype\" \"2\" 0\nput MouseTool 7\npump 100\n"
                              << "call GetWorldSpacePoint 0 0 ? ?\ncall GetWorldSpacePoint 1000 1000 ? ?\nwindows\n"
                              << "put MouseTool 9\npump 100\nwindows\n";
  const std::string layout =
      testsupport::CommandOutput(std::string("'") + OXU_HOST + "' --registry '" + registry + "' '" + layoutScript + "'");
  measure = Place(layout, "BUTTON", 2694);
  const std::vector<int> line = Place(layout, "BUTTON", 2811), rectangle = Place(layout, "BUTTON", 2814);
  ASSERT_EQ(measure.size(), 4u) << layout;
  ASSERT_EQ(line.size(), 4u) << layout;
  ASSERT_EQ(rectangle.size(), 4u) << layout;
  // The line tool's length field; the rectangle tool's three fields.
  const std::vector<std::vector<int>> lineFields = {Place(layout, "EDIT", 2903)};
  ASSERT_EQ(lineFields[0].size(), 4u) << layout;
  std::vector<std::vector<int>> rectangleFields;
  for (int id : {2903, 2904, 2905}) {
    rectangleFields.push_back(Place(layout, "EDIT", id, 1));
    ASSERT_EQ(rectangleFields.back().size(), 4u) << layout;
  }
  std::vector<double> world;
  const std::regex converted("result WorldX=([-0-9.e]+) WorldY=([-0-9.e]+)");
  for (std::sregex_iterator it(layout.begin(), layout.end(), converted), end; it != end; ++it) {
    world.push_back(std::stod((*it)[1]));
    world.push_back(std::stod((*it)[2]));
  }
  ASSERT_EQ(world.size(), 4u) << layout;
  std::smatch drawing;
  ASSERT_TRUE(std::regex_search(layout, drawing, std::regex("OxuWindow id=0 \"\" \\((-?[0-9]+),(-?[0-9]+),"))) << layout;
  const double left = std::stod(drawing[1]), top = std::stod(drawing[2]);
  const auto page = [&](double x, double y) {
    return At(static_cast<int>(std::lround(left + (x - world[0]) * 1000 / (world[2] - world[0]))),
              static_cast<int>(std::lround(top + (y - world[1]) * 1000 / (world[3] - world[1]))));
  };
  // A click a pixel or two off each end of the line, and of two corners of the rectangle: the
  // points snap onto the drawing's.
  const auto alongTheLine = [&] {
    Click(page(301.5, 401));
    Click(page(499, 398.5));
  };
  const auto acrossTheRectangle = [&] {
    Click(page(601, 201));
    Click(page(699, 399));
  };

  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const std::string window = testsupport::WaitForWindowReady("Index.xdl$", true);
  ASSERT_FALSE(window.empty()) << viewer.Output();
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + window);
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &windowX, &windowY,
                        &width, &height),
            4)
      << geometry;
  ASSERT_EQ(width, kViewWidth) << geometry;
  ASSERT_EQ(height, kViewHeight) << geometry;

  // Into the page, Measure, then Calibrate... from its menu and the line's two ends.
  Click(page(550, 600));
  Click(At((measure[0] + measure[2] - kArrowWidth) / 2, (measure[1] + measure[3]) / 2));
  ChooseMeasureMenuItem(2);
  alongTheLine();
  const std::string calibration = testsupport::WaitForWindowReady("^Calibration$", true);
  ASSERT_FALSE(calibration.empty()) << "the line's two ends asked for no calibration";
  // From the length, back to the units: inches, then feet; then 8 for the length.
  Xdotool("key shift+Tab Home Down Tab");
  Xdotool("type 8");
  Xdotool("key Return");
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Calibration$", true));

  // Settings... shows the calibrated scale; English, feet and 0.01 chosen with the keys.
  ChooseMeasureMenuItem(3);
  const std::string settings = testsupport::WaitForWindowReady("^Measurement Settings$", true);
  ASSERT_FALSE(settings.empty()) << "Settings... opened no dialog";
  const std::string shown = ReadWindow(settings, "Calibrated");
  EXPECT_TRUE(std::regex_search(shown, std::regex("Calibrated\\s*:\\s*48\\b"))) << shown;
  Xdotool("key Home Tab Home Down Tab Home Down Down Return");
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Measurement Settings$", true));

  // The bar's line tool over the line.
  Click(Middle(line));
  alongTheLine();
  const auto eightFeet = [](const std::string& read) {
    return read.find("8.00") != std::string::npos && read.find("ft") != std::string::npos;
  };
  std::string read = ReadFields(lineFields, eightFeet);
  EXPECT_TRUE(eightFeet(read)) << read;

  // The rectangle tool from corner to corner.
  Click(Middle(rectangle));
  acrossTheRectangle();
  const auto sides = [](const std::string& read) {
    return read.find("4.00") != std::string::npos && read.find("8.00") != std::string::npos &&
           read.find("32.00") != std::string::npos;
  };
  read = ReadFields(rectangleFields, sides);
  EXPECT_TRUE(sides(read)) << read;
  EXPECT_NE(read.find("sq"), std::string::npos) << read;

  // "Measure" chooses the line tool again, which measures the line the same.
  Click(At((measure[0] + measure[2] - kArrowWidth) / 2, (measure[1] + measure[3]) / 2));
  alongTheLine();
  read = ReadFields(lineFields, eightFeet);
  EXPECT_TRUE(eightFeet(read)) << read;

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(window))));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

}  // namespace
