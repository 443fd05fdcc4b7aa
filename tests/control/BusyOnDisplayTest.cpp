// The information bar's busy animation in oxu-host on a private X display: while the control
// takes parameters whose document comes from a server that holds its answer back, the
// user-interface thread waits on the download, and the animation, on a thread of its own, goes
// on: two pictures of it taken then differ; once parameters have opened a long package, the
// animation stands still and its thread is gone. Each step waits for what the server records,
// the host prints or the screen shows, never for a set time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "OxtPackage.h"

#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/XServer.h"

namespace {

class BusyOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("curl", "curl");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    registry = folder.Native("registry");
    const std::string command =
        std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The number of pixels in which the animation's corner of two screenshots differs.
  static long CornerDifference(const std::string& a, const std::string& b) {
    const std::string count = testsupport::CommandOutput("compare -metric AE '" + a + "[" + kCorner + "]' '" + b + "[" +
                                                         kCorner + "]' null: 2>&1; true");
    return count.empty() ? -1 : std::atol(count.c_str());
  }
  // The information bar's start under the task bar, where the animation plays in the help
  // button's place.
  static constexpr const char* kCorner = "60x30+0+27";

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string registry;
};

TEST_F(BusyOnDisplay, TheAnimationPlaysWhileASlowOpenHoldsTheInterface) {
  testsupport::DocServer server;
  ASSERT_GT(server.Port(), 0);
  const std::string script = folder.Native("busy.txt");
  // The server holds its answer for as long as the test may take on a loaded machine: the host
  // ends with the test.
  constexpr int kHeld = testsupport::kPatienceSeconds;
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\npump 500\nput OrlixXParams \"docid="
                        << server.Base() << "/silent?seconds=" << kHeld
                        << "\\nsuppresserrormessages=true\\n\"\npump 500\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(testsupport::WaitFor([&] { return server.Requests().find("/silent") != std::string::npos; }))
      << "the control never asked for the document";
  // The control has asked for the document: the server holds the answer from here.
  const auto asked = std::chrono::steady_clock::now();
  const std::string first = screen.Take();
  ASSERT_FALSE(first.empty());
  const bool moved = testsupport::WaitFor([&] {
    const std::string next = screen.Take();
    return !next.empty() && CornerDifference(first, next) > 0;
  }, kHeld / 2);
  EXPECT_TRUE(moved) << "the animation stood still while the control waited for the document";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(kHeld)) << "the pictures came after the answer";
}

// The threads of a process now.
long ThreadsOf(pid_t pid) {
  std::error_code error;
  std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
  return error ? -1 : std::distance(tasks, std::filesystem::directory_iterator{});
}

TEST_F(BusyOnDisplay, AfterParametersOpenedALongPackageTheAnimationStandsStillAndItsThreadIsGone) {
  std::string pages;
  for (int page = 0; page < 200; ++page)
    pages += "page \"P" + std::to_string(page) +
             "\"\n0x8001 [f32 0 0 1100 850] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
  const std::string package = OXU::testing::PackageFrom(folder, "long", pages);
  const std::string script = folder.Native("long.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\npump 2000\n"
                        << "put OrlixXParams \"docid=" << package << "\\n\"\npump 900000\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  // The control is up, and waits 2 s before it takes the parameters.
  ASSERT_TRUE(testsupport::WaitFor([&] { return host.Output().find("event ControlInitialized") != std::string::npos; }))
      << host.Output();
  const long before = ThreadsOf(host.Pid());
  ASSERT_GT(before, 0);
  ASSERT_TRUE(testsupport::WaitFor([&] { return host.Output().find("event FileLoaded") != std::string::npos; })) << host.Output();
  EXPECT_TRUE(testsupport::WaitFor([&] { return ThreadsOf(host.Pid()) == before; }))
      << ThreadsOf(host.Pid()) << " threads, " << before << " before the open";
  // The control finishes taking the parameters and draws the page: once the host rests, two
  // pictures of the bar, each after a rest of its own, are the same, as they never are while the
  // clip plays.
  const std::string settled = screen.Settled([](const std::string&) { return true; });
  EXPECT_FALSE(settled.empty()) << "the animation still moves after the file loaded";
}

}  // namespace
