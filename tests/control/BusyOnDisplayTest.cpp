// The information bar's busy animation in oxu-host on a private X display: while the control
// takes parameters whose document comes from a server that holds its answer back, the
// user-interface thread waits on the download, and the animation, on a thread of its own, goes
// on: two pictures of it taken then differ. Each step waits for what the server records or the
// screen shows, never for a set time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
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
  std::string registry;
};

TEST_F(BusyOnDisplay, TheAnimationPlaysWhileASlowOpenHoldsTheInterface) {
  testsupport::DocServer server;
  ASSERT_GT(server.Port(), 0);
  const std::string script = folder.Native("busy.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\npump 500\nput OrlixXParams \"docid="
                        << server.Base() << "/silent?seconds=15\\nsuppresserrormessages=true\\n\"\npump 500\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  // The control has asked for the document: the server holds the answer for 15 s from here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Requests().find("/silent") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_NE(server.Requests().find("/silent"), std::string::npos) << "the control never asked for the document";
  const auto asked = std::chrono::steady_clock::now();
  const std::string first = folder.Native("first.png");
  ASSERT_EQ(std::system(("import -window root '" + first + "'").c_str()), 0);
  bool moved = false;
  for (int shot = 0; !moved && std::chrono::steady_clock::now() - asked < std::chrono::seconds(10); ++shot) {
    const std::string next = folder.Native("next" + std::to_string(shot) + ".png");
    ASSERT_EQ(std::system(("import -window root '" + next + "'").c_str()), 0);
    moved = CornerDifference(first, next) > 0;
  }
  EXPECT_TRUE(moved) << "the animation stood still while the control waited for the document";
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(15)) << "the pictures came after the answer";
}

}  // namespace
