// oxu-integration with its dialogs in real windows on a private X display: the publish option
// and the save dialog come up one after the other, the keyboard answers them, and the export
// lands in the file the user typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

// The window's id once it shows and the host rests, so that the keys typed next reach it; empty
// when none came.
std::string AwaitWindow(const std::string& title) { return testsupport::WaitForWindowReady("^" + title + "$"); }

TEST(IntegrationOnDisplay, TheExportDialogsAreAnsweredOnTheScreen) {
  OXU_NEED_PROGRAM("Xvfb", "xvfb");
  OXU_NEED_PROGRAM("xdotool", "xdotool");
  static testsupport::XServer display(1024, 768);
  ASSERT_TRUE(display.Running()) << display.Problem();
  testsupport::ScratchFolder folder;
  testsupport::DocServer server(false, folder.Native("docs"));
  testsupport::WriteBytes(folder.Native("params.txt"),
                          "docid=7\ndocversion=2\nexportpdf=" + server.Base() + "/dms\n");
  testsupport::WriteBytes(folder.Native("out.pdf"), "%PDF-1.4 out");
  testsupport::ChildProgram host(
      {OXU_INTEGRATION_HOST, folder.Native("params.txt"), "--export", "pdf", folder.Native("out.pdf"), "--x11"});
  ASSERT_TRUE(host.Started());

  // "Save to file" is chosen: Return takes it.
  ASSERT_FALSE(AwaitWindow("Publish Option").empty()) << host.Output();
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  // The save dialog proposes the document's name with the caret before it: the folder typed
  // there makes the path, and the extension follows.
  ASSERT_FALSE(AwaitWindow("Save PDF Dialog").empty()) << host.Output();
  const std::string typed = folder.Native("chosen") + "/";
  std::filesystem::create_directories(typed);
  ASSERT_EQ(std::system(("xdotool type --delay 20 '" + typed + "' && xdotool key Return").c_str()), 0);
  ASSERT_TRUE(host.WaitForExit()) << host.Output();
  EXPECT_EQ(host.Status(), 0) << host.Output();
  EXPECT_NE(host.Output().find("export pdf: done\n"), std::string::npos) << host.Output();
  EXPECT_EQ(testsupport::ReadBytes(typed + "7.pdf"), "%PDF-1.4 out");
}

}  // namespace
