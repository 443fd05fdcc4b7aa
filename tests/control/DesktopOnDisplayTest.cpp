// oxu-view under a window manager, driven with real key and pointer events as a desktop user
// drives it. Markups drawn without a markup file are kept: a blockout dragged across the demo's
// heading with the blockout tool marks the heading's characters, Ctrl+S asks where to save it
// (the save dialog starts beside the document) and the file holds one blockout over the heading,
// which a second viewer on the file shows again. Closing the window with an unsaved markup leaves
// the viewer running with the question whether to save it: Cancel keeps the window and writes
// nothing, No ends it without writing, Yes saves and ends it. A page number typed into the
// navigation bar and Enter give the keyboard back to the page, where Page Up turns the page and
// Ctrl+T opens the thumbnails; Ctrl+F puts the caret in the search box, and a typed word and Enter
// mark its first hit. A takeoff category made in the side panel brings the takeoff bar's tools of
// its kind to life, and a line measured with them stays in the results bar, is counted in the
// panel and saved as a measure line of the category. Add Stamp starts among the stamps that come
// with the viewer; the line width box's drop-down opens right under it, white in a border of its
// own. Each step waits for what it brings on the screen or in the file.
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

  // The xdotool words that put the pointer on a point of the window.
  static std::string At(const std::string& window, int x, int y) {
    return "mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y);
  }
  // A click on a point of the window.
  static bool Click(const std::string& window, int x, int y) {
    return std::system(("xdotool " + At(window, x, y) + " click 1").c_str()) == 0;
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

// Takeoff as a new user meets it: over a new markup, the panel's takeoff page, "New" and a name
// typed into the Takeoff Category dialog make a length category; its line tool then picks up
// from the takeoff bar (the tools of the category's kind come alive with the category), two
// clicks measure a line, the results bar keeps the length after the last click while the pointer
// moves on, the panel counts the measurement, and Ctrl+S saves it as one measure line of that
// category.
TEST_F(DesktopOnDisplay, AMadeTakeoffCategoryOffersItsToolsWhoseMeasurementStaysAndIsKept) {
  const std::string markup = folder.Native("takeoff.xml");
  std::unique_ptr<testsupport::ChildProgram> viewer;
  const std::string window =
      Open(viewer, {"--markup-edit", markup}, [](const std::string& shot) { return Paper(shot) > 0.5; });
  ASSERT_FALSE(window.empty()) << "the page never showed";
  // The side panels open from the toggle at the window's right edge, over the lawn the page
  // shows there; the ruler tab turns them to the takeoff page, whose empty list is white where
  // the first thumbnail was.
  ASSERT_TRUE(Click(window, 954, 379));
  ASSERT_TRUE(ShowsWithin(window, [](const std::string& shot) {
    return ColourShare(shot, "120x90+760+560", "#78be5a") == 0;
  })) << "the side panels did not open";
  ASSERT_TRUE(Click(window, 892, 71));
  ASSERT_TRUE(ShowsWithin(window, [](const std::string& shot) {
    return ColourShare(shot, "100x80+792+150", "#ffffff") == 1;
  })) << "the takeoff page did not show";
  ASSERT_TRUE(Click(window, 765, 105));
  ASSERT_FALSE(testsupport::WaitForWindowReady("^Takeoff Category$").empty()) << "New asked for no category";
  ASSERT_EQ(std::system("xdotool type --delay 50 Walls"), 0);
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Takeoff Category$"));

  // The takeoff bar's line tool, second from its top; chosen, it puts up the results bar, whose
  // length field is white.
  const std::string lengthField = "90x14+75+33";
  ASSERT_TRUE(Click(window, 14, 94));
  std::string before;
  ASSERT_TRUE(ShowsWithin(window, [&](const std::string& shot) {
    before = shot;
    return ColourShare(shot, lengthField, "#ffffff") > 0.5;
  })) << "the takeoff line tool stayed grey after its category was made";
  // The count of the category's measurements, in the panel's list.
  const std::string countCell = "40x12+878+142";
  const auto same = [](const std::string& a, const std::string& b, const std::string& part) {
    return Output("compare -metric AE '" + a + "[" + part + "]' '" + b + "[" + part + "]' null: 2>&1; true") == "0";
  };
  ASSERT_TRUE(Click(window, 199, 249));
  ASSERT_EQ(std::system(("xdotool " + At(window, 300, 290) + " " + At(window, 419, 349) + " click 1").c_str()), 0);
  std::string measured;
  ASSERT_TRUE(ShowsWithin(window, [&](const std::string& shot) {
    measured = shot;
    return !same(before, shot, countCell);
  })) << "the takeoff panel did not count the measurement";
  EXPECT_FALSE(same(before, measured, lengthField)) << "the results bar shows no length after the last click";
  // The pointer moves on and the markup is saved: the length stays.
  ASSERT_EQ(std::system(("xdotool " + At(window, 600, 500) + " key ctrl+s").c_str()), 0);
  ASSERT_TRUE(WaitFor([&] { return Count(markup, "MeasureLine") == 1; })) << "no measure line saved in " << markup;
  EXPECT_TRUE(same(measured, Settled(window), lengthField)) << "the length went once the pointer moved on";
  EXPECT_EQ(Output("xmllint --xpath 'string(//*[local-name()=\"MeasureLine\"]/@categoryguid = "
                   "//*[local-name()=\"MeasureCategory\"][@name=\"Walls\"]/@guid)' '" +
                   markup + "'"),
            "true\n")
      << "the measure line is not of the category made";
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  EXPECT_TRUE(viewer->WaitForExit());
}

// The markup tools bar's Add Stamp over a new markup: the dialog starts among the stamps that
// come with the viewer, so their bare name opens one; a click places it on the page, and Ctrl+S
// saves one stamp whose text reads as the stamp's.
TEST_F(DesktopOnDisplay, AddStampOffersTheStampsThatComeWithTheViewer) {
  const std::string markup = folder.Native("stamped.xml");
  std::unique_ptr<testsupport::ChildProgram> viewer;
  const std::string window =
      Open(viewer, {"--markup-edit", markup}, [](const std::string& shot) { return Paper(shot) > 0.5; });
  ASSERT_FALSE(window.empty()) << "the page never showed";
  // Add Stamp is the fifth button of the markup tools bar.
  ASSERT_TRUE(Click(window, 12, 182));
  ASSERT_FALSE(testsupport::WaitForWindowReady("^Select Stamp File$").empty()) << "Add Stamp asked for no stamp";
  ASSERT_EQ(std::system("xdotool type --delay 50 Approved.xsp"), 0);
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Select Stamp File$")) << "the stamp dialog stayed";
  ASSERT_TRUE(Click(window, 500, 400));
  // The stamp's frame and text are green.
  EXPECT_TRUE(ShowsWithin(window, [](const std::string& shot) {
    return ColourShare(shot, "500x260+300+300", "#008000") > 0.002;
  })) << "no stamp showed where the page was clicked";
  ASSERT_EQ(std::system("xdotool key ctrl+s"), 0);
  ASSERT_TRUE(WaitFor([&] { return Count(markup, "Stamp") == 1; })) << "no stamp saved in " << markup;
  EXPECT_EQ(Output("xmllint --xpath 'string(//*[local-name()=\"Stamp\"]//*[local-name()=\"TextLine\"])' '" + markup +
                   "'"),
            "APPROVED\n");
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  EXPECT_TRUE(viewer->WaitForExit());
}

// The line width box's drop-down, opened from its arrow in the markup properties bar, lies right
// under the box, white behind its widths and inside a border of its own: a pop-up that the
// window manager leaves alone, not a window it frames with a title bar over the first widths.
TEST_F(DesktopOnDisplay, TheLineWidthDropDownOpensUnderItsBoxWithItsOwnBackgroundAndBorder) {
  OXU_NEED_PROGRAM("xwininfo", "x11-utils");
  std::unique_ptr<testsupport::ChildProgram> viewer;
  const std::string window = Open(viewer, {"--markup-edit", folder.Native("widths.xml"), "--mouse-tool", "18"},
                                  [](const std::string& shot) { return Paper(shot) > 0.5; });
  ASSERT_FALSE(window.empty()) << "the page never showed";
  // The line tool puts up the properties bar, whose width box is white.
  ASSERT_TRUE(ShowsWithin(window, [](const std::string& shot) {
    return ColourShare(shot, "30x12+96+35", "#ffffff") > 0.5;
  }));
  const std::string placed = Output("xwininfo -id " + window);
  const size_t x = placed.find("Absolute upper-left X:"), y = placed.find("Absolute upper-left Y:");
  ASSERT_TRUE(x != std::string::npos && y != std::string::npos) << placed;
  const int left = std::atoi(placed.c_str() + x + 22), top = std::atoi(placed.c_str() + y + 22);
  ASSERT_TRUE(Click(window, 134, 41));
  ASSERT_FALSE(testsupport::WaitForWindowReady("^ComboLBox$", true, "--classname").empty()) << "the arrow opened no list";
  // On the screen: the rows just under the box, and the column of the box's left edge further down.
  const auto part = [&](int width, int height, int dx, int dy) {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left + dx) + "+" +
           std::to_string(top + dy);
  };
  const auto listShows = [&](const std::string& shot) {
    return ColourShare(shot, part(40, 8, 98, 56), "#ffffff") > 0.5 && ColourShare(shot, part(1, 60, 93, 80), "#ffffff") == 0;
  };
  EXPECT_FALSE(screen.Settled(listShows).empty()) << "the list is not white right under the box inside a border of its own";
  ASSERT_EQ(std::system("xdotool key Escape"), 0);
  ASSERT_TRUE(testsupport::SendDeleteWindow(std::stoul(window)));
  EXPECT_TRUE(viewer->WaitForExit());
}

}  // namespace
