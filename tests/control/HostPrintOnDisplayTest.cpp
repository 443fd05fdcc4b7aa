// oxu-host on a private X display has the control Print as a host page does: a click into the
// viewer lets the script call Print, the Print dialog shows (the screen differs from the one
// before it), a click into the dialog and Escape close it with nothing sent to the queue, and the
// next Print's dialog sends the whole document as the one job on Return. Keys and clicks go
// through XTEST; the test waits on windows, the screen showing the dialog, the host's output and
// the spooler's log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/CommandOutput.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/VariableScope.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

// The visible window whose name matches and that is not `other` (the last one listed), once it
// shows and the programs rest, so that the keys typed next reach it; empty when none came.
std::string WindowNamed(const std::string& pattern, const std::string& other = {}) {
  std::string found;
  testsupport::WaitFor([&] {
    found = testsupport::WindowsNamed(pattern, true);
    while (!found.empty() && found.back() == '\n') found.pop_back();
    found = found.substr(found.find_last_of('\n') + 1);
    return !found.empty() && found != other;
  });
  if (found.empty() || found == other) return {};
  testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds());
  return found;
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
  testsupport::SettledScreen screen{folder.path().string()};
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
                        << "/Index.xdl\"\nexpect FileLoaded 900000\nexpect OQMVMouseDown 900000\ncall Print\ncall Print\nquit\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  const std::string main = WindowNamed("^oxu-host$");
  ASSERT_FALSE(main.empty()) << host.Output();

  // The click goes to the drawing window once the document is in it: the window shows well
  // before a loaded machine has opened the package.
  ASSERT_TRUE(testsupport::WaitFor([&] { return host.Output().find("event FileLoaded") != std::string::npos; }))
      << host.Output();
  const std::string before = screen.Settled([](const std::string&) { return true; });
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(std::system(("xdotool mousemove --window " + main + " 400 300 click 1").c_str()), 0);
  const std::string first = WindowNamed("^Print$");
  ASSERT_FALSE(first.empty()) << "Print opened no dialog:\n" << host.Output();
  // The dialog is mapped before it is painted: the screen once the host rests shows it.
  EXPECT_FALSE(screen.Settled([&](const std::string& shot) { return testsupport::DifferingPixels(before, shot) > 0; })
                   .empty())
      << "the screen shows no dialog";

  ASSERT_EQ(std::system(("xdotool mousemove --window " + first + " 20 20 click 1 key Escape").c_str()), 0);
  const std::string second = WindowNamed("^Print$", first);
  ASSERT_FALSE(second.empty()) << "Escape did not close the dialog, or the next Print opened none:\n" << host.Output();
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + second + " key Return").c_str()), 0);
  ASSERT_TRUE(host.WaitForExit()) << host.Output();
  EXPECT_EQ(host.Status(), 0) << host.Output();

  ASSERT_TRUE(spooler.WaitForJob(1)) << spooler.Log();
  // Both prints had been asked of the spooler before the host ended: one job only.
  EXPECT_EQ(spooler.Log().find("[Job 2]"), std::string::npos) << spooler.Log();
  EXPECT_EQ(Output("pdfinfo '" + spooler.Output() + "' | sed -n 's/^Pages: *//p'"), "3\n");
}

}  // namespace
