// Byte streams over a plain virtual file or a gzip file, chosen by one flag when made. Page
// files (".zdl" is the gzip form), record streams, raster files, embedded fonts and the text
// index read and write through them. Callers may reach the open file through `handle` (a
// VGzStream for gzip, an OXU_FILE otherwise) and then count the bytes they moved themselves.
#pragma once

#include <cstdint>

#include "foundation/GzipFile.h"
#include "foundation/VirtualFile.h"

class DLBinaryInFile {
 public:
  // Opens the path "rb". A failed open leaves `handle` null; every read then delivers nothing.
  DLBinaryInFile(const char16_t* path, bool gzip);
  ~DLBinaryInFile();
  DLBinaryInFile(const DLBinaryInFile&) = delete;
  DLBinaryInFile& operator=(const DLBinaryInFile&) = delete;

  // Reads up to byteCount bytes, adds what arrived to bytesRead, and sets eof when nothing did
  // (also after damaged gzip data, or once readLimit bytes were read).
  DLBinaryInFile& Read(void* destination, uint32_t byteCount);
  // One byte; the destination stays as it was when none could be had (eof is then set).
  DLBinaryInFile& ReadByte(uint8_t* destination);
  // Gzip: the VGzClose result (-2 without a handle); plain: the VFileClose result (0 without).
  int Close();

  void* handle = nullptr;
  uint8_t eof = 0;
  int64_t bytesRead = 0;
  // The most bytes the file delivers, so that a small gzip file cannot inflate without end.
  int64_t readLimit = INT64_MAX;
  uint8_t gzip = 0;

  bool ReachedReadLimit() const { return bytesRead >= readLimit; }
  // True when another program cut the file short while it was read: it delivers nothing since,
  // and what it delivered is no whole file.
  bool CutShort() const;
  // The size of the file as stored (compressed, for gzip); 0 without a file.
  int64_t StoredLength() const;
};

class DLBinaryOutFile {
 public:
  // Opens the path "wb" (gzip at the default level when asked for).
  DLBinaryOutFile(const char16_t* path, bool gzip);
  ~DLBinaryOutFile();
  DLBinaryOutFile(const DLBinaryOutFile&) = delete;
  DLBinaryOutFile& operator=(const DLBinaryOutFile&) = delete;

  // bytesWritten grows by byteCount first. Gzip: the VGzWrite result; plain: the bytes written
  // (0 without a file).
  int Write(const void* data, uint32_t byteCount);
  // Writes the whole file out. Gzip: the VGzClose result (-2 without a handle); plain: the
  // VFileClose result (0 without). -1 means the file on disk was left as it was.
  int Close();

  void* handle = nullptr;
  int64_t bytesWritten = 0;
  uint8_t gzip = 0;
};
