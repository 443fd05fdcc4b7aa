/*
 * Checks critical sections and thread ids with real threads and a forked child. A section counts
 * its owner's entries, so each enter or successful try needs its own leave before another thread
 * gets in. Results from other threads are read after join.
 */
#include "platform/kernel/threads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

TEST(KernelThreads, CriticalSectionsAreRecursiveAndExclusive) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // the owner enters again
  LeaveCriticalSection(&section);

  // Starts as true, so the false below must have been written by the other thread. The main thread
  // still holds one of its two entries.
  bool otherEntered = true;
  std::thread([&] { otherEntered = TryEnterCriticalSection(&section) != FALSE; }).join();
  EXPECT_FALSE(otherEntered);
  LeaveCriticalSection(&section);

  long counter = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EnterCriticalSection(&section);
        // A plain long: without the section, increments could be lost and the total miss 4 * 10000
        // = 40000.
        ++counter;
        LeaveCriticalSection(&section);
      }
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(counter, 40000);
  DeleteCriticalSection(&section);
}

TEST(KernelThreads, ThreadIdsDifferBetweenThreads) {
  const DWORD mine = GetCurrentThreadId();
  DWORD other = mine;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, other);
  EXPECT_NE(GetCurrentProcessId(), 0u);
}

// The id is kept per thread once asked; a child made by fork has its own.
TEST(KernelThreads, ThreadIdIsTheKernelsAlsoAfterFork) {
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
  EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running the exit handlers and buffers inherited from the test
  // program.
  if (child == 0) _exit(GetCurrentThreadId() == static_cast<DWORD>(gettid()) ? 0 : 1);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
