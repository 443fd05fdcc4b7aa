#include "foundation/FileIO.h"

#include <cstdio>
#include <limits>

#include "foundation/VirtualFile.h"
#include "platform/kernel/crt_files.h"

namespace OXU::System {

void* FileIOStandard::Open(const char16_t* path, const char16_t* mode) {
  FILE* stream = nullptr;
  return _wfopen_s(&stream, path, mode) == 0 ? stream : nullptr;
}

int FileIOStandard::Close(void* handle) { return std::fclose(static_cast<FILE*>(handle)); }

size_t FileIOStandard::Read(void* buffer, size_t elementSize, size_t count, void* handle) {
  return std::fread(buffer, elementSize, count, static_cast<FILE*>(handle));
}

size_t FileIOStandard::Write(const void* data, size_t elementSize, size_t count, void* handle) {
  return std::fwrite(data, elementSize, count, static_cast<FILE*>(handle));
}

int FileIOStandard::Seek(void* handle, int32_t offset, int origin) {
  return std::fseek(static_cast<FILE*>(handle), offset, origin);
}

int64_t FileIOStandard::Tell(void* handle) { return ftello(static_cast<FILE*>(handle)); }

void* FileIOBuffered::Open(const char16_t* path, const char16_t* mode) { return VFileOpen(path, mode); }

int FileIOBuffered::Close(void* handle) { return VFileClose(static_cast<OXU_FILE*>(handle)); }

size_t FileIOBuffered::Read(void* buffer, size_t elementSize, size_t count, void* handle) {
  return VFileRead(buffer, elementSize, count, static_cast<OXU_FILE*>(handle));
}

size_t FileIOBuffered::Write(const void* data, size_t elementSize, size_t count, void* handle) {
  if (elementSize == 0 || count > std::numeric_limits<size_t>::max() / elementSize) return 0;
  return VFileWrite(static_cast<OXU_FILE*>(handle), data, elementSize * count) / elementSize;
}

int FileIOBuffered::Seek(void* handle, int32_t offset, int origin) {
  auto* file = static_cast<OXU_FILE*>(handle);
  const int64_t dataLength = file->length;
  const int64_t current = file->position - file->start;
  int64_t target = 0;
  switch (origin) {
    case SEEK_SET:
      if (offset < 0 || offset > static_cast<int64_t>(file->capacity)) return 1;
      target = offset;
      break;
    case SEEK_CUR:
      target = current + offset;
      if (target < 0 || target > dataLength) return 1;
      break;
    case SEEK_END:
      if (offset > 0 || dataLength + offset < 0) return 1;
      target = dataLength + offset;
      break;
    default:
      return 0;
  }
  file->position = file->start + target;
  return 0;
}

int64_t FileIOBuffered::Tell(void* handle) {
  const auto* file = static_cast<const OXU_FILE*>(handle);
  return file->position - file->start;
}

}  // namespace OXU::System
