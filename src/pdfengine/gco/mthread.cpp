/*
 * Runs engine threads and gives each thread its own values for shared variables. A variable is an
 * index into a per-thread array that is created on the first Set; a global list links the
 * variables so that their destructors can be run when a thread cleans up. Terminating the variable
 * class raises a generation number, which makes arrays left in other threads stale. Spin locks
 * guard the list and the handle words, and user destructors run outside the list lock.
 */
#include "pdfengine/gco/mthread.h"

#include <chrono>

#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ThreadVar, Generic);
GCO_DEFINE_CLASS(Thread, Generic);
GCO_DEFINE_CLASS(Guard, Generic);

namespace {

uint32_t CurrentThreadId() {
  thread_local const uint32_t id = GetCurrentThreadId();
  return id;
}

SpinLock gAccessLock;    // handle words
SpinLock gVariableLock;  // the list of variables and the next index
ThreadVar* gVariables = nullptr;
int gNextIndex = 0;
// Raised each time the variables are terminated: a thread's array from an earlier generation
// belongs to variables that no longer exist and is never read again.
std::atomic<uint64_t> gGeneration{1};

struct ThreadValues {
  void** values = nullptr;
  uint64_t generation = 0;

  void** Current() {
    // Indexes restart at 0 after a termination, so without this test a new variable could read the
    // value an old one left in the same slot.
    if (values && generation != gGeneration.load(std::memory_order_acquire)) Drop();
    return values;
  }
  // Frees the array alone; the values in it are not passed to their destructors.
  void Drop() {
    rt_free(values);
    values = nullptr;
  }
  ~ThreadValues() { Drop(); }
};
thread_local ThreadValues tValues;

thread_local Thread* tCurrentThread = nullptr;

}  // namespace

void SpinLock::Acquire(uint32_t self) {
  uint32_t expected = 0;
  while (!fOwner.compare_exchange_weak(expected, self, std::memory_order_acquire, std::memory_order_relaxed)) {
    // A failed exchange stores the owner it saw in expected; left there, the next try would match
    // that owner and take a held lock.
    expected = 0;
    std::this_thread::yield();
  }
}

void SpinLock::Lock(rt_Where where) {
  uint32_t self = CurrentThreadId();
  if (Owner() == self) rt_Fatal("Unexpected Recursion", where);
  Acquire(self);
}

// A nested call returns the caller's own identifier, so its Restore leaves the lock held; the
// outermost call returns 0, and its Restore frees it.
uint32_t SpinLock::LockReentrant() {
  uint32_t self = CurrentThreadId();
  if (Owner() == self) return self;
  Acquire(self);
  return 0;
}

void ThreadVar::FactoryTerm(ClassRecord* c) {
  ThreadVar* variable;
  {
    SpinGuard guard(gVariableLock);
    variable = gVariables;
    gVariables = nullptr;
    gNextIndex = 0;
    gGeneration.fetch_add(1, std::memory_order_acq_rel);
  }
  while (variable) {
    ThreadVar* next = variable->fNext;
    // Free is called directly because Release on a variable only reports the count. The destructor
    // also nulls the handle word, so a later access makes a new variable.
    variable->Free();
    variable = next;
  }
  Generic::FactoryTerm(c);
}

ThreadVar* ThreadVar::New(ThreadVarDestructor destructor, ThreadVar** handle) {
  ThreadVar* variable = gco_New<ThreadVar>();
  {
    SpinGuard guard(gVariableLock);
    if (gNextIndex < kCapacity) {
      variable->fIndex = gNextIndex++;
      variable->fDestructor = destructor;
      variable->fHandle = handle;
      variable->fNext = gVariables;
      gVariables = variable;
      return variable;
    }
  }
  // Reached only when the table is full, after the guard's scope has ended and the list lock is
  // free again.
  variable->Free();
  rt_Fatal("too many thread vars");
}

ThreadVar::~ThreadVar() {
  if (fHandle) *fHandle = nullptr;
}

int32_t ThreadVar::Release() { return RefCount(); }

void ThreadVar::Set(void* value) {
  void** values = tValues.Current();
  if (!values) {
    values = static_cast<void**>(rt_clallocX(kCapacity, sizeof(void*)));
    tValues.values = values;
    tValues.generation = gGeneration.load(std::memory_order_acquire);
  }
  values[fIndex] = value;
}

void* ThreadVar::Get() const {
  void** values = tValues.Current();
  return values ? values[fIndex] : nullptr;
}

void ThreadVar::DestroyThreadValues() {
  void** values = tValues.Current();
  if (!values) return;
  ThreadVar* variable;
  {
    // Only the list head is read under the lock, which is not re-entrant: a destructor that
    // created a variable while it was held would be fatal.
    SpinGuard guard(gVariableLock);
    variable = gVariables;
  }
  for (; variable; variable = variable->fNext) {
    void* value = values[variable->fIndex];
    // The slot is cleared first, so Get inside the destructor answers null. Destructors also
    // receive null for variables this thread never set.
    values[variable->fIndex] = nullptr;
    if (variable->fDestructor) variable->fDestructor(value);
  }
  tValues.Drop();
}

void* ThreadVar_Access(ThreadVar** handle, ThreadVarDestructor destructor) {
  // Initialised before the lock: a class initialising under the class lock may reach here.
  ThreadVar::Class();
  // Held across both test and creation, so two threads arriving with a null handle end up sharing
  // one variable.
  SpinGuard guard(gAccessLock);
  if (*handle) return (*handle)->Get();
  *handle = ThreadVar::New(destructor, handle);
  return nullptr;
}

Thread* Thread::New(ThreadEntry entry, void* argument) {
  Thread* thread = gco_New<Thread>();
  thread->fEntry = entry;
  thread->fArgument = argument;
  // Taken before the thread starts, since Run may reach its own Release before this function
  // returns.
  thread->AddRef();  // the running thread's own reference
  thread->fHandle = std::thread(&Thread::Run, thread);
  return thread;
}

void Thread::Run(Thread* self) {
  tCurrentThread = self;
  self->fThreadId = CurrentThreadId();
  rt_ErrorValues error;
  // An engine error raised by the entry function ends here and becomes exit code -1.
  if (!rt_Protect(error, [&] { self->fExitCode = self->fEntry(self->fArgument); })) self->fExitCode = -1;
  self->fFinished.store(true, std::memory_order_release);
  rt_ThreadCleanup();
  tCurrentThread = nullptr;
  // Comes last because it may drop the final reference and destroy the object.
  self->Release();
}

Thread* Thread::Attach() {
  Thread* thread = gco_New<Thread>();
  thread->fThreadId = CurrentThreadId();
  // The thread slot keeps the object's only reference, which rt_ThreadCleanup releases; the
  // caller's pointer is borrowed.
  tCurrentThread = thread;
  ThreadVar::Class();
  return thread;
}

void Thread::Yield() { std::this_thread::yield(); }

void Thread::Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Thread* Thread::Current() { return tCurrentThread; }

int Thread::Join() {
  if (fHandle.joinable()) fHandle.join();
  return fExitCode;
}

Thread::~Thread() {
  // Destroying a joinable std::thread ends the process, and the last Release may run on the thread
  // itself, which cannot join itself.
  if (fHandle.joinable()) fHandle.detach();
}

Guard::Guard() { InitializeCriticalSection(&fSection); }
Guard::~Guard() { DeleteCriticalSection(&fSection); }
Guard* Guard::New() { return gco_New<Guard>(); }
void Guard::Enter() { EnterCriticalSection(&fSection); }
void Guard::Leave() { LeaveCriticalSection(&fSection); }

void rt_ThreadCleanup() {
  if (ThreadVar::gClass.IsInitialised()) ThreadVar::DestroyThreadValues();
  Thread* thread = tCurrentThread;
  // A null entry marks an attached object; a started thread is released by Run instead.
  if (thread && !thread->fEntry) {
    tCurrentThread = nullptr;
    thread->Release();
  }
}

}  // namespace pdfengine
