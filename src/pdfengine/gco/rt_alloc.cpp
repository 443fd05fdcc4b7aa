/*
 * Wraps the C heap with checked 32-bit sizes, retries and a count of live blocks. The X forms
 * multiply through Product, and calls that make a new block end in rt_alloc, which checks the
 * size, asks malloc through WithRetries and counts the block. rt_free takes one off that count, so
 * a block from here goes back through rt_free and not through plain free. The counters are shared
 * by the threads and use relaxed atomics, since they order no other data.
 */
#include "pdfengine/gco/rt_alloc.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace pdfengine {

namespace {

std::atomic<int32_t> gLive{0};
std::atomic<int32_t> gPeak{0};

void CountAllocation() {
  int32_t live = gLive.fetch_add(1, std::memory_order_relaxed) + 1;
  int32_t peak = gPeak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once another thread has stored a peak at
  // least as high as live.
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
}

// Tries the system allocation again as long as the out-of-memory hook asks for it.
template <class Attempt>
void* WithRetries(int32_t size, const char* exhausted, rt_Where where, Attempt&& attempt) {
  for (;;) {
    if (void* memory = attempt()) return memory;
    // A non-zero answer from the hook loops for another attempt, without limit; a missing hook or
    // a zero answer is fatal.
    if (!rt_MemoryHook || !rt_MemoryHook(size)) rt_Fatal(exhausted, where);
  }
}

int32_t Product(int32_t count, int32_t size, const char* overflow, rt_Where where) {
  rt_Check(count >= 0 && size >= 0, "size < 0", where);
  // The 64-bit product cannot wrap: 65536 times 32768 gives 2147483648, one above INT32_MAX, and
  // is refused.
  int64_t product = static_cast<int64_t>(count) * size;
  rt_Check(product <= INT32_MAX, overflow, where);
  return static_cast<int32_t>(product);
}

}  // namespace

void* rt_alloc(int32_t size, rt_Where where) {
  rt_Check(size >= 0, "size < 0", where);
  if (size == 0) {
    rt_NoteAt(rt_SourceName(where.file_name()), static_cast<int>(where.line()), "rt_alloc(0)");
    return nullptr;
  }
  void* memory = WithRetries(size, "rt_alloc: Out Of Memory", where, [&] { return std::malloc(size); });
  CountAllocation();
  return memory;
}

void* rt_clalloc(int32_t size, rt_Where where) {
  void* memory = rt_alloc(size, where);
  if (memory) std::memset(memory, 0, size);
  return memory;
}

void* rt_allocX(int32_t count, int32_t size, rt_Where where) {
  return rt_alloc(Product(count, size, "rt_allocX: count overflow", where), where);
}

void* rt_clallocX(int32_t count, int32_t size, rt_Where where) {
  return rt_clalloc(Product(count, size, "rt_clallocX: count overflow", where), where);
}

void* rt_realloc(void* memory, int32_t size, rt_Where where) {
  rt_Check(memory != nullptr, "rt_realloc(NULL)", where);
  rt_Check(size >= 0, "size < 0", where);
  if (size == 0) {
    rt_NoteAt(rt_SourceName(where.file_name()), static_cast<int>(where.line()), "rt_realloc(0)");
    rt_free(memory);
    return nullptr;
  }
  // A failed realloc leaves the old block intact, so a retry can pass the same pointer. The live
  // count stays, because one block replaces another.
  return WithRetries(size, "rt_realloc: Out Of Memory", where, [&] { return std::realloc(memory, size); });
}

void* rt_reallocX(void* memory, int32_t count, int32_t size, rt_Where where) {
  return rt_realloc(memory, Product(count, size, "rt_allocX: count overflow", where), where);
}

void* rt_memdup(const void* source, int32_t length, rt_Where where) {
  rt_Check(source != nullptr, "assert: p", where);
  void* copy = rt_alloc(length, where);
  if (copy) std::memcpy(copy, source, length);
  return copy;
}

void* rt_memdupX(const void* source, int32_t count, int32_t size, rt_Where where) {
  rt_Check(source != nullptr, "assert: p", where);
  return rt_memdup(source, Product(count, size, "rt_allocX: count overflow", where), where);
}

void rt_free(void* memory) {
  if (!memory) return;
  std::free(memory);
  gLive.fetch_sub(1, std::memory_order_relaxed);
}

int32_t rt_AllocLiveCount() { return gLive.load(std::memory_order_relaxed); }
int32_t rt_AllocPeakCount() { return gPeak.load(std::memory_order_relaxed); }

}  // namespace pdfengine
