#include "foundation/VirtualFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "foundation/MappedFileGuard.h"
#include "foundation/SCFManagerInterface.h"
#include "foundation/SystemFiles.h"
#include "foundation/TextLineEnds.h"
#include "foundation/VirtualFileNames.h"
#include "foundation/VirtualFileRegistries.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

namespace {

constexpr uint32_t kInitialCapacity = 10240;
constexpr uint64_t kGrowthStepLimit = 0x100000;
constexpr size_t kTextPiece = 0x8000;
constexpr size_t kCopyBlock = 0x800000;
constexpr size_t kLineLimit = 1023;
constexpr uint64_t kLengthLimit = std::numeric_limits<uint32_t>::max();
// A binary file opened only to be read is mapped from this size on rather than read whole: its
// pages are read as they are used, and a file whose start already shows it is no file of its
// kind costs neither the time nor the memory of all of it.
constexpr uint64_t kMappedSize = 1 << 20;

struct OpenRequest {
  bool read = false;
  bool atEnd = false;
};

size_t BytesLeft(const OXU_FILE* file) {
  return file->position < file->dataEnd ? static_cast<size_t>(file->dataEnd - file->position) : 0;
}

void SetBuffer(OXU_FILE* file, uint8_t* buffer, uint32_t length, uint32_t capacity) {
  file->start = buffer;
  file->position = buffer;
  file->length = length;
  file->capacity = capacity;
  file->dataEnd = buffer + length;
  file->limit = buffer + capacity;
}

// Scans the mode letters; "b" wins over "t" wherever they stand.
OpenRequest ScanMode(OXU_FILE* file, const char16_t* mode) {
  OpenRequest request;
  bool text = false;
  bool binary = false;
  for (const char16_t* m = mode; *m != u'\0'; ++m) {
    switch (*m) {
      case u'r': request.read = true; break;
      case u'w': file->writeBack = 1; break;
      case u'a':
        request.read = request.atEnd = true;
        file->writeBack = file->append = 1;
        break;
      case u'+': file->writeBack = 1; break;
      case u't': text = true; break;
      case u'b': binary = true; break;
      default: break;
    }
  }
  if (binary) {
    file->textMode = 0;
  } else if (text) {
    file->textMode = 1;
  }
  return request;
}

bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

// Text files come through the C library in 32 KiB pieces, then lose the CR of every CR LF.
bool LoadTextFile(OXU_FILE* file) {
  FILE* stream = OXU::System::OpenFileBuffered(file->name, u"rt");
  if (stream == nullptr) return Fail(kernel::ErrorFromErrno(errno));
  const bool sized = fseeko(stream, 0, SEEK_END) == 0;
  const off_t size = sized ? ftello(stream) : -1;
  std::rewind(stream);
  if (size < 0 || static_cast<uint64_t>(size) > kLengthLimit) {
    std::fclose(stream);
    return Fail(size < 0 ? ERROR_READ_FAULT : ERROR_FILE_TOO_LARGE);
  }
  auto* buffer = static_cast<uint8_t*>(size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr);
  if (size > 0 && buffer == nullptr) {
    std::fclose(stream);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  size_t got = 0;
  while (got < static_cast<size_t>(size)) {
    const size_t piece = std::min(kTextPiece, static_cast<size_t>(size) - got);
    const size_t n = std::fread(buffer + got, 1, piece, stream);
    if (n == 0) break;
    got += n;
  }
  const bool readFailed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (readFailed) {
    std::free(buffer);
    return Fail(ERROR_READ_FAULT);
  }
  const size_t length = buffer != nullptr ? vfile::CollapseCrLf(buffer, got) : 0;
  SetBuffer(file, buffer, static_cast<uint32_t>(length), static_cast<uint32_t>(size));
  return true;
}

// Binary files are read whole with one read; an empty binary file is not opened.
bool LoadBinaryFile(OXU_FILE* file) {
  HANDLE handle = CreateFileW(file->name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  const bool sized = GetFileSizeEx(handle, &size) != FALSE;
  if (!sized || size.QuadPart <= 0 || static_cast<uint64_t>(size.QuadPart) > kLengthLimit) {
    CloseHandle(handle);
    return Fail(!sized ? ERROR_READ_FAULT
                           : size.QuadPart <= 0 ? ERROR_HANDLE_EOF : ERROR_FILE_TOO_LARGE);
  }
  const auto bytes = static_cast<uint32_t>(size.QuadPart);
  auto* buffer = static_cast<uint8_t*>(std::malloc(bytes));
  if (buffer == nullptr) {
    CloseHandle(handle);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  DWORD read = 0;
  const bool complete = ReadFile(handle, buffer, bytes, &read, nullptr) != FALSE && read == bytes;
  CloseHandle(handle);
  if (!complete) {
    std::free(buffer);
    return Fail(ERROR_READ_FAULT);
  }
  SetBuffer(file, buffer, bytes, bytes);
  return true;
}

// Maps a large binary file for reading; false, with nothing changed, when the file is small or
// cannot be mapped or guarded (it is then read whole). Cut short by another program while it is
// mapped, the file reads as zeros past its new end and is marked cut short, where touching those
// pages would otherwise end the process.
bool MapBinaryFile(OXU_FILE* file) {
  const int fd = ::open(kernel::NativePath(file->name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool large = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                     static_cast<uint64_t>(status.st_size) >= kMappedSize &&
                     static_cast<uint64_t>(status.st_size) <= kLengthLimit;
  // Private pages: a reader that writes into the bytes changes only its own copy.
  void* mapped = large ? ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE,
                                fd, 0)
                       : MAP_FAILED;
  ::close(fd);
  if (mapped == MAP_FAILED) return false;
  const auto bytes = static_cast<uint32_t>(status.st_size);
  if (!OXU::GuardMappedRange(mapped, bytes, PROT_READ | PROT_WRITE, &file->cutShort)) {
    ::munmap(mapped, bytes);
    return false;
  }
  SetBuffer(file, static_cast<uint8_t*>(mapped), bytes, bytes);
  file->readOnly = 1;
  file->mapped = 1;
  return true;
}

bool LoadDiskFile(OXU_FILE* file, bool atEnd) {
  if (!vfile::IsDiskName(file->name)) return Fail(ERROR_FILE_NOT_FOUND);
  const bool readOnly = !file->writeBack && !file->append;
  if (!(file->textMode ? LoadTextFile(file) : (readOnly && MapBinaryFile(file)) || LoadBinaryFile(file))) return false;
  if (atEnd) file->position = file->dataEnd;
  return true;
}

// Reading a memory file reopens the registered record: one record, one position for all.
OXU_FILE* ReopenMemoryFile(OXU_FILE* request, bool atEnd) {
  OXU_FILE* found = VFileFindMemoryFile(request->name);
  if (found == nullptr) {
    VFileRegisterMemoryFile(request);
    return request;
  }
  found->append = request->append;
  found->textMode = request->textMode;
  found->writeBack = 0;
  found->position = atEnd ? found->dataEnd : found->start;
  std::free(request);
  return found;
}

OXU_FILE* OpenContainerEntry(OXU_FILE* file) {
  file->readOnly = 1;
  IOXUSCFManagerInterface* manager = VFileFindContainerManagerForFile(file);
  if (manager != nullptr) manager->GetEntryInfo(file);
  if (manager == nullptr || file->capacity == 0) {
    std::free(file);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  return file;
}

bool VFileGrow(OXU_FILE* file, uint64_t extra) {
  const uint64_t wanted = file->length + extra;
  if (wanted <= file->capacity) return true;
  const uint64_t needed = wanted - file->capacity;
  const uint64_t step = std::max(std::min<uint64_t>(2ull * file->capacity, kGrowthStepLimit), needed);
  const uint64_t capacity = std::min<uint64_t>(file->capacity + step, kLengthLimit);
  if (capacity < wanted) return false;
  const size_t offset = static_cast<size_t>(file->position - file->start);
  // A large buffer is moved by remapping its pages rather than copying them.
  auto* buffer = static_cast<uint8_t*>(std::realloc(file->start, static_cast<size_t>(capacity)));
  if (buffer == nullptr) return false;
  file->start = buffer;
  file->position = buffer + offset;
  file->capacity = static_cast<uint32_t>(capacity);
  file->dataEnd = buffer + file->length;
  file->limit = buffer + file->capacity;
  return true;
}

// The write-back replaces the disk file as a whole, so a failure leaves the old file intact.
bool VFileFlushToDisk(const OXU_FILE* file) {
  if (!vfile::IsDiskName(file->name)) return Fail(ERROR_ACCESS_DENIED);
  kernel::AtomicFileWriter writer(file->name);
  if (file->length > 0) {
    if (file->textMode) {
      const std::vector<uint8_t> text = vfile::ExpandLf(file->start, file->length);
      writer.Write(text.data(), text.size());
    } else {
      writer.Write(file->start, file->length);
    }
  }
  return writer.Commit();
}

void VFileFree(OXU_FILE* file) {
  if (file == nullptr) return;
  if (file->memoryFile) VFileUnregisterMemoryFile(file);
  if (file->containerEntry) {
    if (IOXUSCFManagerInterface* manager = VFileFindContainerManagerForFile(file)) {
      manager->ReleaseEntry(file);
    }
  } else if (file->mapped) {
    OXU::UnguardMappedRange(file->start);
    ::munmap(file->start, file->capacity);
  } else if (!file->readOnly && file->start != nullptr && file->capacity != 0) {
    std::free(file->start);
  }
  std::free(file);
}

bool CopyVirtualToDisk(const char16_t* source, const char16_t* target) {
  OXU_FILE* from = VFileOpen(source, u"rb");
  if (from == nullptr) return false;
  kernel::AtomicFileWriter writer(target);
  const bool copied = from->length > 0 && writer.Write(from->start, from->length);
  // Bytes of a source cut short on the way never replace the target.
  const bool committed = !from->cutShort && writer.Commit();
  VFileClose(from);
  return copied && committed;
}

bool CopyDiskToDisk(const char16_t* source, const char16_t* target) {
  FILE* from = OXU::System::OpenFileBuffered(source, u"rb");
  if (from == nullptr) return false;
  kernel::AtomicFileWriter writer(target);
  std::vector<uint8_t> block(kCopyBlock);
  bool written = writer.IsOpen();
  for (size_t n; written && (n = std::fread(block.data(), 1, block.size(), from)) > 0;) {
    written = writer.Write(block.data(), n);
  }
  const bool readFailed = std::ferror(from) != 0;
  std::fclose(from);
  if (readFailed) return false;
  return writer.Commit() && written;
}

bool CopyDiskToVirtual(const char16_t* source, const char16_t* target) {
  OXU_FILE* from = VFileOpen(source, u"rb");
  OXU_FILE* to = VFileOpen(target, u"wb");
  const bool copied = from != nullptr && to != nullptr && from->length > 0 &&
                      VFileWrite(to, from->start, from->length) == from->length && !from->cutShort;
  if (from != nullptr) VFileClose(from);
  const bool closed = to == nullptr || VFileClose(to) == 0;
  return copied && closed;
}

}  // namespace

OXU_FILE* VFileOpen(const char16_t* name, const char16_t* mode) {
  auto* file = static_cast<OXU_FILE*>(std::calloc(1, sizeof(OXU_FILE)));
  if (file == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  int defaultMode = 0;
  _get_fmode(&defaultMode);
  file->textMode = defaultMode == 0 || (defaultMode & _O_TEXT) != 0;

  if (name != nullptr && mode != nullptr) {
    const std::u16string_view text(name);
    if (text.size() >= kVFileNameSize) {
      std::free(file);
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return nullptr;
    }
    std::copy(text.begin(), text.end(), file->name);
    const OpenRequest request = ScanMode(file, mode);
    const bool scratch = vfile::HasPrefix(name, vfile::kScratchPrefix);
    file->memoryFile = vfile::HasPrefix(name, vfile::kMemoryPrefix);
    file->containerEntry = vfile::HasPrefix(name, vfile::kContainerPrefix) && request.read;
    if (scratch || file->memoryFile || vfile::HasPrefix(name, vfile::kContainerPrefix)) {
      file->writeBack = 0;
    }
    if (request.read) {
      if (file->containerEntry) return OpenContainerEntry(file);
      if (file->memoryFile) return ReopenMemoryFile(file, request.atEnd);
      if (!LoadDiskFile(file, request.atEnd)) {
        std::free(file);
        return nullptr;
      }
      return file;
    }
  }
  auto* buffer = static_cast<uint8_t*>(std::malloc(kInitialCapacity));
  if (buffer == nullptr) {
    std::free(file);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  SetBuffer(file, buffer, 0, kInitialCapacity);
  if (file->memoryFile) VFileRegisterMemoryFile(file);
  return file;
}

int VFileClose(OXU_FILE* file) {
  if (file == nullptr) return -1;
  int result = file->writeBack && !VFileFlushToDisk(file) ? -1 : 0;
  if (file->cutShort) {
    SetLastError(ERROR_READ_FAULT);
    result = -1;
  }
  if (!file->memoryFile) VFileFree(file);
  return result;
}

size_t VFileRead(void* buffer, size_t elementSize, size_t count, OXU_FILE* file) {
  if (file == nullptr || buffer == nullptr || elementSize == 0) return 0;
  const size_t wanted = count > std::numeric_limits<size_t>::max() / elementSize
                            ? std::numeric_limits<size_t>::max()
                            : elementSize * count;
  const size_t n = file->cutShort ? 0 : std::min(wanted, BytesLeft(file));
  if (n > 0) std::memcpy(buffer, file->position, n);
  file->position += n;
  if (file->cutShort) {
    SetLastError(ERROR_READ_FAULT);
    return 0;
  }
  return n / elementSize;
}

size_t VFileWrite(OXU_FILE* file, const void* data, size_t byteCount) {
  if (file == nullptr) return 0;
  if (file->readOnly) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  if (file->append) file->position = file->dataEnd;
  if (byteCount == 0) return 0;
  const uint64_t offset = static_cast<uint64_t>(file->position - file->start);
  if (byteCount > kLengthLimit || offset + byteCount > kLengthLimit) throw std::bad_alloc();
  const uint64_t end = offset + byteCount;
  if (end > file->length && !VFileGrow(file, end - file->length)) throw std::bad_alloc();
  // A position set beyond the data leaves a gap; it reads as zeros, never as old buffer bytes.
  if (offset > file->length) std::memset(file->dataEnd, 0, static_cast<size_t>(offset - file->length));
  std::memcpy(file->position, data, byteCount);
  file->position += byteCount;
  if (end > file->length) {
    file->length = static_cast<uint32_t>(end);
    file->dataEnd = file->start + file->length;
  }
  return byteCount;
}

bool VFileReserve(OXU_FILE* file, uint64_t byteCount) {
  if (file == nullptr || file->readOnly || byteCount > kLengthLimit - file->length) return false;
  return file->length + byteCount <= file->capacity || VFileGrow(file, byteCount);
}

char* VFileReadLine(char* buffer, OXU_FILE* file) {
  if (file == nullptr || buffer == nullptr) return nullptr;
  const size_t left = file->cutShort ? 0 : BytesLeft(file);
  if (left == 0) return nullptr;
  size_t n = 0;
  while (n < kLineLimit && n < left) {
    const uint8_t c = file->position[n];
    buffer[n++] = static_cast<char>(c);
    if (c == '\n' || c == '\0') break;
  }
  buffer[n] = '\0';
  file->position += n;
  return file->cutShort ? nullptr : buffer;
}

OXU_FILE* VFileOpenMemory(const void* data, uint32_t byteCount) {
  auto* file = static_cast<OXU_FILE*>(std::calloc(1, sizeof(OXU_FILE)));
  if (file == nullptr) return nullptr;
  SetBuffer(file, static_cast<uint8_t*>(const_cast<void*>(data)), byteCount, byteCount);
  file->readOnly = 1;
  return file;
}

uint8_t* VFileGetBuffer(OXU_FILE* file, uint32_t* length) {
  if (length == nullptr) return nullptr;
  *length = file != nullptr ? file->length : 0;
  return file != nullptr ? file->start : nullptr;
}

uint8_t* VFileGetMemoryFileBuffer(const char16_t* name, uint32_t* length) {
  if (length == nullptr) return nullptr;
  *length = 0;
  if (!vfile::HasPrefix(name, vfile::kMemoryPrefix)) return nullptr;
  OXU_FILE* file = VFileFindMemoryFile(name);
  if (file == nullptr) return nullptr;
  *length = file->length;
  return file->start;
}

OXU_FILE* VFileCreateTempMemoryFile() {
  return VFileOpen(vfile::MakeTempName(vfile::kScratchPrefix).c_str(), u"wb+");
}

void VFileMakeTempMemoryName(char16_t* buffer, size_t bufferSize, const char16_t* extension) {
  if (buffer == nullptr || bufferSize == 0) return;
  std::u16string name = vfile::MakeTempName(vfile::kMemoryPrefix);
  if (extension != nullptr && extension[0] != u'\0') {
    if (extension[0] != u'.') name += u'.';
    name += extension;
  }
  if (name.size() >= bufferSize) name.clear();
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = u'\0';
}

int VFileAccess(const char16_t* name, int mode) {
  if (name == nullptr) return -1;
  if (vfile::IsDiskName(name)) return _waccess(name, mode);
  if (vfile::HasPrefix(name, vfile::kMemoryPrefix)) return VFileFindMemoryFile(name) ? 0 : -1;
  if (vfile::HasPrefix(name, vfile::kContainerPrefix)) return VFileContainerAccess(name);
  return -1;
}

int VFileRemove(const char16_t* name) {
  if (name == nullptr) return -1;
  if (vfile::IsDiskName(name)) return _wunlink(name);
  if (!vfile::HasPrefix(name, vfile::kMemoryPrefix)) return -1;
  // Records that a new file of the name replaced lived on for their holders until now.
  for (OXU_FILE* replaced : VFileTakeReplacedMemoryFiles(name)) VFileFree(replaced);
  OXU_FILE* file = VFileFindMemoryFile(name);
  if (file == nullptr) return -1;
  VFileFree(file);
  return 0;
}

int VFileStat(const char16_t* name, struct _stat32* status) {
  if (name == nullptr || status == nullptr) return -1;
  if (vfile::IsDiskName(name)) return _wstat32(name, status);
  const OXU_FILE* file =
      vfile::HasPrefix(name, vfile::kMemoryPrefix) ? VFileFindMemoryFile(name) : nullptr;
  if (file == nullptr || file->length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    return -1;
  }
  *status = {};
  status->st_size = static_cast<int32_t>(file->length);
  return 0;
}

bool VFileCopy(const char16_t* source, const char16_t* target) {
  if (source == nullptr || target == nullptr) return false;
  if (!vfile::IsDiskName(source)) {
    return vfile::IsDiskName(target) && CopyVirtualToDisk(source, target);
  }
  if (vfile::IsDiskName(target)) return CopyDiskToDisk(source, target);
  return CopyDiskToVirtual(source, target);
}
