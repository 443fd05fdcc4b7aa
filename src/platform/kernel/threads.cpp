#include "platform/kernel/threads.h"

#include <pthread.h>
#include <unistd.h>

namespace {

// A thread's id, asked of the kernel once: every message sent and every window looked up asks
// for it. A child made by fork is a new thread under the same variable, so it asks again.
thread_local DWORD threadId = 0;

const int forgetInChild = pthread_atfork(nullptr, nullptr, [] { threadId = 0; });

}  // namespace

DWORD GetCurrentThreadId() {
  if (threadId == 0) threadId = static_cast<DWORD>(::gettid());
  return threadId;
}
DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(&section->mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
}

void DeleteCriticalSection(CRITICAL_SECTION* section) { pthread_mutex_destroy(&section->mutex); }
void EnterCriticalSection(CRITICAL_SECTION* section) { pthread_mutex_lock(&section->mutex); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) {
  return pthread_mutex_trylock(&section->mutex) == 0 ? TRUE : FALSE;
}
void LeaveCriticalSection(CRITICAL_SECTION* section) { pthread_mutex_unlock(&section->mutex); }
