// Copying and pasting a markup through the viewer control in oxu-host on a private X display, as
// a new user would: the demo package open with a markup file for editing and the rectangle tool
// current, a click into the window, a rectangle dragged with the pointer, Ctrl+C, Ctrl+V and a
// click that places the copy; the host hears BeforePaste and then AfterPaste; Ctrl+S writes the
// file, in which xmllint finds both rectangles, and oxu-view opened on it afterwards draws the
// document area as the host showed it. A damaged PNG that another program (xclip) holds on the
// X clipboard pastes nothing, and the host is told why. Each step waits for what the host
// prints, never for a set time.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

using testsupport::DifferingPixels;
using testsupport::WaitFor;

// The window's size as xwininfo reports it: "WIDTH HEIGHT", empty when it cannot be read.
std::string WindowSize(const std::string& xid) {
  const std::string info = testsupport::SucceededCommandOutput("xwininfo -id " + xid);
  std::smatch size;
  if (!std::regex_search(info, size, std::regex("Width: ([0-9]+)\\s+Height: ([0-9]+)"))) return std::string();
  return std::string(size[1]) + " " + std::string(size[2]);
}

class PasteOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("xwininfo", "x11-utils");
    OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    registry = folder.Native("registry");
    Run(std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "'");
    Run(std::string("'") + OXU_GENERATE + "' '" + OXU_DEMO_SOURCE + "' '" + folder.Native("demo") + "'");
    index = folder.Native("demo/Index.xdl");
    markup = folder.Native("p.xml");
    std::filesystem::copy_file(OXU_FIXTURES "/control/empty-markup.xml", markup);
  }
  void Run(const std::string& command) { ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command; }
  static void Xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
  }
  // The part `area` ("WxH+X+Y") of a picture, kept beside it; empty when it cannot be cut.
  static std::string Cut(const std::string& picture, const std::string& area) {
    const std::string part = picture + ".part.png";
    return std::system(("convert '" + picture + "' -crop " + area + " +repage '" + part + "'").c_str()) == 0
               ? part
               : std::string();
  }
  // The part `area` of the window's picture once the programs rest and `shows` holds for that
  // part; empty when that did not come.
  std::string SettledPart(const std::string& xid, const std::string& area,
                          const std::function<bool(const std::string&)>& shows) {
    const std::string shot = screen.Settled([&](const std::string& picture) { return shows(Cut(picture, area)); }, xid);
    return shot.empty() ? std::string() : Cut(shot, area);
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string registry, index, markup;
};

TEST_F(PasteOnDisplay, ARectangleCopiedAndPastedWithTheKeysIsSavedTwiceAndShowsAgainInTheViewer) {
  // The control gets the client size oxu-view gives it, so that both lay the document out alike.
  std::string size;
  {
    testsupport::ChildProgram viewer({OXU_VIEW, index});
    ASSERT_TRUE(viewer.Started());
    const std::string window = testsupport::WaitForWindowReady("Index.xdl$");
    ASSERT_FALSE(window.empty());
    size = WindowSize(window);
    ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(window))));
    ASSERT_TRUE(viewer.WaitForExit());
  }
  ASSERT_FALSE(size.empty());

  const std::string script = folder.Native("paste.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 " << size << "\nput Filename \"" << index
                        << "\"\nexpect FileLoaded 900000\npump 600\ncall OpenMarkupEdit \"" << markup
                        << "\"\nput MouseTool 16\nget MouseTool\nwindows\nexpect MarkupEditSaved 900000\n"
                           "put MouseTool 10\nget MouseTool\npump 900000\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("MouseTool = 16") != std::string::npos; })) << host.Output();
  // Where the drawing window lies in the control's window, from the host's list of windows.
  std::smatch drawing;
  const std::string tree = host.Output();
  ASSERT_TRUE(std::regex_search(
      tree, drawing, std::regex("OxuWindow id=0 \"\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)")))
      << tree;
  const int left = std::stoi(drawing[1]), top = std::stoi(drawing[2]);
  const std::string area = std::to_string(std::stoi(drawing[3]) - left) + "x" +
                           std::to_string(std::stoi(drawing[4]) - top) + "+" + std::to_string(left) + "+" +
                           std::to_string(top);
  const std::string window = testsupport::WaitForWindowReady("^oxu-host$");
  ASSERT_FALSE(window.empty());
  const auto at = [&](int x, int y) {
    return "mousemove --window " + window + " " + std::to_string(left + x) + " " + std::to_string(top + y) + " ";
  };

  // A click gives the window the keyboard; the drag draws the rectangle, which stays selected.
  Xdotool(at(40, 40) + "click 1");
  std::string drag = at(150, 150) + "mousedown 1 ";
  for (int step = 1; step <= 8; ++step) drag += at(150 + 20 * step, 150 + 12 * step);
  Xdotool(drag + "mouseup 1");
  Xdotool("key --window " + window + " ctrl+c");
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("event AfterCopy") != std::string::npos; })) << host.Output();
  Xdotool("key --window " + window + " ctrl+v");
  Xdotool(at(450, 320) + "click 1");
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("event AfterPaste") != std::string::npos; })) << host.Output();
  const std::string pasted = host.Output();
  const size_t before = pasted.find("event BeforePaste");
  ASSERT_NE(before, std::string::npos) << pasted;
  EXPECT_LT(before, pasted.find("event AfterPaste")) << pasted;

  Xdotool("key --window " + window + " ctrl+s");
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("MouseTool = 10") != std::string::npos; })) << host.Output();
  EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath \"count(//*[local-name()='NonEditPolygon'])\" '" + markup + "'"),
            "2\n")
      << testsupport::CommandOutput("cat '" + markup + "'");
  // With the edit tool a click on the page beside the title drops the selection, which oxu-view
  // does not show; the pointer then leaves the windows, so that nothing under it is highlighted.
  Xdotool(at(700, 20) + "click 1 mousemove 1020 764");
  const std::string shown = SettledPart(window, area, [](const std::string&) { return true; });
  ASSERT_FALSE(shown.empty());
  // The host's part is done; its script's last pump would hold it on for fifteen minutes.
  ASSERT_EQ(::kill(host.Pid(), SIGTERM), 0);
  ASSERT_TRUE(host.WaitForExit());

  testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup});
  ASSERT_TRUE(viewer.Started());
  const std::string again = testsupport::WaitForWindowReady("Index.xdl$");
  ASSERT_FALSE(again.empty());
  const std::string drawn =
      SettledPart(again, area, [&](const std::string& part) { return DifferingPixels(shown, part) == 0; });
  EXPECT_FALSE(drawn.empty()) << "oxu-view draws the document area otherwise than the host: " << shown << " against "
                              << Cut(screen.Last(), area);
  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(again))));
  viewer.WaitForExit();
}

// A PNG cut short, and one whose chunks after the signature are no PNG: PasteImageFromClipboard
// has nothing to ask the host about and pastes nothing, and tells the host that the clipboard's
// picture could not be loaded.
TEST_F(PasteOnDisplay, ADamagedPngOnTheXClipboardPastesNothingAndSaysWhy) {
  OXU_NEED_PROGRAM("xclip", "xclip");
  OXU_NEED_PROGRAM("convert", "imagemagick");
  const std::string whole = folder.Native("whole.png");
  Run("convert -size 64x48 xc:#ff8000 '" + whole + "'");
  const auto size = std::filesystem::file_size(whole);
  const struct {
    const char* name;
    std::string make;
  } cases[] = {
      {"cut short", "head -c " + std::to_string(size / 2) + " '" + whole + "'"},
      {"no chunks", "printf '\\211PNG\\r\\n\\032\\nnot the chunks of a picture'"},
  };
  for (const auto& c : cases) {
    const std::string damaged = folder.Native("damaged.png");
    ASSERT_EQ(std::system((c.make + " > '" + damaged + "'").c_str()), 0) << c.make;
    Run("xclip -selection clipboard -t image/png -i '" + damaged + "'");
    const std::string script = folder.Native("damaged.txt");
    std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index
                          << "\"\nexpect FileLoaded 900000\npump 600\nreply RequestInfoMessageDisplay Display=0\n"
                             "call NewMarkup\n"
                             "call PasteImageFromClipboard\ncall SaveAsMarkupEdit \"" << folder.Native("none.xml")
                          << "\"\n";
    testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
    ASSERT_TRUE(host.Started());
    ASSERT_TRUE(host.WaitForExit()) << c.name << ": " << host.Output();
    const std::string output = host.Output();
    EXPECT_EQ(output.find("event BeforePaste"), std::string::npos) << c.name << ": " << output;
    EXPECT_EQ(output.find("event AfterPaste"), std::string::npos) << c.name << ": " << output;
    EXPECT_NE(output.find("event RequestInfoMessageDisplay MessageID=23 "), std::string::npos) << c.name << ": " << output;
    EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath \"count(//*[local-name()='Raster'])\" '" +
                                         folder.Native("none.xml") + "'"),
              "0\n")
        << c.name;
  }
}

}  // namespace
