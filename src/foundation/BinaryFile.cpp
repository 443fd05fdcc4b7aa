/*
 * Sends each read, write and close to the gzip or the plain file functions. The gzip flag tells
 * the real type behind the untyped `handle`, so the two must not be changed apart. Constructors
 * open and destructors close; Close clears `handle`, so closing early and then destroying the
 * object releases the file once.
 */
#include "foundation/BinaryFile.h"

#include <algorithm>

namespace {
// Gzip reads report their count as an int: large requests go in pieces.
constexpr uint32_t kGzipReadPiece = 1u << 30;
}

DLBinaryInFile::DLBinaryInFile(const char16_t* path, bool gzipFile) : gzip(gzipFile) {
  handle = gzip ? static_cast<void*>(VGzOpen(path, u"rb", nullptr))
                : static_cast<void*>(VFileOpen(path, u"rb"));
}

DLBinaryInFile::~DLBinaryInFile() { Close(); }

DLBinaryInFile& DLBinaryInFile::Read(void* destination, uint32_t byteCount) {
  const uint32_t requested = byteCount;
  // With readLimit 100 and 90 bytes read, a request for 20 becomes 10. The difference is held at
  // 0, since bytesRead may already lie past a limit set later.
  byteCount = static_cast<uint32_t>(std::min<int64_t>(byteCount, std::max<int64_t>(readLimit - bytesRead, 0)));
  int64_t delivered = 0;
  if (gzip) {
    auto* out = static_cast<uint8_t*>(destination);
    while (delivered < byteCount) {
      // 3,000,000,000 bytes go as two pieces of 1,073,741,824 and one of 852,516,352.
      const uint32_t piece = std::min<uint32_t>(kGzipReadPiece, byteCount - static_cast<uint32_t>(delivered));
      const int got = VGzRead(static_cast<VGzStream*>(handle), out + delivered, piece);
      if (got > 0) delivered += got;
      // A short piece means the end of the data and a negative result an error; what came before
      // still counts.
      if (got < static_cast<int>(piece)) break;
    }
  } else {
    delivered = static_cast<int64_t>(VFileRead(destination, 1, byteCount, static_cast<OXU_FILE*>(handle)));
  }
  // A partly filled request leaves eof alone, and a request for 0 bytes never sets it.
  if (delivered == 0 && requested != 0) eof = 1;
  bytesRead += delivered;
  return *this;
}

DLBinaryInFile& DLBinaryInFile::ReadByte(uint8_t* destination) {
  uint8_t byte = 0;
  // The limit is tested first, so no byte is taken from the file once it is reached.
  const bool got = !ReachedReadLimit() && (gzip ? VGzRead(static_cast<VGzStream*>(handle), &byte, 1) > 0
                                                : VFileRead(&byte, 1, 1, static_cast<OXU_FILE*>(handle)) == 1);
  if (got) {
    *destination = byte;
    ++bytesRead;
  } else {
    eof = 1;
  }
  return *this;
}

// Ask before Close: without a handle the answer is false.
bool DLBinaryInFile::CutShort() const {
  if (handle == nullptr) return false;
  const OXU_FILE* file = gzip ? static_cast<const VGzStream*>(handle)->file : static_cast<const OXU_FILE*>(handle);
  return file != nullptr && file->cutShort != 0;
}

int64_t DLBinaryInFile::StoredLength() const {
  if (handle == nullptr) return 0;
  const OXU_FILE* file = gzip ? static_cast<const VGzStream*>(handle)->file : static_cast<const OXU_FILE*>(handle);
  return file != nullptr ? file->length : 0;
}

int DLBinaryInFile::Close() {
  int result = 0;
  if (gzip) {
    result = VGzClose(static_cast<VGzStream*>(handle));
  } else if (handle != nullptr) {
    result = VFileClose(static_cast<OXU_FILE*>(handle));
  }
  handle = nullptr;
  return result;
}

DLBinaryOutFile::DLBinaryOutFile(const char16_t* path, bool gzipFile) : gzip(gzipFile) {
  handle = gzip ? static_cast<void*>(VGzOpen(path, u"wb", nullptr))
                : static_cast<void*>(VFileOpen(path, u"wb"));
}

// The result of this Close is lost; a caller who must know whether the file was written calls
// Close itself.
DLBinaryOutFile::~DLBinaryOutFile() { Close(); }

int DLBinaryOutFile::Write(const void* data, uint32_t byteCount) {
  // Counts what was asked for, so a failed or short write shows only in the return value.
  bytesWritten += byteCount;
  if (gzip) return VGzWrite(static_cast<VGzStream*>(handle), data, byteCount);
  return static_cast<int>(VFileWrite(static_cast<OXU_FILE*>(handle), data, byteCount));
}

int DLBinaryOutFile::Close() {
  int result = 0;
  if (gzip) {
    result = VGzClose(static_cast<VGzStream*>(handle));
  } else if (handle != nullptr) {
    result = VFileClose(static_cast<OXU_FILE*>(handle));
  }
  handle = nullptr;
  return result;
}
