// oxu-view's focused review on a private X display, driven with real keys and clicks (xdotool
// through XTEST) over a 10-page package: the window is found by its caption, shows the
// information bar above the drawing area, the band between its two edge lines with the tinted
// rows around it and an empty progress bar; the scroll bar's page-down button held pages to the
// end, which fills the bar and shows the completion picture above and below the band; Restart
// empties the bar, and Page Down to the end fills it again; the band's slider under Focus Size
// widens the band; Escape gives the control's window back. Each picture is taken once the
// viewer rests and the screen shows what is asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control/ThumbnailPanelPackage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace OXU::testing {
namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

std::string Part(int width, int height, int x, int y) {
  return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

// The pixels of a part of a picture within 4 % of a colour ("srgb(r,g,b)").
long PixelsOf(const std::string& picture, const std::string& part, const std::string& colour) {
  const std::string count = Output("convert '" + picture + "' -crop " + part + " +repage -fuzz 4% -fill black +opaque '" +
                                   colour + "' -fill white -opaque '" + colour + "' -format '%[fx:mean*w*h]' info:");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// The share of dark pixels in a part of a picture, from 0 to 1.
double DarkShare(const std::string& picture, const std::string& part) {
  const std::string share = Output("convert '" + picture + "' -crop " + part +
                                   " +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

// The colours down a column of a picture, from row `top` on, as r, g, b each.
std::vector<std::vector<int>> Column(const std::string& picture, int x, int top, int height) {
  std::istringstream lines(Output("convert '" + picture + "' -crop " + Part(1, height, x, top) +
                                  " +repage -depth 8 txt:- | sed -n 's/.*: (\\([0-9]*\\),\\([0-9]*\\),\\([0-9]*\\).*/\\1 \\2 \\3/p'"));
  std::vector<std::vector<int>> column;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream values(line);
    std::vector<int> rgb(3, -1);
    values >> rgb[0] >> rgb[1] >> rgb[2];
    column.push_back(rgb);
  }
  return column;
}

std::vector<int> ColourAt(const std::string& picture, int x, int y) {
  const auto column = Column(picture, x, y, 1);
  return column.size() == 1 ? column.back() : std::vector<int>(3, -1);
}

bool Near(const std::vector<int>& rgb, int r, int g, int b) {
  if (rgb.size() != 3) return false;
  return std::abs(rgb[0] - r) <= 3 && std::abs(rgb[1] - g) <= 3 && std::abs(rgb[2] - b) <= 3;
}

// The band as the picture shows it: an inner edge line (navy at half weight: blue stands some
// 64 above red and green whatever lies below) with a dark outer line (black at weight 10)
// outside it, searched down a column of the drawing area; rows of the window.
struct Band {
  int top = -1;
  int bottom = -1;
  int Height() const { return top < 0 || bottom < 0 ? 0 : bottom - top; }
};
Band BandIn(const std::string& picture, int x, int areaTop, int areaHeight) {
  const std::vector<std::vector<int>> column = Column(picture, x, areaTop, areaHeight);
  const auto inner = [](const std::vector<int>& c) {
    return std::abs(c[0] - c[1]) <= 3 && c[2] - c[0] >= 55 && c[2] - c[0] <= 72;
  };
  const auto outer = [](const std::vector<int>& c) { return c[0] <= 30 && c[1] <= 30 && c[2] <= 30; };
  Band band;
  for (int y = 1; y + 1 < static_cast<int>(column.size()); ++y) {
    if (!inner(column[y])) continue;
    if (band.top < 0 && outer(column[y - 1])) band.top = y;
    if (band.top >= 0 && y > band.top && outer(column[y + 1])) band.bottom = y + 1;
  }
  if (band.top >= 0) band.top += areaTop;
  if (band.bottom >= 0) band.bottom += areaTop;
  return band;
}

class FocusReviewOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }
  // A picture of the window once the viewer rests and it shows what is asked for; empty when
  // that did not come.
  std::string Settled(const std::string& window, const std::function<bool(const std::string&)>& shows) {
    return screen.Settled(shows, window);
  }
  void Xdo(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions; }
  // The centre of the first word tesseract reads as `text` in a part of a picture (enlarged
  // three times); x -1 when none.
  std::pair<int, int> WordCentre(const std::string& picture, const std::string& text, int width, int height, int left,
                                 int top) {
    const std::string table = Output("convert '" + picture + "' -crop " + Part(width, height, left, top) +
                                     " +repage -resize 300% png:- | tesseract - - --psm 11 tsv 2>/dev/null");
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
      if (fields.size() < 12 || fields[0] != "5" || fields[11] != text) continue;
      const int x = std::atoi(fields[6].c_str()), y = std::atoi(fields[7].c_str());
      const int w = std::atoi(fields[8].c_str()), h = std::atoi(fields[9].c_str());
      return {left + (x + w / 2) / 3, top + (y + h / 2) / 3};
    }
    return {-1, -1};
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
};

TEST_F(FocusReviewOnDisplay, ReadToTheEndWithTheBarAndTheKeysRestartWidenTheBandAndGiveTheViewBack) {
  testsupport::ChildProgram viewer({OXU_VIEW, PackageFrom(folder, "ten", NumberedPages(10)), "--focus"});
  ASSERT_TRUE(viewer.Started());
  const std::string xid = testsupport::WaitForWindowNamed("Verify Entire Document");
  ASSERT_FALSE(xid.empty()) << "no review window";
  int width = 0, height = 0;
  std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + xid));
  for (std::string line; std::getline(geometry, line);) {
    if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
  }
  ASSERT_GE(width, 600);
  ASSERT_GE(height, 300);
  // The drawing area fills the window between the 28 rows of the information bar and the 40 of
  // the bottom bar, right of the 41 columns of the redaction tools bar and left of the 27
  // columns of the scroll bar; the column searched lies in the page's left margin.
  const int areaTop = 28;
  const int areaHeight = height - areaTop - 40;
  const int areaLeft = 41;
  const int areaWidth = width - areaLeft - 27;
  const int column = areaLeft + 20;
  const std::string bottomBar = Part(width, 40, 0, height - 40);
  const std::string progress = "srgb(0,120,215)";
  const std::string green = "srgb(34,139,34)";

  const auto bandIn = [&](const std::string& shot) { return BandIn(shot, column, areaTop, areaHeight); };
  const std::string start = Settled(xid, [&](const std::string& shot) { return bandIn(shot).Height() > 0; });
  ASSERT_FALSE(start.empty()) << "the band's edge lines never showed";
  const Band first = bandIn(start);
  EXPECT_NEAR(first.Height(), 123, 2) << first.top << " to " << first.bottom;
  EXPECT_NEAR((first.top + first.bottom) / 2, areaTop + areaHeight / 2, 2) << "the band runs across the middle";
  // Above the drawing area the information bar: its help button's picture at its left, and
  // none of the page's tint.
  EXPECT_GT(DarkShare(start, Part(areaLeft, areaTop, 0, 0)), 0.02) << "no help button above the redaction tools";
  EXPECT_FALSE(Near(ColourAt(start, column, areaTop / 2), 209, 207, 243)) << "the page reaches above the drawing area";
  EXPECT_TRUE(Near(ColourAt(start, column, first.bottom + 20), 209, 207, 243))
      << "the page below the band is tinted: (9 x (204, 202, 242) + white) / 10";
  EXPECT_TRUE(Near(ColourAt(start, column, first.top + 20), 255, 255, 255)) << "the band shows the page as it is";
  // Only what the band shows of the first page's top counts as read yet.
  const long startFill = PixelsOf(start, bottomBar, progress);

  // The scroll bar's page-down button, the lowest of its four centred down the bar, held: it
  // pages on, repeating, to the end of the last page, which fills the bar.
  const auto ended = [&](const std::string& shot) {
    return PixelsOf(shot, bottomBar, progress) > 100 &&
           PixelsOf(shot, Part(areaWidth, 36, areaLeft, first.bottom + 1), green) > 1000;
  };
  // The viewer does not rest while the button repeats: the screen is watched until the end
  // shows, and the picture taken once the button is let go and the viewer rests.
  Xdo("mousemove --window " + xid + " " + std::to_string(width - 15) + " " + std::to_string(areaTop + areaHeight / 2 + 36) +
      " mousedown 1");
  const bool reached = testsupport::WaitFor([&] {
    const std::string shot = screen.Take(xid);
    return !shot.empty() && ended(shot);
  });
  Xdo("mouseup 1");
  ASSERT_TRUE(reached) << "the held page-down button never reached the end";
  const std::string held = Settled(xid, ended);
  ASSERT_FALSE(held.empty()) << "the end did not stay";
  const long heldFull = PixelsOf(held, bottomBar, progress);
  EXPECT_LT(startFill * 5, heldFull) << "the bar at the start: " << startFill << " pixels, full: " << heldFull;

  // Restart empties the bar again, back at the first page's top.
  const auto [restartX, restartY] = WordCentre(held, "Restart", width, 40, 0, height - 40);
  ASSERT_GE(restartX, 0) << "no Restart button read in the bottom bar";
  Xdo("mousemove --window " + xid + " " + std::to_string(restartX) + " " + std::to_string(restartY) + " click 1");
  const std::string restarted = Settled(xid, [&](const std::string& shot) {
    return PixelsOf(shot, bottomBar, progress) <= startFill + 20 && PixelsOf(shot, Part(areaWidth, 36, areaLeft, first.bottom + 1), green) < 100;
  });
  EXPECT_FALSE(restarted.empty()) << "Restart left the progress";

  // A click into the drawing area gives it the keys; Page Down to the end of the last page.
  Xdo("mousemove --window " + xid + " " + std::to_string(width / 2) + " " + std::to_string(areaTop + areaHeight / 2) + " click 1");
  std::string keys;
  for (int press = 0; press < 140; ++press) keys += " Next";
  Xdo("key --delay 10" + keys);
  const std::string end = Settled(xid, ended);
  ASSERT_FALSE(end.empty()) << "the progress bar never filled";
  const long full = PixelsOf(end, bottomBar, progress);
  EXPECT_EQ(full, heldFull);
  EXPECT_GT(PixelsOf(end, Part(areaWidth, 36, areaLeft, first.bottom + 1), green), 1000) << "the completion picture below";
  EXPECT_GT(PixelsOf(end, Part(areaWidth, 36, areaLeft, first.top - 37), green), 1000) << "and above the band";

  // Focus Size opens the slider above itself; the thumb dragged down widens the band.
  const auto [sizeX, sizeY] = WordCentre(end, "Size", width, 40, 0, height - 40);
  ASSERT_GE(sizeX, 0) << "no Focus Size button read in the bottom bar";
  Xdo("mousemove --window " + xid + " " + std::to_string(sizeX) + " " + std::to_string(sizeY) + " click 1");
  // The pop-up has no caption: the one window without a name that is 32 pixels wide.
  int sliderX = 0, sliderY = 0, sliderHeight = 0;
  std::string slider;
  testsupport::WaitFor([&] {
    std::istringstream windows(testsupport::WindowsNamed("^$", true));
    for (std::string window; std::getline(windows, window) && sliderHeight == 0;) {
      slider = Output("xdotool getwindowgeometry --shell " + window);
      int x = 0, y = 0, w = 0, h = 0;
      std::istringstream place(slider);
      for (std::string line; std::getline(place, line);) {
        if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
        if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
        if (line.rfind("WIDTH=", 0) == 0) w = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0) h = std::atoi(line.c_str() + 7);
      }
      if (w == 32) sliderX = x, sliderY = y, sliderHeight = h;
    }
    return sliderHeight != 0;
  });
  ASSERT_GT(sliderHeight, 60) << slider;
  // The thumb stands at 73 of 150 down the trackbar.
  const int thumbY = sliderY + 8 + (sliderHeight - 16) * 73 / 150;
  Xdo("mousemove " + std::to_string(sliderX + 16) + " " + std::to_string(thumbY) + " mousedown 1 mousemove " +
      std::to_string(sliderX + 16) + " " + std::to_string(thumbY + 20) + " mousemove " + std::to_string(sliderX + 16) +
      " " + std::to_string(thumbY + 40) + " mouseup 1");
  const std::string widened = Settled(xid, [&](const std::string& shot) {
    return bandIn(shot).Height() > first.Height() + 5;
  });
  EXPECT_FALSE(widened.empty()) << "the band kept its size";
  EXPECT_EQ(PixelsOf(widened.empty() ? end : widened, bottomBar, progress), full) << "the progress stays full";

  // Escape ends the review; the control's own window shows its first page again.
  Xdo("key Escape");
  const std::string ownId = testsupport::WaitForWindowNamed("Index.xdl$", true);
  ASSERT_FALSE(ownId.empty()) << "the control's window did not come back";
  const std::string back = Settled(ownId, [&](const std::string& shot) {
    return DarkShare(shot, Part(400, 300, 100, 150)) > 0.001;
  });
  EXPECT_FALSE(back.empty()) << "the control's view showed no page";
  EXPECT_TRUE(testsupport::WindowsNamed("Verify Entire Document", true).empty()) << "the review stayed";
}

}  // namespace
}  // namespace OXU::testing
