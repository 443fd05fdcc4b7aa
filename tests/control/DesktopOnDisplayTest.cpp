// oxu-view under a window manager, driven with real key and pointer events as a desktop user
// drives it. Markups drawn without a markup file are kept: a blockout dragged across the demo's
// heading with the blockout tool marks the heading's characters, Ctrl+S asks where to save it
// (the save dialog starts beside the document) and the file holds one blockout over the heading,
// which a second viewer on the file shows again. Closing the window with an unsaved markup leaves
// the viewer running with the question whether to save it: Cancel keeps the window and writes
// nothing, No ends it without writing, Yes saves and ends it. A page number typed into the
// navigation bar and Enter give the keyboard back to the page, where Page Up turns the page and
// Ctrl+T opens the thumbnails; Ctrl+F puts the caret in the search box, and a typed word and Enter
// mark its first hit. Each
// step waits for what it brings on the screen or in the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;
using testsupport::ColourShare;
using testsupport::WaitFor;

// The demo's heading "Ground floor plan" in the window of a markup session (right of the markup
// tools bar, under the task bar and the information bar), and a point on its first letter.
constexpr const char* kHeading = "216x22+94+57";
constexpr int kHeadingLeft = 100, kHeadingRight = 300, kHeadingRow = 68;

// How many elements of the kind a markup file holds, as xmllint counts them; -1 when it cannot
// be read.
int Count(const std::string& markup, const std::string& kind) {
  const std::string count =
      Output("xmllint --xpath 'count(//*[local-name()=\"" + kind + "\"])' '" + markup + "' 2>/dev/null");
  return count.empty() ? -1 : std::atoi(count.c_str());
}

// A coordinate of the n-th point of the markup's first element of the kind.
double Coordinate(const std::string& markup, const std::string& kind, int point, const char* axis) {
  return std::atof(Output("xmllint --xpath 'string((//*[local-name()=\"" + kind + "\"]//*[local-name()=\"Point\"])[" +
                          std::to_string(point) + "]/*[local-name()=\"" + axis + "\"])' '" + markup + "'")
                       .c_str());
}

class DesktopOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
    OXU_NEED_PROGRAM("openbox", "openbox");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    static testsupport::WindowManager manager;
    ASSERT_TRUE(manager.Running()) << manager.Problem();
    // The pointer rests outside every window.
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
    const std::string demo = folder.Native("demo");
    ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + demo + "' >/dev/null").c_str()), 0);
    index = demo + "/Index.xdl";
  }

  // oxu-view on the demo with the arguments; its window once it shows the page.
  std::string Open(std::unique_ptr<testsupport::ChildProgram>& viewer, const std::vector<std::string>& arguments,
                   const std::function<bool(const std::string&)>& ready) {
    std::vector<std::string> command{OXU_VIEW, index};
    command.insert(command.end(), arguments.begin(), arguments.end());
    viewer = std::make_unique<testsupport::ChildProgram>(command);
    const std::string window = testsupport::WaitForWindowReady("Index.xdl$");
    if (window.empty() || !ShowsWithin(window, ready)) return {};
    return window;
  }

  // A picture of the window alone once the programs rest and it shows what is asked for; empty
  // when that did not come.
  std::string Settled(const std::string& window,
                      const std::function<bool(const std::string&)>& shows = [](const std::string&) { return true; }) {
    return screen.Settled(shows, window);
  }
  bool ShowsWithin(const std::string& window, const std::function<bool(const std::string&)>& shows) {
    return !Settled(window, shows).empty();
  }

  // A drag in the window through eight steps, as a hand moves.
  static bool Drag(const std::string& window, int x1, int y1, int x2, int y2) {
    std::string command = "xdotool mousemove --window " + window + " " + std::to_string(x1) + " " + std::to_string(y1) +
                          " mousedown 1";
    for (int step = 1; step <= 8; ++step)
      command += " mousemove --window " + window + " " + std::to_string(x1 + (x2 - x1) * step / 8) + " " +
                 std::to_string(y1 + (y2 - y1) * step / 8);
    return std::system((command + " mouseup 1").c_str()) == 0;
  }

  static double Paper(const std::string& shot) { return ColourShare(shot, kHeading, "#ffffff"); }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string index;
};

TEST_F(DesktopOnDisplay, ABlockoutAcrossTheHeadingInAPlainSessionIsSavedWhereAskedAndReopens) {
  std::unique_ptr<testsupport::ChildProgram> viewer;
  const std::string window = Open(viewer, {"--mouse-tool", "33"}, [](const std::string& shot) { return Paper(shot) > 0.5; });
  ASSERT_FALSE(window.empty()) << "the heading never showed as paper";
  // Pressed on the heading's first letter and dragged along its words.
  ASSERT_TRUE(Drag(window, kHeadingLeft, kHeadingRow, kHeadingRight, kHeadingRow + 2));
  EXPECT_TRUE(ShowsWithin(window, [](const std::string& shot) { return Paper(shot) < 0.1; }))
      << "the heading's characters were not blocked out";
  ASSERT_EQ(std::system("xdotool key ctrl+s"), 0);
  ASSERT_FALSE(testsupport::WaitForWindowReady("^Save Markup File$").empty()) << "Ctrl+S did not ask where to save";
  // The dialog proposes a markup file beside the document.
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  const std::string saved = folder.Native("demo/Index.xrl");
  ASSERT_TRUE(WaitFor([&] { return Count(saved, "Blockout") == 1; })) << "no blockout saved in " << saved;
  // The heading is set from (60, 780) on the page in 36-unit type: the blockout covers its words.
  EXPECT_LE(Coordinate(saved, "Blockout", 1, "x"), 60.5);
  EXPECT_GE(Coordinate(saved, "Blockout", 3, "x"), 300.0);
  EXPECT_LE(Coordinate(saved, "Blockout", 1, "y"), 780.0);
  EXPECT_GE(Coordinate(saved, "Blockout", 2, "y"), 795.0);
  // Saved, the markup closes without a question.
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  ASSERT_TRUE(viewer->WaitForExit());
  EXPECT_EQ(viewer->Status(), 0);

  const std::string reopened =
      Open(viewer, {"--markup-edit", saved}, [](const std::string& shot) { return Paper(shot) < 0.1; });
  ASSERT_FALSE(reopened.empty()) << "the saved blockout is not over the heading when the file is opened again";
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(reopened)));
  EXPECT_TRUE(viewer->WaitForExit());
}

TEST_F(DesktopOnDisplay, ClosingWithAnUnsavedMarkupAsksAndEachAnswerDoesWhatItSays) {
  const std::string markup = folder.Native("answers.xml");
  // A blockout drawn over bare paper right of the heading, into a markup file made empty when the
// viewer starts; then the window manager's close.
  const auto drawAndClose = [&](std::unique_ptr<testsupport::ChildProgram>& viewer) {
    const std::string window = Open(viewer, {"--markup-edit", markup, "--mouse-tool", "33"},
                                    [](const std::string& shot) { return Paper(shot) > 0.5; });
    if (window.empty() || !Drag(window, 500, 100, 600, 160)) return std::string();
    // The paper under the drag is blocked out once the viewer has drawn the blockout.
    if (!ShowsWithin(window, [](const std::string& shot) { return ColourShare(shot, "80x15+510+105", "#ffffff") < 0.1; }))
      return std::string();
    if (!testsupport::SendDeleteWindow(std::stoul(window))) return std::string();
    return testsupport::WaitForWindowReady("^Markup Not Saved$");
  };
  const auto answer = [](const char* keys) {
    return std::system(("xdotool key --delay 100 " + std::string(keys)).c_str()) == 0;
  };

  std::unique_ptr<testsupport::ChildProgram> viewer;
  ASSERT_FALSE(drawAndClose(viewer).empty()) << "closing did not ask about the unsaved markup";
  EXPECT_FALSE(viewer->Finished()) << "the viewer ended before the question was answered";
  ASSERT_TRUE(answer("Escape"));
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Markup Not Saved$"));
  testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds());
  EXPECT_FALSE(viewer->Finished()) << "Cancel ended the viewer";
  EXPECT_EQ(Count(markup, "Blockout"), 0) << "Cancel wrote the markup";
  // Asked again: Yes saves the blockout and ends the viewer.
  const std::string window = testsupport::WaitForWindowReady("Index.xdl$");
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  ASSERT_FALSE(testsupport::WaitForWindowReady("^Markup Not Saved$").empty()) << "the second close did not ask";
  ASSERT_TRUE(answer("Return"));
  ASSERT_TRUE(viewer->WaitForExit()) << "Yes did not end the viewer";
  EXPECT_EQ(viewer->Status(), 0);
  EXPECT_EQ(Count(markup, "Blockout"), 1) << "Yes did not save the blockout";

  // No lets a second blockout go: the file keeps the one saved.
  ASSERT_FALSE(drawAndClose(viewer).empty());
  ASSERT_TRUE(answer("Tab space"));
  ASSERT_TRUE(viewer->WaitForExit()) << "No did not end the viewer";
  EXPECT_EQ(viewer->Status(), 0);
  EXPECT_EQ(Count(markup, "Blockout"), 1) << "No saved the markup";
}

TEST_F(DesktopOnDisplay, AfterAPageNumberAndEnterTheKeysAreThePagesAndCtrlFFindsATypedWord) {
  std::unique_ptr<testsupport::ChildProgram> viewer;
  const std::string window = Open(viewer, {}, [](const std::string& shot) { return Paper(shot) > 0.5; });
  ASSERT_FALSE(window.empty()) << "the first page never showed";
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + window);
  const size_t width = geometry.find("WIDTH="), height = geometry.find("HEIGHT=");
  ASSERT_TRUE(width != std::string::npos && height != std::string::npos) << geometry;
  const int windowWidth = std::atoi(geometry.c_str() + width + 6), barTop = std::atoi(geometry.c_str() + height + 7) - 30;
  // The document area, between the information bar and the horizontal scroll bar, left of the
  // vertical one; and whether it differs between two pictures.
  const std::string area = std::to_string(windowWidth - 40) + "x" + std::to_string(barTop - 100) + "+0+60";
  const auto differs = [&](const std::string& a, const std::string& b) {
    return Output("compare -metric AE '" + a + "[" + area + "]' '" + b + "[" + area + "]' null: 2>&1; true") != "0";
  };
  const auto changesFrom = [&](const std::string& before) {
    return Settled(window, [&](const std::string& shot) { return differs(before, shot); });
  };
  const std::string first = Settled(window);
  // The page box is the white box of the navigation bar, along the window's bottom; it shows the
  // page's label, which Ctrl+A selects to be typed over.
  const std::string box = Output("convert '" + first + "' -crop " + std::to_string(windowWidth) + "x30+0+" +
                                 std::to_string(barTop) + " +repage -fill black +opaque white -trim -format '%X %Y %w %h' info:");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), "+%d +%d %d %d", &x, &y, &w, &h), 4) << box;
  ASSERT_EQ(std::system(("xdotool mousemove --window " + window + " " + std::to_string(x + w / 2) + " " +
                         std::to_string(barTop + y + h / 2) + " click 1 key ctrl+a type 3")
                            .c_str()),
            0);
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  const std::string third = changesFrom(first);
  ASSERT_FALSE(third.empty()) << "the typed page did not show";
  // The keys are the page's again: Page Up turns back to page 2, and Ctrl+T opens the thumbnails.
  ASSERT_EQ(std::system("xdotool key Prior"), 0);
  const std::string second = changesFrom(third);
  ASSERT_FALSE(second.empty()) << "Page Up after Enter in the page box did not turn the page";
  ASSERT_EQ(std::system("xdotool key ctrl+t"), 0);
  const std::string thumbnails = changesFrom(second);
  EXPECT_FALSE(thumbnails.empty()) << "Ctrl+T after Enter in the page box did not open the thumbnails";
  ASSERT_EQ(std::system("xdotool key ctrl+t"), 0);
  ASSERT_TRUE(ShowsWithin(window, [&](const std::string& shot) { return !differs(second, shot); }));

  // "Visitor" is on page 2 once, in the small print near its foot: Enter marks it there.
  ASSERT_EQ(std::system("xdotool key ctrl+f"), 0);
  ASSERT_EQ(std::system("xdotool type --delay 50 Visitor"), 0);
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  EXPECT_FALSE(changesFrom(second).empty()) << "Enter in the search box after Ctrl+F did not mark the first hit";
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  EXPECT_TRUE(viewer->WaitForExit());
}

}  // namespace
