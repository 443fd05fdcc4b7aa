#include "platform/kernel/threads.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(KernelThreads, CriticalSectionsAreRecursiveAndExclusive) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // the owner enters again
  LeaveCriticalSection(&section);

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

}  // namespace
