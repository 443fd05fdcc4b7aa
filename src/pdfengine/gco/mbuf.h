// Growable byte buffers (MBuf) and element vectors over them (MVec). The data is owned, or lives
// in the caller's buffer until the first change of size copies it into owned memory.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class MBuf : public Generic {
  GCO_CLASS(MBuf)

 public:
  static MBuf* NewSize(int32_t size);               // class operation 5: zero-filled
  static MBuf* NewWrap(void* data, int32_t size);   // 6: takes memory from rt_alloc; null gives null
  // 7: an object in the caller's memory over the caller's data; neither is owned.
  static MBuf* NewInPlace(void* memory, void* data, int32_t size);

  Generic* Clone() const override;  // slot 3: copies the data
  void* Data() const { return fData; }       // 4
  int32_t Size() const { return fSize; }     // 5
  void* Resize(int32_t size);                // 6
  void* Reserve(int32_t n);                  // 7: at least n bytes, growing geometrically
  void* Detach();                            // 8: the caller takes the data; the buffer is released

  ~MBuf() override;

 protected:
  void Adopt(void* data, int32_t size, bool owned);

 private:
  void* fData = nullptr;
  int32_t fSize = 0;
  bool fOwned = false;
};

class MVec : public MBuf {
  GCO_CLASS(MVec)

 public:
  static MVec* New(int32_t elementSize, int32_t count);  // class operation 5
  static MVec* NewInPlace(void* memory, void* data, int32_t elementSize, int32_t count);  // 7

  int32_t Count() const { return Size() / fElementSize; }  // slot 5
  void* Reserve(int32_t count);                             // slot 7: in elements
  int32_t ElementSize() const { return fElementSize; }

 private:
  int32_t fElementSize = 1;
};

}  // namespace pdfengine
