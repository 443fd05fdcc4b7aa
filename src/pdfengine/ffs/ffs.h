// FFs: the engine's one stream abstraction. Files, memory blocks, PDF stream data, every filter
// and every writer is an FFs: a buffered stream whose buffer serves a read window
// (ReadPtr..ReadLimit) and a write window (WritePtr..WriteLimit).
//
// The buffer contract, on which every subclass and caller relies:
// - Reading: while ReadPtr is set and below ReadLimit, the bytes up to ReadLimit are data a
//   reader may take directly, advancing ReadPtr. An exhausted window is refilled by Fill, which
//   either gives a new window and answers nonzero (the window may be empty: call it again), or
//   sets ReadPtr to null and answers 0. A null ReadPtr is the end of the data.
// - Writing: while WritePtr is below WriteLimit a writer may store bytes at WritePtr. A full
//   window goes to FlushBuffer, which consumes Buffer..WritePtr and makes room again.
// Filters, lexers and image readers use these fields inline (FFS_GetC, FFS_PutC).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

// Mode flags.
enum : uint32_t {
  FFS_READ = 0x01,
  FFS_WRITE = 0x02,
  FFS_APPEND = 0x04,    // writes go to the end of an existing file
  FFS_TRUNCATE = 0x08,  // the file is created or emptied when opened
  FFS_RANDOM = 0x10,    // the stream can seek and knows its length
};

// Seek origins.
enum : int { FFS_BEGIN = 0, FFS_CURRENT = 1, FFS_END = 2 };

// The class data of a stream class: the buffer size its constructors use when given neither
// buffer nor size. A class without data of its own has its parent's.
struct FFsClassData {
  int32_t DefaultBufferSize;
};

// Progress of a long read: called with the percentage read; nonzero cancels the read with
// Abort (FFsError).
using FFsProgressFn = int (*)(int percent, void* data);

class FFs : public Generic {
  GCO_CLASS(FFs)

 public:
  // Class operation 5: the frame of a stream of class c. Over a caller's buffer of `size` bytes
  // (not owned), or over a new buffer of `size` bytes (the class's default for 0) that the
  // stream owns. Both windows start empty; Flags are left to the subclass.
  static FFs* New(ClassRecord* c, uint8_t* buffer, int32_t size);
  static int32_t DefaultBufferSize(const ClassRecord* c);

  // The last Release closes an open stream while it is still whole, then frees it; an error
  // of that Close reaches the caller after the stream is gone.
  int32_t Release() override;

  Generic* Clone() const override;  // slot 3: a tap over a read-only random-access stream, or null
  virtual FFs* Root();              // 4: the stream at the bottom of a chain
  virtual void SetBase(FFs* base);  // 5: filters replace the bottom of their chain
  virtual FFs* Base();              // 6: the stream below, null for a bottom stream
  virtual int32_t Read(void* destination, int32_t count);    // 7: answers the bytes read
  virtual int32_t Write(const void* source, int32_t count);  // 8: answers count
  virtual void Close();                                      // 9
  virtual int IsOpen();                                      // 10
  // 11: reads up to max bytes, stopping before a byte of the stop set (its first |stopCount|
  // bytes; a negative count also stops at 0x80-0x9F), which stays unread and becomes the stop
  // byte (-1 at the end of data, with a full destination, or without a stop set).
  virtual int32_t ReadUntil(void* destination, int32_t max, const uint8_t* stops, int stopCount, int* stopByte);
  virtual int32_t PutString(const char* text);  // 12: the text without its terminator
  virtual int32_t CopyTo(FFs* target);          // 13: the rest of this stream into target
  virtual void Flush();                         // 14
  virtual void Rewind();                        // 15
  virtual int Seek(int32_t offset, int origin); // 16: nonzero on success
  virtual int32_t Tell();                       // 17: -1 when unknown
  virtual int32_t Length();                     // 18
  virtual int Fill() = 0;                       // 19
  virtual int FlushBuffer() = 0;                // 20

  uint32_t Flags = 0;
  int32_t Closed = 0;
  uint8_t* Buffer = nullptr;
  int32_t BufferSize = 0;
  int32_t OwnsBuffer = 0;
  uint8_t* ReadPtr = nullptr;  // null once the end of the data has been reached
  uint8_t* ReadLimit = nullptr;
  uint8_t* WritePtr = nullptr;
  uint8_t* WriteLimit = nullptr;

 protected:
  ~FFs() override;
  // Empties the read window without touching the end-of-data mark.
  void EmptyReadWindow() { ReadPtr = ReadLimit = Buffer; }
};

inline bool FFS_IsRead(const FFs* s) { return s->Flags & FFS_READ; }
inline bool FFS_IsWrite(const FFs* s) { return s->Flags & FFS_WRITE; }
inline bool FFS_IsRandom(const FFs* s) { return s->Flags & FFS_RANDOM; }
// Readable with random access and not writable: what taps and lengths need.
inline bool FFS_IsRandomReader(const FFs* s) {
  return (s->Flags & (FFS_READ | FFS_WRITE | FFS_RANDOM)) == (FFS_READ | FFS_RANDOM);
}

// The next byte, or -1 at the end of the data.
inline int FFS_GetC(FFs* s) {
  while (s->ReadPtr) {
    if (s->ReadPtr < s->ReadLimit) return *s->ReadPtr++;
    s->Fill();
  }
  return -1;
}
// The next byte without taking it, or -1.
inline int FFS_PeekC(FFs* s) {
  while (s->ReadPtr) {
    if (s->ReadPtr < s->ReadLimit) return *s->ReadPtr;
    s->Fill();
  }
  return -1;
}
inline void FFS_PutC(FFs* s, uint8_t byte) {
  if (s->WritePtr < s->WriteLimit) *s->WritePtr++ = byte;
  else s->Write(&byte, 1);
}

// One line: bytes up to LF, CR or CR LF (the terminator is consumed, not counted). At most
// size - 1 bytes are stored, then a zero; the rest of a longer line is read and counted.
// Answers the line's length, or -1 at the end of the data with nothing read.
int32_t FFS_ReadLine(FFs* stream, char* buffer, int32_t size);
// The whole rest of the stream as one block from rt_alloc, followed by two zero bytes; the
// length without them goes to *length. Consumes the caller's reference to the stream. Data
// beyond the ceiling raises LimitCheck (FFsError): a small compressed stream can inflate to
// more than any caller can hold.
constexpr int32_t kFFsReadAllCeiling = 256 << 20;
uint8_t* FFS_ReadAll(FFs* stream, int32_t* length, int32_t ceiling = kFFsReadAllCeiling);
// Formats with the engine's formatter and writes the text; answers its length.
int32_t FFS_Printf(FFs* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace pdfengine
