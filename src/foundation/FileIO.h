// Stream-style file access handed to code that must not care where its bytes live, above all
// the XML reader and writer. The handle is opaque to callers. Both implementations are
// stateless: make one on the stack where it is needed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace OXU::System {

class IFileIO {
 public:
  virtual void* Open(const char16_t* path, const char16_t* mode) = 0;
  // 0 or an error value.
  virtual int Close(void* handle) = 0;
  // The number of whole elements read.
  virtual size_t Read(void* buffer, size_t elementSize, size_t count, void* handle) = 0;
  // The number of elements written.
  virtual size_t Write(const void* data, size_t elementSize, size_t count, void* handle) = 0;
  // Origin 0 start, 1 current, 2 end; 0 on success.
  virtual int Seek(void* handle, int32_t offset, int origin) = 0;
  // The offset from the start (64-bit: files beyond 2 GiB report their true position).
  virtual int64_t Tell(void* handle) = 0;

 protected:
  ~IFileIO() = default;
};

// The C library's streams: disk files only.
class FileIOStandard final : public IFileIO {
 public:
  void* Open(const char16_t* path, const char16_t* mode) override;
  int Close(void* handle) override;
  size_t Read(void* buffer, size_t elementSize, size_t count, void* handle) override;
  size_t Write(const void* data, size_t elementSize, size_t count, void* handle) override;
  int Seek(void* handle, int32_t offset, int origin) override;
  int64_t Tell(void* handle) override;
};

// The virtual file layer: disk files, memory files and container entries.
class FileIOBuffered final : public IFileIO {
 public:
  void* Open(const char16_t* path, const char16_t* mode) override;
  int Close(void* handle) override;
  size_t Read(void* buffer, size_t elementSize, size_t count, void* handle) override;
  // Throws std::bad_alloc when the file's buffer cannot grow.
  size_t Write(const void* data, size_t elementSize, size_t count, void* handle) override;
  // Origin 0 may place the position past the data but inside the buffer; a read there gives
  // nothing, a write there fills the gap with zeros. 0 on success, 1 on failure; an unknown
  // origin moves nothing and succeeds.
  int Seek(void* handle, int32_t offset, int origin) override;
  int64_t Tell(void* handle) override;
};

}  // namespace OXU::System
