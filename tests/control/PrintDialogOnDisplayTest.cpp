// oxu-view on a private X display prints as a person would: a click into the window, Ctrl+P
// opens the Print dialog, Enter presses its Print button, and the private spooler's A4 queue
// receives the floor plan turned onto a portrait A4 page. Keys go through XTEST to
// the focused window; the test waits on the viewer's rest, the dialog's window and the spooler's
// job.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/PrivateSpooler.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/VariableScope.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

// What a command printed; empty when it failed.
constexpr auto Output = testsupport::SucceededCommandOutput;

// The window whose name matches once it shows and the viewer rests, so that the keys typed next
// reach it; 0 when none came.
xcb_window_t WindowNamed(const std::string& pattern) {
  const std::string found = testsupport::WaitForWindowReady(pattern, true);
  return found.empty() ? 0 : static_cast<xcb_window_t>(std::stoul(found));
}

class PrintDialogOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("pdfinfo", "poppler-utils");
    OXU_NEED_PROGRAM("pngcheck", "pngcheck");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
    std::filesystem::create_directories(folder.Native("home"));
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  testsupport::VariableScope home{"HOME", folder.Native("home")};
  testsupport::VariableScope config{"XDG_CONFIG_HOME", folder.Native("home/config")};
  testsupport::VariableScope data{"XDG_DATA_HOME", folder.Native("home/data")};
  testsupport::VariableScope state{"XDG_STATE_HOME", folder.Native("home/state")};
  testsupport::VariableScope cache{"XDG_CACHE_HOME", folder.Native("home/cache")};
};

TEST_F(PrintDialogOnDisplay, CtrlPAndPrintSendTheFloorPlanOnA4) {
  testsupport::PrivateSpooler spooler(folder.Native("spool"));
  if (!spooler.Running()) GTEST_SKIP() << "no private spooler: " << spooler.Problem();
  const std::string package = folder.Native("demo");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);

  testsupport::ChildProgram viewer({OXU_VIEW, package + "/Index.xdl"});
  ASSERT_TRUE(viewer.Started());
  // The window shows before the document has loaded, which Ctrl+P needs: the viewer has loaded
  // it once it rests.
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1").c_str()), 0);
  ASSERT_TRUE(testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds()));

  ASSERT_EQ(std::system("xdotool key ctrl+p"), 0);
  const xcb_window_t dialog = WindowNamed("^Print$");
  ASSERT_NE(dialog, 0u) << "Ctrl+P opened no Print dialog";
  const std::string shot = screen.Settled([](const std::string&) { return true; }, std::to_string(dialog));
  ASSERT_FALSE(shot.empty()) << "the Print dialog never held still";
  EXPECT_EQ(std::system(("pngcheck -q '" + shot + "' >/dev/null").c_str()), 0);

  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + std::to_string(dialog) + " key Return").c_str()), 0);
  ASSERT_TRUE(spooler.WaitForJob(1)) << spooler.Log();

  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();

  const std::string info = Output("pdfinfo -f 1 -l 1 '" + spooler.Output() + "'");
  EXPECT_NE(info.find("595 x 842 pts"), std::string::npos) << info;
  // The plan keeps its words as text on paper.
  const std::string words = Output("pdftotext '" + spooler.Output() + "' -");
  EXPECT_NE(words.find("Ground floor plan"), std::string::npos) << words;
  // The landscape plan lies turned on the portrait sheet: its ink is taller than wide, and
  // inside the page.
  const std::string page = folder.Native("page");
  ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -png '" + spooler.Output() + "' '" + page + "'").c_str()), 0);
  int inkWidth = 0, inkHeight = 0;
  const std::string box = Output("convert '" + page + "-1.png' -trim -format '%w %h' info:");
  ASSERT_EQ(std::sscanf(box.c_str(), "%d %d", &inkWidth, &inkHeight), 2) << box;
  EXPECT_GT(inkHeight, inkWidth);
  EXPECT_LE(inkWidth, 595);
  EXPECT_LE(inkHeight, 842);
}

}  // namespace
