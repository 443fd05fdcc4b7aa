// oxu-host on a private X display has the control Print as a host page does: a click into the
// viewer lets the script call Print, the Print dialog shows (the screen differs from the one
// before it), a click into the dialog and Escape close it with nothing sent to the queue, and the
// next Print's dialog sends the whole document as the one job on Return. Keys and clicks go
// through XTEST; the test waits on windows, the screen showing the dialog, the host's output and
// the spooler's log.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "support/VariableScope.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

// The visible window whose name matches and that is not `other`, waiting up to `seconds`; empty
// when none came.
std::string WindowNamed(const std::string& pattern, int seconds, const std::string& other = {}) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::string found = Output("timeout " + std::to_string(seconds) + " xdotool search --sync --onlyvisible --name '" +
                               pattern + "' | tail -n 1");
    while (!found.empty() && found.back() == '\n') found.pop_back();
    if (!found.empty() && found != other) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

bool SamePicture(const std::string& a, const std::string& b) {
  return Output("compare -metric AE '" + a + "' '" + b + "' null: 2>&1 || true") == "0";
}

class HostPrintOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("pdfinfo", "poppler-utils");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }

  testsupport::ScratchFolder folder;
  testsupport::VariableScope home{"HOME", folder.Native("home")};
  testsupport::VariableScope config{"XDG_CONFIG_HOME", folder.Native("home/config")};
  testsupport::VariableScope state{"XDG_STATE_HOME", folder.Native("home/state")};
  testsupport::VariableScope cache{"XDG_CACHE_HOME", folder.Native("home/cache")};
};

TEST_F(HostPrintOnDisplay, EscapeClosesThePrintDialogAndReturnPrintsOneJob) {
  testsupport::PrivateSpooler spooler(folder.Native("spool"));
  if (!spooler.Running()) GTEST_SKIP() << "no private spooler: " << spooler.Problem();
  const std::string package = folder.Native("demo");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);
  const std::string registry = folder.Native("registry");
  ASSERT_EQ(std::system(("'" OXU_HOST "' --registry '" + registry + "' --register '" OXU_CONTROL "' >/dev/null").c_str()), 0);
  const std::string script = folder.Native("print.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << package
                        << "/Index.xdl\"\nexpect FileLoaded 30000\nexpect OQMVMouseDown 60000\ncall Print\ncall Print\nquit\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  const std::string main = WindowNamed("^oxu-host$", 30);
  ASSERT_FALSE(main.empty()) << host.Output();

  // The click goes to the drawing window once the document is in it: the window shows well
  // before a loaded machine has opened the package.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (host.Output().find("event FileLoaded") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(host.Output().find("event FileLoaded"), std::string::npos) << host.Output();
  const std::string before = folder.Native("before.png"), shown = folder.Native("dialog.png");
  ASSERT_EQ(std::system(("import -window root '" + before + "'").c_str()), 0);
  ASSERT_EQ(std::system(("xdotool mousemove --window " + main + " 400 300 click 1").c_str()), 0);
  const std::string first = WindowNamed("^Print$", 30);
  ASSERT_FALSE(first.empty()) << "Print opened no dialog:\n" << host.Output();
  // The dialog is mapped before it is painted: the screen is read again until it shows the
  // dialog, or the time a loaded machine may take has passed.
  bool painted = false;
  for (const auto by = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       !painted && std::chrono::steady_clock::now() < by;) {
    ASSERT_EQ(std::system(("import -window root '" + shown + "'").c_str()), 0);
    painted = !SamePicture(before, shown);
  }
  EXPECT_TRUE(painted) << "the screen shows no dialog";

  ASSERT_EQ(std::system(("xdotool mousemove --window " + first + " 20 20 click 1 key Escape").c_str()), 0);
  const std::string second = WindowNamed("^Print$", 30, first);
  ASSERT_FALSE(second.empty()) << "Escape did not close the dialog, or the next Print opened none:\n" << host.Output();
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + second + " key Return").c_str()), 0);
  ASSERT_TRUE(host.WaitForExit(60000)) << host.Output();
  EXPECT_EQ(host.Status(), 0) << host.Output();

  ASSERT_TRUE(spooler.WaitForJob(1, 120000)) << spooler.Log();
  // Both prints had been asked of the spooler before the host ended: one job only.
  EXPECT_EQ(spooler.Log().find("[Job 2]"), std::string::npos) << spooler.Log();
  EXPECT_EQ(Output("pdfinfo '" + spooler.Output() + "' | sed -n 's/^Pages: *//p'"), "3\n");
}

}  // namespace
