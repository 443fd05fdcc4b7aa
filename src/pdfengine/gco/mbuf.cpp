/*
 * Ties a data pointer to its byte size and an ownership flag, which every factory sets through one
 * adopting step. Size changes go through Resize, which moves borrowed data into owned memory, and
 * the destructor frees only owned data. The vector class counts in elements but reuses the
 * byte-based growth underneath.
 */
#include "pdfengine/gco/mbuf.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(MBuf, Generic);
GCO_DEFINE_CLASS(MVec, MBuf);

MBuf* MBuf::NewSize(int32_t size) {
  MBuf* buffer = gco_New<MBuf>();
  buffer->Adopt(size > 0 ? rt_clalloc(size) : nullptr, size, true);
  return buffer;
}

MBuf* MBuf::NewWrap(void* data, int32_t size) {
  if (!data) return nullptr;
  MBuf* buffer = gco_New<MBuf>();
  buffer->Adopt(data, size, true);
  return buffer;
}

MBuf* MBuf::NewInPlace(void* memory, void* data, int32_t size) {
  MBuf* buffer = static_cast<MBuf*>(Generic::New(&gClass, memory, sizeof(MBuf)));
  buffer->Adopt(data, size, false);
  return buffer;
}

// Overwrites the fields without freeing earlier data, so it belongs on a newly made buffer only.
void MBuf::Adopt(void* data, int32_t size, bool owned) {
  fData = data;
  fSize = size;
  fOwned = owned;
}

MBuf::~MBuf() {
  if (fOwned) rt_free(fData);
}

Generic* MBuf::Clone() const {
  MBuf* copy = NewSize(fSize);
  if (fSize > 0) std::memcpy(copy->fData, fData, fSize);
  return copy;
}

void* MBuf::Resize(int32_t size) {
  if (size == fSize) return fData;
  if (fOwned && fData) {
    fData = rt_realloc(fData, size);
  } else {
    // Data in the caller's buffer, or none yet: the new data is owned.
    void* data = size > 0 ? rt_clalloc(size) : nullptr;
    if (data && fData) std::memcpy(data, fData, std::min(fSize, size));
    fData = data;
    fOwned = true;
  }
  fSize = size;
  return fData;
}

// Growth raises Size() itself, often past n. From 100 bytes, n = 150 doubles to 200, while n = 250
// gives (250 / 100 + 1) * 100 = 300.
void* MBuf::Reserve(int32_t n) {
  if (fSize >= n) return fData;
  int64_t size = int64_t{fSize} * 2;
  if (size < n) size = fSize > 0 ? (int64_t{n} / fSize + 1) * fSize : n;
  rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
  return Resize(static_cast<int32_t>(size));
}

void* MBuf::Detach() {
  // The fields are cleared before Release so that the destructor does not free the data being
  // handed over.
  void* data = fData;
  fData = nullptr;
  fSize = 0;
  fOwned = false;
  Release();
  return data;
}

MVec* MVec::New(int32_t elementSize, int32_t count) {
  MVec* vector = gco_New<MVec>();
  rt_Check(elementSize > 0 && count >= 0, "size < 0");
  int64_t size = int64_t{elementSize} * count;
  rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
  vector->fElementSize = elementSize;
  vector->Adopt(size > 0 ? rt_clalloc(static_cast<int32_t>(size)) : nullptr, static_cast<int32_t>(size), true);
  return vector;
}

MVec* MVec::NewInPlace(void* memory, void* data, int32_t elementSize, int32_t count) {
  MVec* vector = static_cast<MVec*>(Generic::New(&gClass, memory, sizeof(MVec)));
  rt_Check(elementSize > 0 && count >= 0, "size < 0");
  vector->fElementSize = elementSize;
  vector->Adopt(data, elementSize * count, false);
  return vector;
}

// Growth multiplies the current byte size, or from empty takes exactly count elements, so whole
// elements stay whole and Count() divides evenly.
void* MVec::Reserve(int32_t count) {
  int64_t size = int64_t{count} * fElementSize;
  rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
  return MBuf::Reserve(static_cast<int32_t>(size));
}

}  // namespace pdfengine
