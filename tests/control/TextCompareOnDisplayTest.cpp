// The text compare panes of the viewer control in oxu-host on a private X display: the demo
// package compared with its revision in compare view mode 10, in a real window. A screenshot of
// the window shows the fold markers' pictures beside the folded unchanged band (their grey dots
// appear nowhere else: the panes' own square marker has none). A text selected with the mouse
// in the document view under the panes shows in the first pane, and goes with a click
// elsewhere. The steps wait for what the host prints and for the host to rest, never for
// a set time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

using testsupport::WaitFor;

// How many pixels of the picture have exactly the colour.
long PixelsOf(const std::string& picture, const std::string& colour) {
  const std::string count =
      testsupport::CommandOutput(testsupport::ColourMaskCommand(picture, "", colour) + "-format '%[fx:round(mean*w*h)]' info:");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// Where a window lies in its parent, from a line of the host's list of windows.
struct Place {
  int left = 0, top = 0, right = 0, bottom = 0;
};

bool FindPlace(const std::string& windows, const std::string& name, Place& place) {
  std::smatch found;
  if (!std::regex_search(windows, found, std::regex(name + " \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)")))
    return false;
  place = {std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]), std::stoi(found[4])};
  return true;
}

// The pixels of one colour within a part of the picture: how many, and the height of the rows
// they span (0 without any).
struct ColourSpan {
  long pixels = 0;
  int rows = 0;
};

ColourSpan SpanOf(const std::string& picture, const Place& part, const std::string& colour) {
  const std::string crop = std::to_string(part.right - part.left) + "x" + std::to_string(part.bottom - part.top) + "+" +
                           std::to_string(part.left) + "+" + std::to_string(part.top);
  const std::string mask = testsupport::ColourMaskCommand(picture, crop, colour);
  ColourSpan span;
  span.pixels = std::atol(testsupport::CommandOutput(mask + "-format '%[fx:round(mean*w*h)]' info:").c_str());
  // The white pixels' bounding box, as WxH+X+Y.
  if (span.pixels > 0) {
    const std::string box = testsupport::CommandOutput(mask + "-format '%@' info:");
    const size_t x = box.find('x');
    if (x != std::string::npos) span.rows = std::atoi(box.c_str() + x + 1);
  }
  return span;
}

class TextCompareOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    registry = folder.Native("registry");
    ASSERT_EQ(std::system((std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL +
                           "' > /dev/null")
                              .c_str()),
              0);
    for (const auto& [source, name] :
         {std::pair{OXU_DEMO_SOURCE, "demo"}, std::pair{OXU_DEMO_REVISED_SOURCE, "revised"}})
      ASSERT_EQ(std::system((std::string("'") + OXU_GENERATE + "' '" + source + "' '" + folder.Native(name) +
                             "' > /dev/null")
                                .c_str()),
                0);
  }
  // The host running a script that compares the demo package with its revision; `beforeMode10`
  // runs before compare view mode 10, `after` after it; the host stays as long as the test may
  // take on a loaded machine, and ends with it.
  std::unique_ptr<testsupport::ChildProgram> Host(const std::string& beforeMode10, const std::string& after) {
    const std::string script = folder.Native("compare.txt");
    std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \""
                          << folder.Native("demo/Index.xdl") << "\"\nexpect FileLoaded 900000\npump 600\n"
                          << "put CompareFilename \""
                          << folder.Native("revised/Index.xdl") << "\"\npump 600\n"
                          << beforeMode10 << "put CompareViewMode 10\npump 600\nget CompareViewMode\n"
                          << after << "pump 900000\n";
    return std::make_unique<testsupport::ChildProgram>(
        std::vector<std::string>{OXU_HOST, "--x11", "--registry", registry, script});
  }
  // The host's window, once it shows and the host rests.
  static std::string HostWindow() { return testsupport::WaitForWindowReady("^oxu-host$"); }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string registry;
};

TEST_F(TextCompareOnDisplay, AFoldedBandShowsTheMarkerPictures) {
  const auto host = Host("", "");
  ASSERT_TRUE(host->Started());
  ASSERT_TRUE(WaitFor([&] { return host->Output().find("event CompareFileLoadSuccess") != std::string::npos; }))
      << host->Output();
  const std::string window = HostWindow();
  ASSERT_FALSE(window.empty());
  // The dots of the large marker picture, laid on the panes' white, once mode 10 shows.
  ASSERT_FALSE(screen.Settled([&](const std::string& shot) { return PixelsOf(shot, "rgb(150,150,150)") > 20; }, window)
                   .empty())
      << "no fold marker picture in " << screen.Last() << "\n" << host->Output();
}

// The text tool is chosen while the first document is shown alone (the only mode that offers
// it); mode 10 keeps it, with the first document alone in the view under the panes. A drag over
// the page's title line selects it, and the first pane shows the same text in its selection
// colour on one line; a click on the view's empty margin clears both.
TEST_F(TextCompareOnDisplay, ATextSelectedInTheDocumentViewShowsInTheFirstPane) {
  const auto host = Host("put CompareViewMode 5\nput MouseTool 1\n",
                         "get MouseTool\ncall GetWorldSpacePoint 0 0 ? ?\ncall GetWorldSpacePoint 1000 1000 ? ?\n"
                         "windows\nmove 400 450\n");
  ASSERT_TRUE(host->Started());
  // The pointer's move over the view is an event, which the host prints at once, with all
  // before it.
  ASSERT_TRUE(WaitFor([&] { return host->Output().find("event OQMVMouseMove") != std::string::npos; }))
      << host->Output();
  const std::string printed = host->Output();
  ASSERT_NE(printed.find("CompareViewMode = 10"), std::string::npos) << printed;
  ASSERT_NE(printed.find("MouseTool = 1"), std::string::npos) << printed;
  // Page units to drawing-window pixels from the two pixels the control converted.
  const std::regex result("result WorldX=([-0-9.e]+) WorldY=([-0-9.e]+)");
  std::vector<double> world;
  for (std::sregex_iterator it(printed.begin(), printed.end(), result), end; it != end; ++it) {
    world.push_back(std::stod((*it)[1]));
    world.push_back(std::stod((*it)[2]));
  }
  ASSERT_EQ(world.size(), 4u) << printed;
  Place drawing, pane, otherPane;
  ASSERT_TRUE(FindPlace(printed, "OxuWindow id=0 \"\"", drawing)) << printed;
  ASSERT_TRUE(FindPlace(printed, "\"Text Compare Open Area\"", pane)) << printed;
  ASSERT_TRUE(FindPlace(printed, "\"Text Compare Compare Area\"", otherPane)) << printed;
  // The window's pixel of a page point, kept inside the drawing window (the resize bar lies
  // just above it).
  const auto pixel = [&](double x, double y) {
    const long px = std::lround(drawing.left + (x - world[0]) * 1000 / (world[2] - world[0]));
    const long py = std::lround(drawing.top + (y - world[1]) * 1000 / (world[3] - world[1]));
    return std::to_string(px) + " " + std::to_string(std::max<long>(py, drawing.top + 1));
  };
  const std::string window = HostWindow();
  ASSERT_FALSE(window.empty());
  const std::string move = " mousemove --window " + window + " ";
  const std::string margin = move + std::to_string(drawing.left + 20) + " " + std::to_string(drawing.bottom - 20);
  const std::string selection = "rgb(63,127,255)";
  // The picture of the window once the host rests and it shows what the step waits for.
  const auto shown = [&](const std::function<bool(const std::string&)>& wanted) { return screen.Settled(wanted, window); };

  // The click gives the window the pointer's focus; nothing is selected yet.
  ASSERT_EQ(std::system(("xdotool" + margin + " click 1").c_str()), 0);
  ASSERT_FALSE(shown([&](const std::string& shot) {
    return PixelsOf(shot, "rgb(150,150,150)") > 20 && SpanOf(shot, pane, selection).pixels == 0;
  }).empty()) << "the panes never showed\n" << host->Output();

  // The title "Ground floor plan" stands at x 60, baseline y 780 in the page's hundredths of an
  // inch, 36 high: the drag runs from above its left end to below its right end.
  ASSERT_EQ(std::system(("xdotool" + move + pixel(50, 818) + " mousedown 1" + move + pixel(200, 770) + move +
                         pixel(340, 765) + " mouseup 1")
                            .c_str()),
            0);
  ColourSpan selected;
  const std::string selectedShot = shown([&](const std::string& shot) {
    selected = SpanOf(shot, pane, selection);
    return selected.pixels > 100;
  });
  EXPECT_FALSE(selectedShot.empty()) << "the first pane shows no selection\n" << host->Output();
  EXPECT_LE(selected.rows, 20) << "the selection covers more than the one line";
  EXPECT_EQ(SpanOf(selectedShot.empty() ? screen.Last() : selectedShot, otherPane, selection).pixels, 0)
      << "the second pane selected too";

  ASSERT_EQ(std::system(("xdotool" + margin + " click 1").c_str()), 0);
  EXPECT_FALSE(shown([&](const std::string& shot) { return SpanOf(shot, pane, selection).pixels == 0; }).empty())
      << "the click left the pane's selection\n" << host->Output();
}

}  // namespace
