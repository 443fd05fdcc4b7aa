// The base classes of every filter: FFsFilter, a stream stacked on another (its File), and
// FFswEOD, a filter that knows where its data ends. A decoding filter reads its File and offers
// the decoded bytes; an encoding filter takes bytes and writes their encoding to its File.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

class FFsFilter : public FFs {
  GCO_CLASS(FFsFilter)

 public:
  // Class operation 5: a filter of class c over file (which it holds a reference to), in mode
  // FFS_READ (decode) or FFS_WRITE (encode), with a buffer of the class's default size.
  static FFsFilter* New(ClassRecord* c, FFs* file, uint32_t mode);
  // 6: the same over the caller's buffer, or a new one of `size` bytes (0: the default).
  static FFsFilter* NewBuffered(ClassRecord* c, FFs* file, uint32_t mode, uint8_t* buffer, int32_t size);

  Generic* Clone() const override;  // 3: null; filters that can be cloned say so
  FFs* Root() override;             // 4: the root of File
  // 5: replaces File when it is the bottom of the chain (no reference changes hands), else
  // passes the new bottom down.
  void SetBase(FFs* base) override;
  FFs* Base() override;             // 6: File
  // 9: an encoder flushes; File is closed when the filter holds its last reference.
  void Close() override;
  void Flush() override;            // 14: what is pending, then File
  int32_t Tell() override;          // 17: File's position, less unread or plus pending bytes

  FFs* File = nullptr;

 protected:
  ~FFsFilter() override;
};

// Typed construction for filter classes: New or NewBuffered of class T.
template <class T>
T* FFsFilter_Make(FFs* file, uint32_t mode, uint8_t* buffer = nullptr, int32_t size = 0) {
  return static_cast<T*>(FFsFilter::NewBuffered(&T::gClass, file, mode, buffer, size));
}

class FFswEOD : public FFsFilter {
  GCO_CLASS(FFswEOD)

 public:
  void Close() override;  // 9: an encoder ends its data first
  // 14: a decoder skips its decoded data to the end, leaving File after the filtered data.
  void Flush() override;

  int32_t EndOfData = 0;  // once set, the next Fill ends the data

 protected:
  // What an encoder writes after the last byte written to it (an end marker, the last partial
  // group or block): nothing unless its format has an ending.
  virtual void EndEncoding() {}
  // For Fill: true (after marking the end) when the data has ended.
  bool EndReached() {
    if (!EndOfData && ReadPtr) return false;
    ReadPtr = nullptr;
    return true;
  }
  // For Fill: the window Buffer..end, or the end of the data when it is empty.
  int Deliver(uint8_t* end);
  // For a Read of a decoder that can decode into any memory (an encoder reads as any stream):
  // what the window holds first, then, while at least `least` bytes are wanted, decoding
  // straight into the destination by decode(out, end) (answering the end of what it wrote, and
  // setting EndOfData at the end of the data), then Fill for the rest. The bytes are those Fill
  // would give, without the copy; past the bytes answered, the destination may have changed.
  template <class Decode>
  int32_t ReadInPlace(void* destination, int32_t count, int32_t least, Decode decode) {
    if (!FFS_IsRead(this)) return FFs::Read(destination, count);
    auto* out = static_cast<uint8_t*>(destination);
    int32_t done = 0;
    if (ReadPtr && ReadPtr < ReadLimit && count > 0) {
      done = static_cast<int32_t>(std::min<ptrdiff_t>(count, ReadLimit - ReadPtr));
      std::memcpy(out, ReadPtr, static_cast<size_t>(done));
      ReadPtr += done;
    }
    while (count - done >= least && ReadPtr && !EndOfData) {
      const uint8_t* end = decode(out + done, out + count);
      if (end == out + done) break;
      done += static_cast<int32_t>(end - (out + done));
    }
    return done + FFs::Read(out + done, count - done);
  }
};

}  // namespace pdfengine
