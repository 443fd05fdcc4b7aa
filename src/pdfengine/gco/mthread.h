// Threads, guards, spin locks and thread variables. Engine objects are used by one thread at a
// time; the few process-wide structures (class table, engine start, error registry, pools,
// thread variables) are guarded by spin locks that hold the owning thread's identifier. Engine
// state that differs per thread lives in thread variables: engine objects that map the calling
// thread to a value through one per-thread array of 256 values.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "platform/kernel/threads.h"

namespace pdfengine {

// A lock word holding the owner's thread identifier (0 when free); waiters yield between tries.
class SpinLock {
 public:
  // Not re-entrant: the owner taking it again is fatal "Unexpected Recursion".
  void Lock(rt_Where where = rt_Where::current());
  void Unlock() { fOwner.store(0, std::memory_order_release); }
  // Re-entrant: answers the value the lock had on entry, for Restore.
  uint32_t LockReentrant();
  void Restore(uint32_t previous) { fOwner.store(previous, std::memory_order_release); }
  uint32_t Owner() const { return fOwner.load(std::memory_order_acquire); }

 private:
  void Acquire(uint32_t self);
  std::atomic<uint32_t> fOwner{0};
};

class SpinGuard {
 public:
  explicit SpinGuard(SpinLock& lock, rt_Where where = rt_Where::current()) : fLock(lock) { fLock.Lock(where); }
  ~SpinGuard() { fLock.Unlock(); }
  SpinGuard(const SpinGuard&) = delete;
  SpinGuard& operator=(const SpinGuard&) = delete;

 private:
  SpinLock& fLock;
};

class ReentrantSpinGuard {
 public:
  explicit ReentrantSpinGuard(SpinLock& lock) : fLock(lock), fPrevious(lock.LockReentrant()) {}
  ~ReentrantSpinGuard() { fLock.Restore(fPrevious); }
  ReentrantSpinGuard(const ReentrantSpinGuard&) = delete;
  ReentrantSpinGuard& operator=(const ReentrantSpinGuard&) = delete;

 private:
  SpinLock& fLock;
  uint32_t fPrevious;
};

using ThreadVarDestructor = void (*)(void* value);

class ThreadVar : public Generic {
  GCO_CLASS(ThreadVar)

 public:
  static constexpr int kCapacity = 256;

  static void FactoryTerm(ClassRecord* c);
  // Class operation 5: a new variable reached through the handle word.
  static ThreadVar* New(ThreadVarDestructor destructor, ThreadVar** handle);
  // Class operation 6: passes the calling thread's values to their destructors and drops them.
  static void DestroyThreadValues();

  int32_t Release() override;  // slot 2: variables live until their class terminates
  void Set(void* value);       // slot 4
  void* Get() const;           // slot 5
  int Index() const { return fIndex; }

  ~ThreadVar() override;

 private:
  ThreadVar* fNext = nullptr;
  int fIndex = 0;
  ThreadVarDestructor fDestructor = nullptr;
  ThreadVar** fHandle = nullptr;
};

// The calling thread's value of the variable in the handle word, or null. A handle word that is
// still null gets its variable (and null is answered): users keep one static handle per variable
// and Set it when the answer is null.
void* ThreadVar_Access(ThreadVar** handle, ThreadVarDestructor destructor);

using ThreadEntry = int (*)(void* argument);

class Thread : public Generic {
  GCO_CLASS(Thread)

 public:
  static Thread* New(ThreadEntry entry, void* argument);  // class operation 5: a started thread
  static Thread* Attach();                                // 6: an object for the calling thread
  static void Yield();                                    // 7
  static void Sleep(int milliseconds);                    // 8
  // The calling thread's object, or null.
  static Thread* Current();

  int Join();  // slot 4: waits for the end and answers the exit code

  ~Thread() override;

 private:
  static void Run(Thread* self);
  friend void rt_ThreadCleanup();

  std::thread fHandle;
  uint32_t fThreadId = 0;
  ThreadEntry fEntry = nullptr;
  void* fArgument = nullptr;
  int fExitCode = 0;
  std::atomic<bool> fFinished{false};
};

class Guard : public Generic {
  GCO_CLASS(Guard)

 public:
  static Guard* New();
  void Enter();  // slot 4
  void Leave();  // slot 5

  Guard();
  ~Guard() override;

 private:
  CRITICAL_SECTION fSection;
};

// The engine clean-up of the calling thread: its thread-variable values are destroyed and an
// attached thread object is released. Runs at the end of every Thread and at the last engine stop.
void rt_ThreadCleanup();

}  // namespace pdfengine
