/*
 * Stores fixed-size elements in pages that are allocated on first use and reached through a table
 * of pointers. Growing the table moves the pointers but not the pages, so element addresses stay
 * valid until the array is destroyed. FxAlloc turns this into a pool: free elements are chained
 * through their own memory, and a new page is cut up when the chain is empty. Only the two Locked
 * methods take a lock, which all pools share.
 */
#include "pdfengine/gco/pgarray.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PgArray, Generic);
GCO_DEFINE_CLASS(FxAlloc, PgArray);

namespace {

constexpr int32_t kDefaultTable = 64;
constexpr int32_t kTableLimit = 1 << 30;

SpinLock gPoolLock;

}  // namespace

PgArray* PgArray::New(int32_t elementSize, int32_t perPage, int32_t tableSize) {
  PgArray* array = gco_New<PgArray>();
  array->Init(elementSize, perPage, tableSize);
  return array;
}

void PgArray::Init(int32_t elementSize, int32_t perPage, int32_t tableSize) {
  if (tableSize == 0) tableSize = kDefaultTable;
  rt_Check(tableSize >= 0, "size < 0");
  rt_Check(tableSize < kTableLimit, "rt_allocX: count overflow");
  rt_Check(elementSize > 0 && perPage <= kTableLimit, "size < 0");
  fElementSize = elementSize;
  // Rounds the page up to a power of two so that an index splits by shift and mask: 100 per page
  // gives shift 7, page size 128 and mask 127.
  fShift = 0;
  while ((1 << fShift) < perPage) ++fShift;
  fPageSize = 1 << fShift;
  fMask = fPageSize - 1;
  fTableSize = tableSize;
  fPages = static_cast<uint8_t**>(rt_clallocX(tableSize, sizeof(uint8_t*)));
}

PgArray::~PgArray() {
  if (!fPages) return;
  for (int32_t i = 0; i < fTableSize; ++i) rt_free(fPages[i]);
  rt_free(fPages);
}

Generic* PgArray::Clone() const { rt_Fatal("assert: 0"); }

void PgArray::GrowTable(int32_t page) {
  // Doubles until the page fits: a table of 64 asked for page 200 grows to 256. The 64-bit size
  // lets the check below see a result too large for int32_t.
  int64_t size = fTableSize;
  while (size <= page) size *= 2;
  rt_Check(size <= INT32_MAX, "rt_clallocX: count overflow");
  int32_t newSize = static_cast<int32_t>(size);
  fPages = static_cast<uint8_t**>(rt_reallocX(fPages, newSize, sizeof(uint8_t*)));
  std::fill(fPages + fTableSize, fPages + newSize, nullptr);
  fTableSize = newSize;
}

void* PgArray::Get(int32_t index) {
  if (index < 0) return nullptr;
  int32_t page = index >> fShift;
  if (page >= fTableSize) GrowTable(page);
  if (!fPages[page]) fPages[page] = static_cast<uint8_t*>(rt_clallocX(fPageSize, fElementSize));
  if (page >= fPagesUsed) fPagesUsed = page + 1;
  return fPages[page] + static_cast<int64_t>(index & fMask) * fElementSize;
}

void* PgArray::Peek(int32_t index) const {
  if (index < 0) return nullptr;
  int32_t page = index >> fShift;
  if (page >= fTableSize || !fPages[page]) return nullptr;
  return fPages[page] + static_cast<int64_t>(index & fMask) * fElementSize;
}

void PgArray::Write(int32_t index, const void* source, int32_t n) {
  const uint8_t* from = static_cast<const uint8_t*>(source);
  while (n > 0) {
    int32_t run = std::min(n, RoomInPage(index));
    std::memcpy(Get(index), from, static_cast<size_t>(run) * fElementSize);
    from += static_cast<size_t>(run) * fElementSize;
    index += run;
    n -= run;
  }
}

// Both runs must each lie within one page. They may overlap there, hence memmove. Get may grow the
// table, but source stays valid because pages do not move.
void PgArray::MoveRun(int32_t to, int32_t from, int32_t n) {
  const void* source = Peek(from);
  if (!source) return;
  std::memmove(Get(to), source, static_cast<size_t>(n) * fElementSize);
}

void PgArray::ShiftDown(int32_t to, int32_t gap, int32_t end) {
  for (int32_t from = to + gap; from < end;) {
    int32_t run = std::min({end - from, RoomInPage(from), RoomInPage(to)});
    MoveRun(to, from, run);
    from += run;
    to += run;
  }
}

void PgArray::InsertRun(int32_t at, const void* source, int32_t n, int32_t end) {
  // Backwards, so that runs moved up never overwrite what is still to be moved.
  for (int32_t fromEnd = end; fromEnd > at;) {
    int32_t toEnd = fromEnd + n;
    // The run ends at fromEnd and may not cross a page start on either side. With page size 4, at
    // 2, n 3 and end 6, element 5 moves to 8, then 4 to 7, then 2 and 3 to 5 and 6.
    int32_t run = std::min({fromEnd - at, ((fromEnd - 1) & fMask) + 1, ((toEnd - 1) & fMask) + 1});
    MoveRun(toEnd - run, fromEnd - run, run);
    fromEnd -= run;
  }
  Write(at, source, n);
}

FxAlloc* FxAlloc::New(int32_t elementSize, int32_t perPage, int32_t tableSize) {
  FxAlloc* pool = gco_New<FxAlloc>();
  // A free element holds its FreeLink in place, so it must be at least that large.
  pool->Init(std::max<int32_t>(elementSize, sizeof(FreeLink)), perPage, tableSize);
  rt_Check(pool->PageSize() >= 2, "assert: pageSize >= 2");
  return pool;
}

// A recycled element is not cleared and still begins with its old link, so the caller must
// initialise it.
void* FxAlloc::Alloc() {
  if (!fFree) return Grow();
  FreeLink* element = fFree;
  fFree = element->next;
  ++fInUse;
  return element;
}

void* FxAlloc::Grow() {
  int32_t first = PagesUsed() * PageSize();
  uint8_t* page = static_cast<uint8_t*>(Get(first));
  // Elements 1 .. page size - 1 go in front of the free list, lowest address first.
  for (int32_t i = PageSize() - 1; i >= 1; --i) {
    FreeLink* element = reinterpret_cast<FreeLink*>(page + static_cast<size_t>(i) * ElementSize());
    element->next = fFree;
    fFree = element;
  }
  ++fInUse;
  return page;
}

// The element must come from this pool and be in use. It becomes the next one handed out; its page
// is kept until the pool is destroyed.
void FxAlloc::FreeElement(void* element) {
  FreeLink* link = static_cast<FreeLink*>(element);
  link->next = fFree;
  fFree = link;
  --fInUse;
}

void* FxAlloc::AllocLocked() {
  SpinGuard guard(gPoolLock);
  return Alloc();
}

void FxAlloc::FreeLocked(void* element) {
  SpinGuard guard(gPoolLock);
  FreeElement(element);
}

}  // namespace pdfengine
