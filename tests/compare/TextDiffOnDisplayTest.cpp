// oxu-textdiff --x11 on a private X display, driven with the X tools: the panes show both texts
// with their coloured bands, Page Down moves them by one page, and the window manager's close
// request ends the program with status 0. The program prints where the panes come to rest;
// each step waits for that line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

// The share of a picture's pixels of exactly the colour.
double ColourShare(const std::string& picture, const std::string& colour) {
  return testsupport::ColourShare(picture, "", colour);
}

// Waits for the program to print a line matching the pattern after the first `seen` lines; the
// line's match, or an empty match when none came.
std::smatch WaitForLine(const testsupport::ChildProgram& program, const std::regex& pattern, size_t& seen) {
  const auto until = testsupport::PatienceEnds();
  std::smatch match;
  static std::string text;
  while (std::chrono::steady_clock::now() < until) {
    text = program.Output();
    size_t start = 0;
    for (size_t line = 0; start < text.size(); ++line) {
      const size_t end = text.find('\n', start);
      if (end == std::string::npos) break;
      if (line >= seen) {
        seen = line + 1;
        const std::string::const_iterator from = text.begin() + static_cast<long>(start);
        const std::string::const_iterator to = text.begin() + static_cast<long>(end);
        if (std::regex_match(from, to, match, pattern)) return match;
      }
      start = end + 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

TEST(TextDiffOnDisplay, ShowsBandsPagesDownAndEndsOnClose) {
  OXU_NEED_PROGRAM("Xvfb", "xvfb");
  OXU_NEED_PROGRAM("xdotool", "xdotool");
  OXU_NEED_PROGRAM("import", "imagemagick");
  testsupport::XServer server(1280, 800);
  ASSERT_TRUE(server.Running()) << server.Problem();
  testsupport::ScratchFolder folder;
  // Every fourth line changed keeps the unchanged runs too short to fold; one line deleted and
  // one added show in the first page.
  std::ofstream a(folder.Native("a.txt")), b(folder.Native("b.txt"));
  for (int i = 0; i < 160; ++i) {
    if (i == 6) a << "this line was deleted\n";
    if (i == 14) b << "this line was added\n";
    a << "line " << i << " of the text\n";
    b << "line " << i << (i % 4 == 3 ? " of the revision\n" : " of the text\n");
  }
  a.close();
  b.close();

  testsupport::ChildProgram host({OXU_TEXTDIFF, folder.Native("a.txt"), folder.Native("b.txt"), "--x11"});
  ASSERT_TRUE(host.Started());
  const std::string xid = testsupport::WaitForWindowNamed("^oxu-textdiff: ");
  ASSERT_FALSE(xid.empty()) << "no window";
  const std::regex rest("panes at (\\d+) (\\d+), pane height (\\d+)");
  size_t seen = 0;
  std::smatch first = WaitForLine(host, rest, seen);
  ASSERT_FALSE(first.empty()) << host.Output();
  EXPECT_EQ(first[1], "0");
  const int paneHeight = std::stoi(first[3]);

  testsupport::SettledScreen screen(folder.path().string());
  const std::string shot = screen.Settled([](const std::string&) { return true; });
  ASSERT_FALSE(shot.empty());
  // The light forms of the deleted, added and changed colours, and black text.
  for (const char* colour : {"rgb(255,127,127)", "rgb(127,255,191)", "rgb(255,239,127)", "rgb(0,0,0)"})
    EXPECT_GT(ColourShare(shot, colour), 0.0005) << colour;

  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + xid + " key Next").c_str()), 0);
  std::smatch paged = WaitForLine(host, rest, seen);
  ASSERT_FALSE(paged.empty()) << host.Output();
  const int page = 16 * (paneHeight * 9 / 10 / 16);
  EXPECT_EQ(std::stoi(paged[1]), page);

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(host.WaitForExit()) << "oxu-textdiff did not end on the close request";
  EXPECT_EQ(host.Status(), 0) << host.Output();
}

}  // namespace
