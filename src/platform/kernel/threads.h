// Thread and process identity and critical sections (recursive mutexes, as on Windows: the
// owning thread may enter again and leaves as often as it entered).
#pragma once

#include <pthread.h>

#include "platform/wintypes.h"

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

struct CRITICAL_SECTION {
  pthread_mutex_t mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);
