// oxu-widgets on a private X display, driven with the X tools: the pointer over a tool-bar button
// turns it to its hot skin, a click reports the button once, Tab moves the focus frame to the
// next widget, and every widget has a name for assistive tools. Each step waits for what the
// host prints, then for the screen to show it (pictures taken with ImageMagick's import).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

using Clock = std::chrono::steady_clock;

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

  // Waits up to 20 s for `done`; the host and the server work meanwhile.
  template <class Done>
  bool WaitFor(Done done) {
    for (const auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;)
      if (done()) return true;
    return false;
  }
  // The colour import sees at a point of the window, as "srgb(r,g,b)".
  std::string ColourAt(const std::string& xid, int x, int y) {
    const std::string path = folder.Native("shot.png");
    if (std::system(("import -window " + xid + " '" + path + "'").c_str()) != 0) return {};
    std::string colour =
        testsupport::CommandOutput("convert '" + path + "' -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) + "}]' info:");
    return colour;
  }

  testsupport::ScratchFolder folder;
};

TEST_F(WidgetsOnDisplay, HoverClickTabAndNames) {
  testsupport::ChildProgram host({OXU_WIDGETS, "--x11"});
  ASSERT_TRUE(host.Started());
  const std::string found = testsupport::CommandOutput("timeout 20 xdotool search --sync --name '^oxu-widgets$'");
  ASSERT_FALSE(found.empty()) << "no bar window";
  const std::string xid = found.substr(0, found.find('\n'));
  std::map<int, Widget> widgets;
  ASSERT_TRUE(WaitFor([&] { return (widgets = WidgetsOf(host.Output())).size() >= 11; })) << host.Output();
  for (const auto& [id, widget] : widgets) EXPECT_FALSE(widget.name.empty()) << "widget " << id << " has no name";
  EXPECT_EQ(widgets[201].name, "Open a document");

  const Widget& open = widgets[201];
  const Widget& find = widgets[202];
  const int middle = open.y + open.height / 2;
  // The bar's own background, in the margin before the first widget.
  const std::string background = ColourAt(xid, open.x - 2, middle);
  ASSERT_FALSE(background.empty());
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
  EXPECT_EQ(Count(host.Output(), "click 201"), 1u) << "one click, one line";

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(host.WaitForExit(20000)) << "oxu-widgets did not end on the close request";
  EXPECT_EQ(host.Status(), 0) << host.Output();
}

}  // namespace
