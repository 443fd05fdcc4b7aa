// Memory streams. FFsBuf reads a block of memory, or collects what is written into memory that
// grows by half at each overflow (1024, 1536, 2304, ...); Rewind turns what was written into
// what is read. FFsBufCSA reads a list of C strings as one stream.
#pragma once

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class FFsBuf : public FFs {
  GCO_CLASS(FFsBuf)

 public:
  // Class operation 5: a reader over the caller's data (not owned).
  static FFsBuf* New(const void* data, int32_t size);
  // 6: a reader over `size` bytes of data when given (owned when `owns`), else an empty
  // growable writer (its memory freed by the stream when `owns`, else handed to the caller by
  // GetBuffer). c is the class made, FFsBuf or a subclass.
  static FFsBuf* NewEx(int owns, void* data, int32_t size, ClassRecord* c = &gClass);
  static FFsBuf* NewOwned(void* data, int32_t size);  // 7: takes over an rt_alloc block
  static FFsBuf* NewWriter();                         // 8: the caller takes the memory
  static FFsBuf* NewOwnedWriter();                    // 9: the stream frees its memory
  // 10: a reader over the caller's data whose object lives in the caller's memory (objectSize
  // bytes at object): nothing is allocated.
  static FFsBuf* NewInPlace(void* object, int32_t objectSize, const void* data, int32_t size);

  void Close() override;                        // 9: the memory stays until Free
  void Rewind() override;                       // 15: what was written becomes what is read
  int Seek(int32_t offset, int origin) override;  // 16: clamps, answering 0, when out of range
  int32_t Tell() override;                      // 17
  int32_t Length() override;                    // 18
  int Fill() override;                          // 19: a memory stream has no more than its window
  int FlushBuffer() override;                   // 20: grows the memory
  uint8_t* Clear();                             // 21: empty and writable again
  // 22: the memory and the data's length and the read position (either may be null); a
  // writer's memory is first fitted to its data when trimming is on.
  uint8_t* GetBuffer(int32_t* length, int32_t* position);
  int32_t Resize(int32_t size);                 // 23: answers the data's length
  FFsBuf* SetTrim(int trim);                    // 24

  int32_t Trim = 1;  // fit the memory to the data on Rewind and GetBuffer

 private:
  void FitToData();
  bool fResizable = false;  // the memory comes from the allocator
};

class FFsBufCSA : public FFsBuf {
  GCO_CLASS(FFsBufCSA)

 public:
  // Class operation 11: reads the strings of a null-terminated array one after the other; null
  // for a null array or an empty one. The strings are not copied. Not random access.
  static FFsBufCSA* New(const char* const* strings);

  int Fill() override;  // 19

 private:
  const char* const* fNext = nullptr;
};

}  // namespace pdfengine
