// oxu-widgets on a private X display, driven with the X tools: the buttons and tabs show their
// pictures, the pointer over a tool-bar button turns it to its hot skin, a click reports the button once, Tab moves the focus frame to the
// next widget, and every widget has a name for assistive tools; an extension's drop-down button
// opens its declared menu. Each step waits for what the host prints, then for the screen to show
// it (pictures taken with ImageMagick's import).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>
#include <sstream>
#include <string>

#include "support/CommandOutput.h"
#include "support/PictureOnScreen.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

using testsupport::WaitFor;

struct Widget {
  int x = 0, y = 0, width = 0, height = 0;
  std::string name;
};

// The "widget" lines the host prints first.
std::map<int, Widget> WidgetsOf(const std::string& output) {
  std::map<int, Widget> widgets;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind;
    int id = 0;
    Widget w;
    if (!(words >> kind >> id >> w.x >> w.y >> w.width >> w.height) || kind != "widget") continue;
    std::getline(words >> std::ws, w.name);
    widgets[id] = w;
  }
  return widgets;
}

size_t Count(const std::string& text, const std::string& line) {
  size_t count = 0;
  for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
    if (at == 0 || text[at - 1] == '\n') ++count;
  return count;
}

class WidgetsOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(800, 300);
    ASSERT_TRUE(server.Running()) << server.Problem();
    // The pointer starts outside every window.
    ASSERT_EQ(std::system("xdotool mousemove 795 295"), 0);
  }

  // The colour import sees at a point of the window once the host rests, as "srgb(r,g,b)"; the
  // picture is kept as `shot`.
  std::string ColourAt(const std::string& xid, int x, int y) {
    testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds());
    shot = screen.Take(xid);
    if (shot.empty()) return {};
    return testsupport::CommandOutput("convert '" + shot + "' -format '%[pixel:p{" + std::to_string(x) + "," +
                                      std::to_string(y) + "}]' info:");
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string shot;
};

TEST_F(WidgetsOnDisplay, HoverClickTabAndNames) {
  testsupport::ChildProgram host({OXU_WIDGETS, "--x11"});
  ASSERT_TRUE(host.Started());
  const std::string xid = testsupport::WaitForWindowReady("^oxu-widgets$");
  ASSERT_FALSE(xid.empty()) << "no bar window";
  std::map<int, Widget> widgets;
  ASSERT_TRUE(WaitFor([&] { return (widgets = WidgetsOf(host.Output())).size() >= 11; })) << host.Output();
  for (const auto& [id, widget] : widgets) EXPECT_FALSE(widget.name.empty()) << "widget " << id << " has no name";
  EXPECT_EQ(widgets[201].name, "Open a document");

  const Widget& open = widgets[201];
  const Widget& find = widgets[202];
  const int middle = open.y + open.height / 2;
  // Each button and tab shows its own picture of the light bar (in ColourAt's screenshot; the
  // focus frame crosses the picture's clear edge, so the focused button waits for the Tab).
  const auto showsPicture = [&](int id, const std::string& picture) {
    const Widget& widget = widgets[id];
    return testsupport::FindPicture(shot,
                                    std::to_string(widget.width) + "x" + std::to_string(widget.height) + "+" +
                                        std::to_string(widget.x) + "+" + std::to_string(widget.y),
                                    std::string(OXU_WIDGET_PICTURES "/") + picture)
               .differing == 0;
  };
  // The bar's own background, in the margin before the first widget, read once the bar is drawn
  // (the window can be listed before its first paint reaches the screen).
  std::string background;
  ASSERT_TRUE(WaitFor([&] {
    background = ColourAt(xid, open.x - 2, middle);
    return showsPicture(202, "icon_find_light.png");
  })) << "the bar was never drawn with its find picture";
  for (const auto& [id, picture] : {std::pair{211, "tab_icon_pages.png"}, std::pair{212, "tab_icon_marks.png"}})
    EXPECT_TRUE(showsPicture(id, picture)) << picture << " is not in widget " << id;
  EXPECT_NE(ColourAt(xid, open.x, middle), background) << "the first widget has the focus and its frame";
  // Inside the hot skin's edge: the light theme's hot face.
  const std::string hot = "srgb(205,228,252)";
  const std::string over = std::to_string(open.x + 4) + " " + std::to_string(middle);
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + over).c_str()), 0);
  ASSERT_TRUE(WaitFor([&] { return Count(host.Output(), "hover 201") == 1; })) << host.Output();
  EXPECT_TRUE(WaitFor([&] { return ColourAt(xid, open.x + 1, middle) == hot; }))
      << "the button under the pointer kept its look";

  ASSERT_EQ(std::system("xdotool click 1"), 0);
  ASSERT_TRUE(WaitFor([&] { return Count(host.Output(), "click 201") >= 1; })) << host.Output();

  // Away from the buttons, the focus frame is all that marks them.
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 2 " + std::to_string(middle)).c_str()), 0);
  EXPECT_TRUE(WaitFor([&] { return ColourAt(xid, open.x + 1, middle) == background; })) << "the hot look stayed";
  EXPECT_EQ(ColourAt(xid, find.x, middle), background);
  ASSERT_EQ(std::system("xdotool key Tab"), 0);
  ASSERT_TRUE(WaitFor([&] { return Count(host.Output(), "focus 202") >= 1; })) << host.Output();
  EXPECT_TRUE(WaitFor([&] { return ColourAt(xid, find.x, middle) != background; })) << "no focus frame on the next widget";
  EXPECT_TRUE(WaitFor([&] { return ColourAt(xid, open.x, middle) == background; })) << "the first widget kept its frame";
  EXPECT_TRUE(showsPicture(201, "icon_page_light.png")) << "the page picture is not in the first widget";
  EXPECT_EQ(Count(host.Output(), "click 201"), 1u) << "one click, one line";

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(host.WaitForExit()) << "oxu-widgets did not end on the close request";
  EXPECT_EQ(host.Status(), 0) << host.Output();
}

// The menu window's geometry from xwininfo: x, y, width, height.
std::vector<int> Geometry(const std::string& info) {
  std::vector<int> numbers;
  for (const char* key : {"Absolute upper-left X:", "Absolute upper-left Y:", "Width:", "Height:"}) {
    const size_t at = info.find(key);
    numbers.push_back(at == std::string::npos ? 0 : std::atoi(info.c_str() + at + std::strlen(key)));
  }
  return numbers;
}

TEST_F(WidgetsOnDisplay, ADeclaredDropDownButtonOpensItsMenu) {
  const std::string extension = folder.Native("extension.xml");
  std::ofstream(extension)
      << "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>"
         "<button xid=\"500\" label=\"Send\"/>"
         "<drop-down-button xid=\"501\" label=\"More\" drop-down=\"split\" arrow-direction=\"down\" delegate-xid=\"600\"/>"
         "<menu xid=\"600\"><menu-text xid=\"601\" label=\"First\"/><menu-text xid=\"602\" label=\"Second\"/>"
         "<menu-text xid=\"603\" label=\"Third\"/></menu></controls>"
         "<layout><container name=\"TaskBar\"><placement-ordered xid=\"500\" pivot-xid=\"201\" pre-order=\"true\"/>"
         "<placement-ordered xid=\"501\" pivot-xid=\"500\" pre-order=\"false\"/></container></layout></extension>";
  testsupport::ChildProgram host({OXU_WIDGETS, "--extension", extension, "--x11"});
  ASSERT_TRUE(host.Started());
  const std::string xid = testsupport::WaitForWindowReady("^oxu-widgets$");
  ASSERT_FALSE(xid.empty()) << "no bar window";
  std::map<int, Widget> widgets;
  ASSERT_TRUE(WaitFor([&] { return (widgets = WidgetsOf(host.Output())).count(501) == 1; })) << host.Output();
  const Widget& more = widgets[501];
  const std::string arrow = std::to_string(more.x + more.width - 5) + " " + std::to_string(more.y + more.height / 2);
  const auto menuShown = [] { return testsupport::WaitForWindowReady("^#32768$", true, "--classname"); };

  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + arrow + " click 1").c_str()), 0);
  const std::string menu = menuShown();
  ASSERT_FALSE(menu.empty()) << "the menu did not open: " << host.Output();
  const std::string picture = screen.Take(menu);
  ASSERT_FALSE(picture.empty());
  EXPECT_GT(std::filesystem::file_size(picture), 0u);
  const std::vector<int> place = Geometry(testsupport::CommandOutput("xwininfo -id " + menu));
  // Three items of one height: the middle of the menu is the second.
  ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(place[0] + place[2] / 2) + " " +
                         std::to_string(place[1] + place[3] / 2) + " click 1")
                            .c_str()),
            0);
  ASSERT_TRUE(WaitFor([&] { return Count(host.Output(), "invoked 602") == 1; })) << host.Output();

  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + arrow + " click 1").c_str()), 0);
  ASSERT_FALSE(menuShown().empty()) << "the menu did not open again";
  ASSERT_EQ(std::system("xdotool key Escape"), 0);
  EXPECT_TRUE(WaitFor([&] { return testsupport::WindowsNamed("^#32768$", true, "--classname").empty(); }))
      << "Escape left the menu open";
  // A click on the plain button after the menu closed shows the host is past it.
  const Widget& send = widgets[500];
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + std::to_string(send.x + send.width / 2) + " " +
                         std::to_string(send.y + send.height / 2) + " click 1")
                            .c_str()),
            0);
  ASSERT_TRUE(WaitFor([&] { return Count(host.Output(), "invoked 500") == 1; })) << host.Output();
  const std::string output = host.Output();
  EXPECT_EQ(Count(output, "invoked 601") + Count(output, "invoked 602") + Count(output, "invoked 603"), 1u) << output;

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(host.WaitForExit());
  EXPECT_EQ(host.Status(), 0) << host.Output();
}

}  // namespace
