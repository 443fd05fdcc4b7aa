// Measuring with the measure bar in oxu-host on a private X display, driven with real X events as
// a person would: on a page with a 2-inch line and a 1 x 2-inch rectangle, "Measure" on the task
// bar, "Calibrate..." from its menu, a click on each end of the line and 8 ft give the page scale
// 48; "Settings..." shows it in feet with two decimals; the bar's line tool over the line shows
// 8.00 ft in the results bar and its rectangle tool over the rectangle 4.00 ft, 8.00 ft and
// 32.00 sq. ft. The screen is photographed with import, checked with pngcheck and the results bar
// read with tesseract. The dialogs are answered by the host's script; each step waits for what
// the host prints or the screen shows, never for a set time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

// Polls until the condition holds, for at most 30 s.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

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

// A window of the host's trees by class and dialog id: left, top, right, bottom; the n-th tree's
// (from 0) where the host printed more than one.
std::vector<int> Place(const std::string& trees, const std::string& kind, int id, int n = 0) {
  const std::regex window(kind + " id=" + std::to_string(id) + " \"[^\"]*\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
  for (std::sregex_iterator it(trees.begin(), trees.end(), window), end; it != end; ++it, --n)
    if (n == 0) return {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])};
  return {};
}

std::string Middle(const std::vector<int>& r) {
  return std::to_string((r[0] + r[2]) / 2) + " " + std::to_string((r[1] + r[3]) / 2);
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
    registry = folder.Native("registry");
    Run(std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "'");
    std::ofstream(folder.Native("drawing.oxt")) << kDrawing;
    Run(std::string("'") + OXU_GENERATE + "' '" + folder.Native("drawing.oxt") + "' '" + folder.Native("package") + "'");
    index = folder.Native("package/Index.xdl");
  }
  void Run(const std::string& command) { ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command; }
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = folder.Native(name);
    // The measure bar chosen before the document opens, so that the view fits the page to the
    // same drawing window in both runs.
    std::ofstream(path) << "create OrlixClientX.OrlixClientXView_1 800 600\n"
                        << "call SetOrlixXParam \"markuptoolbartype\" \"2\" 0\nput Filename \"" << index
                        << "\"\npump 600\n" << text;
    return path;
  }
  // The screen photographed and checked by pngcheck, then each field of the results bar cut out,
  // enlarged and read on its own; the texts one a line.
  std::string ReadFields(const std::string& name, const std::vector<std::vector<int>>& fields) {
    const std::string screen = folder.Native(name + ".png");
    if (std::system(("import -window root '" + screen + "' 2>/dev/null").c_str()) != 0) return std::string();
    const std::string check = testsupport::CommandOutput("pngcheck '" + screen + "'");
    EXPECT_NE(check.find("OK"), std::string::npos) << check;
    std::string read;
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::vector<int>& r = fields[i];
      const std::string field = folder.Native(name + "-" + std::to_string(i) + ".png");
      const std::string crop = std::to_string(r[2] - r[0]) + "x" + std::to_string(r[3] - r[1]) + "+" +
                               std::to_string(r[0] + windowX) + "+" + std::to_string(r[1] + windowY);
      if (std::system(("convert '" + screen + "' -crop " + crop + " +repage -colorspace gray -resize 400% -bordercolor white -border 20 '" +
                       field + "'")
                          .c_str()) != 0)
        return std::string();
      read += testsupport::CommandOutput("tesseract '" + field + "' stdout --psm 7 2>/dev/null");
    }
    return read;
  }
  void Xdotool(const std::string& steps) { ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps; }

  testsupport::ScratchFolder folder;
  std::string registry, index;
  std::vector<std::vector<int>> lineFields, rectangleFields;
  int windowX = 0, windowY = 0;
};

TEST_F(MeasureBarsOnDisplay, CalibratedOnTheLineTheBarsToolsShowItsLengthAndTheRectanglesSides) {
  // Where things lie once the measure bar shows, from the same window headless: the task bar's
  // Measure button, the bar's line and rectangle tools, the results bar, and page points as
  // window pixels from two pixels the control converts.
  const std::string layout = testsupport::CommandOutput(
      std::string("'") + OXU_HOST + "' --registry '" + registry + "' '" +
      Script("layout.txt", "call GetWorldSpacePoint 0 0 ? ?\ncall GetWorldSpacePoint 1000 1000 ? ?\n"
                           "put MouseTool 7\npump 100\nwindows\nput MouseTool 9\npump 100\nwindows\n") +
      "'");
  const std::vector<int> measure = Place(layout, "BUTTON", 2694), line = Place(layout, "BUTTON", 2811),
                         rectangle = Place(layout, "BUTTON", 2814);
  ASSERT_EQ(measure.size(), 4u) << layout;
  ASSERT_EQ(line.size(), 4u) << layout;
  ASSERT_EQ(rectangle.size(), 4u) << layout;
  const std::vector<int> first = Place(layout, "EDIT", 2903);
  ASSERT_EQ(first.size(), 4u) << layout;
  // The line tool's length field; the rectangle tool's three fields.
  lineFields = {first};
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
  const auto pixel = [&](double x, double y) {
    return std::to_string(std::lround(left + (x - world[0]) * 1000 / (world[2] - world[0]))) + " " +
           std::to_string(std::lround(top + (y - world[1]) * 1000 / (world[3] - world[1])));
  };

  // The dialogs as the user fills them: the line is 8 ft; English, feet, two decimals.
  const std::string script = Script(
      "measure.txt",
      "answer menu 32785\nanswer dialog 110 select 2375 1 text 243 \"8\" click 1\n"
      "answer menu 32789\nanswer dialog 111 select 257 0 select 259 1 select 263 2 click 1\n"
      "put MouseTool 3\nexpect CalibrationComplete 120000\ncall GetDefaultMeasureScaleForPage 0 ?\npump 120000\n");
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  const std::string found = testsupport::CommandOutput("timeout 20 xdotool search --sync --name '^oxu-host$'");
  const std::string window = found.substr(0, found.find('\n'));
  ASSERT_FALSE(window.empty()) << host.Output();
  const std::string geometry = testsupport::CommandOutput("xdotool getwindowgeometry " + window);
  std::smatch at;
  ASSERT_TRUE(std::regex_search(geometry, at, std::regex("Position: ([0-9]+),([0-9]+)"))) << geometry;
  windowX = std::stoi(at[1]);
  windowY = std::stoi(at[2]);
  const std::string move = "mousemove --window " + window + " ";
  const std::string arrow = std::to_string(measure[2] - 4) + " " + std::to_string((measure[1] + measure[3]) / 2);

  // Measure, then Calibrate... from its menu, and a click a pixel or two off each end of the line
  // (the ends snap onto the line's).
  const auto toolChanges = [&] {
    const std::string output = host.Output();
    size_t count = 0;
    for (size_t at = output.find("eventID=15"); at != std::string::npos; at = output.find("eventID=15", at + 1)) ++count;
    return count;
  };
  // The answers are ready once the script has chosen the zoom tool after the document's first.
  ASSERT_TRUE(WaitFor([&] { return toolChanges() >= 2; })) << host.Output();
  const size_t before = toolChanges();
  Xdotool(move + Middle(measure) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return toolChanges() > before; })) << "Measure chose no tool: " << host.Output();
  Xdotool(move + arrow + " click 1");
  ASSERT_TRUE(WaitFor([&] { return toolChanges() > before + 1; })) << "Calibrate... chose no tool: " << host.Output();
  Xdotool(move + pixel(301.5, 401) + " click 1 " + move + pixel(499, 398.5) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("event CalibrationComplete") != std::string::npos; }))
      << host.Output();
  Xdotool(move + arrow + " click 1");

  // The line tool over the line.
  Xdotool(move + Middle(line) + " click 1 " + move + pixel(301.5, 401) + " click 1 " + move + pixel(499, 398.5) +
          " click 1");
  std::string read;
  EXPECT_TRUE(WaitFor([&] {
    read = ReadFields("line", lineFields);
    return read.find("8.00") != std::string::npos && read.find("ft") != std::string::npos;
  })) << read;

  // The rectangle tool from corner to corner.
  Xdotool(move + Middle(rectangle) + " click 1 " + move + pixel(601, 201) + " click 1 " + move + pixel(699, 399) +
          " click 1");
  EXPECT_TRUE(WaitFor([&] {
    read = ReadFields("rectangle", rectangleFields);
    return read.find("4.00") != std::string::npos && read.find("8.00") != std::string::npos &&
           read.find("32.00") != std::string::npos;
  })) << read;
  EXPECT_NE(read.find("sq"), std::string::npos) << read;
  // The page's scale, printed by the host once the calibration was done.
  std::smatch scale;
  const std::string output = host.Output();
  ASSERT_TRUE(std::regex_search(output, scale, std::regex("result pVal=([-0-9.e]+)"))) << output;
  EXPECT_NEAR(std::stod(scale[1]), 48.0, 1e-5);
}

}  // namespace
