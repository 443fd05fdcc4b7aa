// Disk files. FFsOS is the frame of a file stream and forwards every open to the calling
// thread's file-stream class, FFsBase unless another is chosen; FFsBase implements the stream
// on a C library FILE. Paths are narrow or marked UTF-16 texts (ffspath.h).
#pragma once

#include <cstdio>

#include "pdfengine/ffs/ffs.h"

namespace pdfengine {

// The class data of file-stream classes: the buffer size and the class's two openers, which
// FFsOS::Open and OpenW call for the thread's chosen class.
struct FFsOSClassData : FFsClassData {
  FFs* (*Open)(ClassRecord* c, const char* path, uint32_t mode);
  FFs* (*OpenW)(ClassRecord* c, const char16_t* path, uint32_t mode);
};

class FFsOS : public FFs {
  GCO_CLASS(FFsOS)

 public:
  // Class operation 5: opens through the thread's file-stream class; null when the file cannot
  // be opened (never an error).
  static FFs* Open(const char* path, uint32_t mode);
  static void SetStreamClass(ClassRecord* streamClass);  // 6: for the calling thread
  static FFsOS* NewFrame(ClassRecord* c, uint8_t* buffer, int32_t size);  // 7
  static FFs* OpenW(const char16_t* path, uint32_t mode);  // 8: an unmarked UTF-16 path

  // 21: the path the stream was opened with (narrow or marked UTF-16); empty when unknown.
  const char* FileName() const { return fFileName ? fFileName : ""; }
  // 22: reports reading progress to the callback; answers the stream's length.
  int32_t SetProgress(FFsProgressFn callback, void* data);
  // 23: called before each read: the percentage read, when it changed; a callback answering
  // nonzero raises Abort (FFsError).
  void Progress();

 protected:
  ~FFsOS() override;
  void SetFileName(const char* path);

  uint32_t fTotal = 0;
  uint32_t fPosition = 0;  // the file offset after the buffered data (read) or the last write

 private:
  char* fFileName = nullptr;
  FFsProgressFn fProgress = nullptr;
  void* fProgressData = nullptr;
  int fLastPercent = -1;
};

class FFsBase : public FFsOS {
  GCO_CLASS(FFsBase)

 public:
  // Class operation 5: mode is FFS_READ, FFS_WRITE, their sum, with FFS_APPEND or with
  // FFS_TRUNCATE (any other raises Failure, FFsError). A file missing for reading is looked
  // for on the search path; null when it cannot be opened.
  static FFs* OpenFile(ClassRecord* c, const char* path, uint32_t mode);
  static FFs* OpenFileW(ClassRecord* c, const char16_t* path, uint32_t mode);  // 8
  // The C library mode text of a mode, or null.
  static const char* ModeString(uint32_t mode);

  void Close() override;                          // 9
  void Flush() override;                          // 14
  int Seek(int32_t offset, int origin) override;  // 16
  int32_t Tell() override;                        // 17
  int32_t Length() override;                      // 18
  int Fill() override;                            // 19
  int FlushBuffer() override;                     // 20

 private:
  static FFs* Adopt(ClassRecord* c, FILE* file, uint32_t mode, const char* path);
  int32_t Unread() const { return ReadPtr && ReadPtr < ReadLimit ? static_cast<int32_t>(ReadLimit - ReadPtr) : 0; }

  FILE* fFile = nullptr;
};

}  // namespace pdfengine
