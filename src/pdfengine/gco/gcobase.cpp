#include "pdfengine/gco/gcobase.h"

#include <cstring>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

constinit ClassRecord Generic::gClass = gco_MakeClass<Generic>("Generic", nullptr);

namespace {

constexpr int32_t kFreedCount = -9876;

SpinLock gClassLock;   // re-entrant for its owner
SpinLock gEngineLock;  // not re-entrant
std::atomic<int32_t> gUseCount{0};  // changed under the engine lock, or from 0 to 1 by Generic
ClassRecord* gInitialised = nullptr;  // most recently initialised first
// The starts of the calling thread not yet stopped: its last stop ends its thread values (its
// FreeType library, font cache, options) even while other threads keep the engine going.
thread_local int32_t tThreadStarts = 0;

void SetFlag(ClassRecord* c, uint32_t flag) { c->flags.fetch_or(flag, std::memory_order_acq_rel); }
void ClearFlag(ClassRecord* c, uint32_t flag) { c->flags.fetch_and(~flag, std::memory_order_acq_rel); }

void CountInstance(ClassRecord* c) {
  int32_t live = c->liveCount.fetch_add(1, std::memory_order_relaxed) + 1;
  if (live > c->peakCount.load(std::memory_order_relaxed)) c->peakCount.store(live, std::memory_order_relaxed);
}

}  // namespace

ClassRecord* gco_InitClassSlow(ClassRecord* c) {
  ReentrantSpinGuard guard(gClassLock);
  auto busy = [c] { return c->flags.load(std::memory_order_acquire) & (kClassInitialised | kClassInitialising); };
  if (busy()) return c;
  if (c->parent && !c->parent->IsInitialised()) gco_InitClass(c->parent);
  if (busy()) return c;
  SetFlag(c, kClassInitialising);
  // A pool kept by an earlier termination (elements still in use) serves again.
  bool newPool = c->poolPageSize && !c->pool;
  try {
    if (newPool) c->pool = FxAlloc::New(c->instanceSize, c->poolPageSize, c->poolTableSize);
    c->factoryInit(c);
  } catch (...) {
    // A fatal hook or an error left the initialisation: the class stays uninitialised.
    if (newPool) {
      gco_Release(c->pool);
      c->pool = nullptr;
    }
    ClearFlag(c, kClassInitialising);
    throw;
  }
  c->next = gInitialised;
  gInitialised = c;
  ClearFlag(c, kClassInitialising);
  SetFlag(c, kClassInitialised);
  return c;
}

void gco_Initialize(int start) {
  if (start) {
    {
      SpinGuard guard(gEngineLock);
      ++gUseCount;
    }
    ++tThreadStarts;
    gco_InitClass(&Generic::gClass);
    return;
  }
  const bool threadsLastStop = tThreadStarts > 0 && --tThreadStarts == 0;
  SpinGuard guard(gEngineLock);
  int32_t count = gUseCount.load(std::memory_order_acquire);
  if (count <= 0) return;
  gUseCount.store(--count, std::memory_order_release);
  // Under the engine lock: no other thread terminates the variables while this one's values go.
  if (count > 0) {
    if (threadsLastStop) rt_ThreadCleanup();
    return;
  }
  rt_ThreadCleanup();
  gco_TerminateClasses();
}

int32_t gco_EngineUseCount() { return gUseCount.load(std::memory_order_acquire); }

void gco_TerminateClass(ClassRecord* c) {
  ReentrantSpinGuard guard(gClassLock);
  if (!c->IsInitialised()) return;
  c->factoryTerm(c);
  if (c->IsInitialised()) Generic::FactoryTerm(c);
  // Out of the list, so that a class terminated alone and initialised again is listed once.
  for (ClassRecord** at = &gInitialised; *at; at = &(*at)->next) {
    if (*at == c) {
      *at = c->next;
      break;
    }
  }
  c->next = nullptr;
}

void gco_TerminateClasses() {
  ReentrantSpinGuard guard(gClassLock);
  while (ClassRecord* c = gInitialised) gco_TerminateClass(c);
}

ClassRecord* gco_InitialisedClasses() { return gInitialised; }

void Generic::FactoryInit(ClassRecord* c) {
  if (c != &Generic::gClass) return;
  // The first use of any class starts the engine. No engine lock here: the class lock is held,
  // and the engine lock is only ever taken before it.
  int32_t idle = 0;
  gUseCount.compare_exchange_strong(idle, 1, std::memory_order_acq_rel);
}

void Generic::FactoryTerm(ClassRecord* c) {
  if (c->pool && c->pool->InUse() == 0) {
    c->pool->Release();
    c->pool = nullptr;
  }
  ClearFlag(c, kClassInitialised);
  c->liveCount.store(0, std::memory_order_relaxed);
  c->peakCount.store(0, std::memory_order_relaxed);
}

Generic* gco_Place(ClassRecord* c, void* memory, int32_t size, const Generic* source) {
  gco_InitClass(c);
  rt_Check(!(c->flags.load(std::memory_order_acquire) & kClassAbstract),
           "assert: !(c->fgClassFlags & kClassAbstract)");
  if (size == 0) size = c->instanceSize;
  if (memory) {
    rt_Check(size >= c->instanceSize, "assert: size >= c->fgInstanceSize");
    std::memset(memory, 0, size);
  } else if (c->pool) {
    rt_Check(size == c->instanceSize, "assert: size == c->fgInstanceSize");
    memory = c->pool->AllocLocked();
  } else {
    rt_Check(size >= c->instanceSize, "assert: size >= c->fgInstanceSize");
    memory = rt_clalloc(size);
  }
  if (!memory) return nullptr;
  Generic* object = source ? c->copy(memory, *source) : c->construct(memory);
  object->fClass = c;
  return object;
}

Generic* Generic::New(ClassRecord* c, void* memory, int32_t size) {
  bool inCaller = memory != nullptr;
  Generic* object = gco_Place(c, memory, size, nullptr);
  if (!object) return nullptr;
  object->fInCallerMemory = inCaller;
  if (!(inCaller && (c->flags.load(std::memory_order_acquire) & kClassUncountedInCaller))) CountInstance(c);
  return object;
}

Generic* Generic::Clone() const {
  ClassRecord* c = gco_InitClass(fClass);
  rt_Check(c->copy != nullptr, "unimplemented method");
  Generic* copy = gco_Place(c, nullptr, 0, this);
  if (copy) CountInstance(c);
  return copy;
}

ClassRecord* Generic::IsSubclassOf(ClassRecord* c, ClassRecord* other) {
  for (ClassRecord* walk = other; walk; walk = walk->parent) {
    if (walk == c) return other;
  }
  return nullptr;
}

Generic* Generic::Cast(ClassRecord* c, const Generic* object) {
  if (!object || !object->fClass) return nullptr;
  gco_InitClass(c);
  return IsSubclassOf(c, object->fClass) ? const_cast<Generic*>(object) : nullptr;
}

int32_t Generic::AddRef() {
  if (fRefCount <= 0) return fRefCount;
  fRefCount = static_cast<int32_t>(static_cast<uint32_t>(fRefCount) + 1u);
  if (fRefCount < 0) {
    // Named by a serial number, not by its address.
    static std::atomic<int32_t> overlyUsed{0};
    rt_Note("Overly-Used object %d Class %s will never be freed", ++overlyUsed, fClass->name);
  }
  return fRefCount;
}

int32_t Generic::Release() {
  if (fRefCount <= 0) return fRefCount;
  if (--fRefCount > 0) return fRefCount;
  fRefCount = kFreedCount;
  Free();
  return 0;
}

Generic::~Generic() {
  if (fFacet) {
    Generic* facet = fFacet;
    fFacet = nullptr;
    facet->Release();
  }
}

void Generic::Free() {
  ClassRecord* c = fClass;
  bool inCaller = fInCallerMemory;
  if (c) c->liveCount.fetch_sub(1, std::memory_order_relaxed);
  this->~Generic();
  if (inCaller) return;
  if (c && c->pool) {
    c->pool->FreeLocked(this);
  } else {
    rt_free(this);
  }
}

int32_t gco_AddRef(Generic* object) { return object ? object->AddRef() : 0; }
int32_t gco_Release(Generic* object) { return object ? object->Release() : 0; }

}  // namespace pdfengine
