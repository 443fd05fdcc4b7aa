#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/kernel/handles.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

namespace {

class FileObject final : public kernel::KernelObject {
 public:
  explicit FileObject(int fd) : fd_(fd) {}
  ~FileObject() override { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

int OpenFlags(DWORD access, DWORD disposition) {
  int flags = O_CLOEXEC;
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS: return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING: return flags;
    case OPEN_ALWAYS: return flags | O_CREAT;
    case TRUNCATE_EXISTING: return flags | O_TRUNC;
    default: return -1;
  }
}

}  // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, void*, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE) {
  int flags = OpenFlags(access, disposition);
  if (name == nullptr || flags < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  const std::string path = kernel::NativePath(name);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    // Creating a file that exists is ERROR_FILE_EXISTS here, not ERROR_ALREADY_EXISTS.
    SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : kernel::ErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
  return kernel::ToHandle(new FileObject(fd));
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void*) {
  if (read != nullptr) *read = 0;
  auto* object = kernel::FromHandle<FileObject>(file);
  if (object == nullptr || (buffer == nullptr && toRead != 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toRead) {
    const ssize_t got = ::read(object->fd(), static_cast<char*>(buffer) + total, toRead - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return kernel::FailWithErrno();
    if (got == 0) break;
    total += static_cast<DWORD>(got);
    if (read != nullptr) *read = total;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* data, DWORD toWrite, DWORD* written, void*) {
  if (written != nullptr) *written = 0;
  auto* object = kernel::FromHandle<FileObject>(file);
  if (object == nullptr || (data == nullptr && toWrite != 0)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD total = 0;
  while (total < toWrite) {
    const ssize_t put =
        ::write(object->fd(), static_cast<const char*>(data) + total, toWrite - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return kernel::FailWithErrno();
    total += static_cast<DWORD>(put);
    if (written != nullptr) *written = total;
  }
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  auto* object = kernel::FromHandle<FileObject>(file);
  struct stat status {};
  if (object == nullptr || size == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (::fstat(object->fd(), &status) != 0) return kernel::FailWithErrno();
  size->QuadPart = status.st_size;
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR name) {
  const std::string path = kernel::NativePath(name);
  return ::unlink(path.c_str()) == 0 ? TRUE : kernel::FailWithErrno();
}

BOOL CopyFileW(LPCWSTR existing, LPCWSTR target, BOOL failIfExists) {
  if (existing == nullptr || target == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const HANDLE from = CreateFileW(existing, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (from == INVALID_HANDLE_VALUE) return FALSE;
  const HANDLE to = CreateFileW(target, GENERIC_WRITE, 0, nullptr, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (to == INVALID_HANDLE_VALUE) {
    CloseHandle(from);
    return FALSE;
  }
  char buffer[1 << 16];
  BOOL copied = TRUE;
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(from, buffer, sizeof buffer, &read, nullptr)) {
      copied = FALSE;
      break;
    }
    if (read == 0) break;
    if (!WriteFile(to, buffer, read, nullptr, nullptr)) {
      copied = FALSE;
      break;
    }
  }
  CloseHandle(to);
  CloseHandle(from);
  return copied;
}

BOOL CreateDirectoryW(LPCWSTR name, void*) {
  const std::string path = kernel::NativePath(name);
  return ::mkdir(path.c_str(), 0777) == 0 ? TRUE : kernel::FailWithErrno();
}

BOOL RemoveDirectoryW(LPCWSTR name) {
  const std::string path = kernel::NativePath(name);
  return ::rmdir(path.c_str()) == 0 ? TRUE : kernel::FailWithErrno();
}

DWORD GetFileAttributesW(LPCWSTR name) {
  const std::string path = kernel::NativePath(name);
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) {
    kernel::FailWithErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  char path[PATH_MAX];
  if (::getcwd(path, sizeof path) == nullptr) {
    kernel::FailWithErrno();
    return 0;
  }
  return kernel::CopyToBuffer(kernel::FromUtf8(path), buffer, size);
}

BOOL SetCurrentDirectoryW(LPCWSTR name) {
  const std::string path = kernel::NativePath(name);
  if (path.empty() || ::chdir(path.c_str()) != 0) {
    kernel::FailWithErrno();
    return FALSE;
  }
  return TRUE;
}
