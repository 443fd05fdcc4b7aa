/*
 * Checks per-thread variables, thread objects and the spin lock, above all when a stored value
 * reaches its destructor. The tests share one handle and one counter at namespace scope.
 * ThreadVar_Access creates the variable behind the handle, so it has to run before anything goes
 * through gHandle. A thread's values go at its last gco_Initialize(0) or when a Thread ends, and
 * the tests that count this zero the counter first.
 */
#include <gtest/gtest.h>

#include <thread>

#include "pdfengine/gco/mthread.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

ThreadVar* gHandle = nullptr;
int gDestroyed = 0;
// Adds 1 for a real value and 0 for null, so an empty slot does not raise the count.
void CountDestroyed(void* value) { gDestroyed += value != nullptr; }

using ThreadsTest = testsupport::EngineFixture;

TEST_F(ThreadsTest, EachThreadSeesItsOwnValue) {
  int mine = 1;
  EXPECT_EQ(ThreadVar_Access(&gHandle, CountDestroyed), nullptr);  // creates the variable
  ASSERT_NE(gHandle, nullptr);
  gHandle->Set(&mine);
  EXPECT_EQ(ThreadVar_Access(&gHandle, CountDestroyed), &mine);

  // Starts as &mine, so a null here afterwards must come from the other thread's own read.
  void* seen = &mine;
  int theirs = 2;
  void* theirsSeen = nullptr;
  std::thread other([&] {
    seen = ThreadVar_Access(&gHandle, CountDestroyed);
    gHandle->Set(&theirs);
    theirsSeen = gHandle->Get();
    ThreadVar::DestroyThreadValues();
  });
  other.join();
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(theirsSeen, &theirs);
  EXPECT_EQ(gHandle->Get(), &mine);
}

TEST_F(ThreadsTest, TheLastStopDestroysTheValuesAndClearsTheHandles) {
  int value = 7;
  gDestroyed = 0;
  ThreadVar_Access(&gHandle, CountDestroyed);
  gHandle->Set(&value);
  gco_Initialize(1);
  gco_Initialize(0);
  EXPECT_EQ(gDestroyed, 0);
  // The stop before this one pairs with the start above. This one drops the use that was held
  // before the test began, so the value is destroyed and the handle becomes null.
  gco_Initialize(0);
  EXPECT_EQ(gDestroyed, 1);
  EXPECT_EQ(gHandle, nullptr);

  // Variables made after a restart start afresh.
  EXPECT_EQ(ThreadVar_Access(&gHandle, CountDestroyed), nullptr);
  EXPECT_EQ(gHandle->Get(), nullptr);
}

// A thread that stops while another keeps the engine going (two prints drawing at once) gives its
// values to their destructors at its last stop, not at its first, and leaves the others' alone.
TEST_F(ThreadsTest, AThreadsLastStopDestroysItsValuesWhileTheEngineRunsOn) {
  int mine = 1;
  int theirs = 2;
  gDestroyed = 0;
  ThreadVar_Access(&gHandle, CountDestroyed);
  gHandle->Set(&mine);
  int afterFirstStop = -1;
  int afterLastStop = -1;
  std::thread other([&] {
    gco_Initialize(1);
    gco_Initialize(1);
    gHandle->Set(&theirs);
    gco_Initialize(0);
    afterFirstStop = gDestroyed;
    gco_Initialize(0);
    afterLastStop = gDestroyed;
  });
  other.join();
  EXPECT_EQ(afterFirstStop, 0);
  EXPECT_EQ(afterLastStop, 1);
  EXPECT_GT(gco_EngineUseCount(), 0);
  EXPECT_EQ(gHandle->Get(), &mine);
}

TEST_F(ThreadsTest, TheVariableAfterTheLastIndexIsFatal) {
  // Static storage lets the captureless lambda below name the array, and starts every handle as
  // null.
  static ThreadVar* handles[ThreadVar::kCapacity + 1];
  for (int i = 0; i < ThreadVar::kCapacity; ++i) ThreadVar_Access(&handles[i], nullptr);
  EXPECT_EQ(handles[ThreadVar::kCapacity - 1]->Index(), ThreadVar::kCapacity - 1);
  EXPECT_EQ(FatalOf([] { ThreadVar_Access(&handles[ThreadVar::kCapacity], nullptr); }), "too many thread vars");
}

TEST_F(ThreadsTest, AThreadRunsItsEntryAndCleansUp) {
  gDestroyed = 0;
  ThreadVar_Access(&gHandle, CountDestroyed);
  static int value = 3;
  Thread* thread = Thread::New(
      [](void* argument) {
        gHandle->Set(argument);
        return Thread::Current() ? 42 : 0;
      },
      &value);
  EXPECT_EQ(thread->Join(), 42);
  EXPECT_EQ(gDestroyed, 1);  // its value went at its end
  thread->Release();

  Thread* attached = Thread::Attach();
  EXPECT_EQ(Thread::Current(), attached);
  rt_ThreadCleanup();
  EXPECT_EQ(Thread::Current(), nullptr);
}

TEST_F(ThreadsTest, NonReentrantLocksStopARecursion) {
  SpinLock lock;
  lock.Lock();
  EXPECT_EQ(FatalOf([&] { lock.Lock(); }), "Unexpected Recursion");
  lock.Unlock();
  uint32_t previous = lock.LockReentrant();
  // The first LockReentrant returned the earlier owner, 0; this one returns the calling thread,
  // which holds the lock by now. Restoring the first result therefore frees the lock in one step,
  // whatever the depth.
  EXPECT_EQ(lock.LockReentrant(), lock.Owner());
  lock.Restore(previous);
  EXPECT_EQ(lock.Owner(), 0u);
}

}  // namespace
}  // namespace pdfengine
