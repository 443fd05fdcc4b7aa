// A run's child programs and private folders never outlive it (the holder program makes a folder
// and a child that starts a program of its own): an interrupt, a termination, a hang-up and an
// exit take the folder and the child's whole group; after a SIGKILL the kernel ends the child
// (its own children are beyond reach then), and the next run removes the folder, leaving a live
// run's alone.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ChildProgram;

struct Held {
  std::string folder;
  pid_t child = -1;
  pid_t grandchild = -1;
};

// Whether the process (not ours to wait for) ends within five seconds: the kernel's notice of its
// exit, or no such process at all.
bool EndsSoon(pid_t pid) {
  const int notice = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (notice < 0) return errno == ESRCH;
  pollfd ended{notice, POLLIN, 0};
  const bool gone = ::poll(&ended, 1, 5000) == 1;
  ::close(notice);
  return gone;
}

class RunCleanupTest : public testing::Test {
 protected:
  // The holder's folder and child once it has both; empty when it failed.
  Held Ready(ChildProgram& holder) {
    for (bool ended = false;; ended = holder.WaitForExit(10)) {
      std::istringstream lines(holder.Output());
      Held held;
      if (std::getline(lines, held.folder) && lines >> held.child >> held.grandchild) return held;
      // What it printed before it ended was read above.
      if (ended) return Held{};
    }
  }

  testsupport::ScratchFolder scratch;
  testsupport::TempFolderScope temporary{scratch};
};

class SignalledRun : public RunCleanupTest, public testing::WithParamInterface<int> {};

TEST_P(SignalledRun, TakesItsChildAndFolderAndEndsByTheSignal) {
  ChildProgram holder({OXU_RUN_HOLDER, "wait"});
  const Held held = Ready(holder);
  ASSERT_FALSE(held.folder.empty()) << holder.Output();
  ASSERT_TRUE(fs::exists(held.folder + "/held"));
  ASSERT_EQ(::kill(holder.Pid(), GetParam()), 0);
  ASSERT_TRUE(holder.WaitForExit(10000));
  EXPECT_EQ(holder.Status(), 128 + GetParam()) << "ended by the signal, as without the clean-up";
  EXPECT_FALSE(fs::exists(held.folder));
  EXPECT_TRUE(EndsSoon(held.child));
  EXPECT_TRUE(EndsSoon(held.grandchild)) << "the whole group goes";
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledRun, testing::Values(SIGINT, SIGTERM, SIGHUP));

TEST_F(RunCleanupTest, AnExitTakesTheChildAndTheFolder) {
  ChildProgram holder({OXU_RUN_HOLDER, "exit"});
  const Held held = Ready(holder);
  ASSERT_FALSE(held.folder.empty()) << holder.Output();
  ASSERT_TRUE(holder.WaitForExit(10000));
  EXPECT_EQ(holder.Status(), 0);
  EXPECT_FALSE(fs::exists(held.folder));
  EXPECT_TRUE(EndsSoon(held.child));
  EXPECT_TRUE(EndsSoon(held.grandchild));
}

TEST_F(RunCleanupTest, AfterAKillTheChildEndsAndTheNextRunRemovesTheFolderButNotALiveOne) {
  ChildProgram killed({OXU_RUN_HOLDER, "wait"});
  const Held dead = Ready(killed);
  ASSERT_FALSE(dead.folder.empty()) << killed.Output();
  ASSERT_EQ(::kill(killed.Pid(), SIGKILL), 0);
  ASSERT_TRUE(killed.WaitForExit(10000));
  EXPECT_TRUE(EndsSoon(dead.child)) << "the kernel ends a child whose parent died";
  ::kill(dead.grandchild, SIGKILL);
  EXPECT_TRUE(fs::exists(dead.folder)) << "nothing ran to remove it";

  ChildProgram live({OXU_RUN_HOLDER, "wait"});
  const Held alive = Ready(live);
  ASSERT_FALSE(alive.folder.empty()) << live.Output();
  EXPECT_FALSE(fs::exists(dead.folder)) << "the next run removes a dead run's folder";
  ChildProgram next({OXU_RUN_HOLDER, "exit"});
  ASSERT_FALSE(Ready(next).folder.empty()) << next.Output();
  ASSERT_TRUE(next.WaitForExit(10000));
  EXPECT_TRUE(fs::exists(alive.folder + "/held")) << "a live run's folder stays";
  ASSERT_EQ(::kill(live.Pid(), SIGTERM), 0);
  ASSERT_TRUE(live.WaitForExit(10000));
  EXPECT_FALSE(fs::exists(alive.folder));
}

}  // namespace
