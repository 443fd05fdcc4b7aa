// Paged arrays and fixed-size element pools. Elements live in pages of 2^k elements created on
// first touch and zero-filled; pages never move, so element addresses stay valid for the life of
// the array. FxAlloc hands out fixed-size elements from such pages in constant time and gives
// nothing back to the system before the pool dies; the per-class instance pools are FxAllocs.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PgArray : public Generic {
  GCO_CLASS(PgArray)

 public:
  // Class operation 5. A table size of 0 means 64.
  static PgArray* New(int32_t elementSize, int32_t perPage, int32_t tableSize);

  Generic* Clone() const override;  // slot 3: fatal, pages are not shared

  // Slot 4: the element's address, creating its page; null for a negative index.
  void* Get(int32_t index);
  // Slot 5: the element's address, or null when its page does not exist.
  void* Peek(int32_t index) const;
  // Slot 6: elements from the index to the end of its page.
  int32_t RoomInPage(int32_t index) const { return fPageSize - (index & fMask); }
  // Slot 7: copies n elements in at the index.
  void Write(int32_t index, const void* source, int32_t n);
  // Slot 8: moves the elements [to + gap, end) down to `to`.
  void ShiftDown(int32_t to, int32_t gap, int32_t end);
  // Slot 9: moves [at, end) up by n and writes the n elements at `at`.
  void InsertRun(int32_t at, const void* source, int32_t n, int32_t end);

  int32_t ElementSize() const { return fElementSize; }
  int32_t PageSize() const { return fPageSize; }
  int32_t TableSize() const { return fTableSize; }
  int32_t PagesUsed() const { return fPagesUsed; }

  ~PgArray() override;

 protected:
  void Init(int32_t elementSize, int32_t perPage, int32_t tableSize);

 private:
  void GrowTable(int32_t page);
  // Copies a run that lies within one page on both sides; a source page never created is skipped.
  void MoveRun(int32_t to, int32_t from, int32_t n);

  int32_t fElementSize = 0;
  int32_t fPageSize = 1;
  int32_t fShift = 0;
  int32_t fMask = 0;
  int32_t fTableSize = 0;
  int32_t fPagesUsed = 0;
  uint8_t** fPages = nullptr;
};

class FxAlloc : public PgArray {
  GCO_CLASS(FxAlloc)

 public:
  // Class operation 5: elements of at least a pointer's size.
  static FxAlloc* New(int32_t elementSize, int32_t perPage, int32_t tableSize);

  void* Alloc();                      // slot 10
  void FreeElement(void* element);    // slot 11
  void* Grow();                       // slot 12: takes a new page, hands out its first element
  int32_t InUse() const { return fInUse; }  // slot 13
  void* AllocLocked();                // slot 14: Alloc under the process-wide pool lock
  void FreeLocked(void* element);     // slot 15

 private:
  struct FreeLink {
    FreeLink* next;
  };
  FreeLink* fFree = nullptr;
  int32_t fInUse = 0;
};

}  // namespace pdfengine
