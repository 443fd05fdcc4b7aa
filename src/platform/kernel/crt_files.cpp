#include "platform/kernel/crt_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <string>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace {
std::atomic<int> g_defaultMode{0};
}

namespace {

// Streams opened to write a file anew ("w", "w+") write into a kernel::AtomicFileWriter: the
// file is replaced when the stream is closed, and a failure leaves the old file as it was (the
// close then reports EOF).
ssize_t ReplacingRead(void* cookie, char* buffer, size_t size) {
  return ::read(static_cast<kernel::AtomicFileWriter*>(cookie)->Descriptor(), buffer, size);
}

// A failed write answers 0: the C library takes a negative answer as a count and overruns the
// stream's buffer with it.
ssize_t ReplacingWrite(void* cookie, const char* data, size_t size) {
  return static_cast<kernel::AtomicFileWriter*>(cookie)->Write(data, size) ? static_cast<ssize_t>(size) : 0;
}

int ReplacingSeek(void* cookie, off64_t* offset, int origin) {
  const off_t moved =
      ::lseek(static_cast<kernel::AtomicFileWriter*>(cookie)->Descriptor(), *offset, origin);
  if (moved < 0) return -1;
  *offset = moved;
  return 0;
}

int ReplacingClose(void* cookie) {
  auto* writer = static_cast<kernel::AtomicFileWriter*>(cookie);
  const bool committed = writer->Commit();
  delete writer;
  return committed ? 0 : -1;
}

FILE* OpenReplacing(LPCWSTR name, const std::string& posixMode) {
  auto* writer = new kernel::AtomicFileWriter(name);
  if (!writer->IsOpen()) {
    delete writer;
    return nullptr;
  }
  const cookie_io_functions_t functions{ReplacingRead, ReplacingWrite, ReplacingSeek,
                                        ReplacingClose};
  FILE* stream = ::fopencookie(writer, posixMode.c_str(), functions);
  if (stream == nullptr) delete writer;
  return stream;
}

}  // namespace

errno_t _wfopen_s(FILE** stream, LPCWSTR name, LPCWSTR mode) {
  if (stream == nullptr) return EINVAL;
  *stream = nullptr;
  if (name == nullptr || mode == nullptr) return EINVAL;
  // Only "r", "w", "a" and "+" mean something to POSIX; the runtime's own letters ("t", "b",
  // "S", "ccs=...") are dropped. "e" keeps the stream out of programs the process starts.
  std::string posixMode;
  for (const char16_t* m = mode; *m != u'\0' && *m != u','; ++m) {
    if (*m == u'r' || *m == u'w' || *m == u'a' || *m == u'+') posixMode += static_cast<char>(*m);
  }
  if (posixMode.empty()) return EINVAL;
  errno = 0;
  if (posixMode[0] == 'w') {
    *stream = OpenReplacing(name, posixMode);
  } else {
    const std::string path = kernel::NativePath(name);
    *stream = std::fopen(path.c_str(), (posixMode + 'e').c_str());
  }
  if (*stream != nullptr) return 0;
  return errno != 0 ? errno : EACCES;
}

int _waccess(LPCWSTR name, int mode) {
  if (name == nullptr || (mode & ~6) != 0) {
    errno = EINVAL;
    return -1;
  }
  const std::string path = kernel::NativePath(name);
  const int posixMode = mode == 0 ? F_OK : ((mode & 4) ? R_OK : 0) | ((mode & 2) ? W_OK : 0);
  return ::access(path.c_str(), posixMode) == 0 ? 0 : -1;
}

int _wunlink(LPCWSTR name) {
  const std::string path = kernel::NativePath(name);
  return ::unlink(path.c_str()) == 0 ? 0 : -1;
}

int _wstat32(LPCWSTR name, struct _stat32* status) {
  if (name == nullptr || status == nullptr) {
    errno = EINVAL;
    return -1;
  }
  const std::string path = kernel::NativePath(name);
  struct stat native {};
  if (::stat(path.c_str(), &native) != 0) return -1;
  if (native.st_size > std::numeric_limits<int32_t>::max()) {
    errno = EOVERFLOW;
    return -1;
  }
  *status = {};
  status->st_dev = static_cast<uint32_t>(native.st_dev);
  status->st_ino = static_cast<uint16_t>(native.st_ino);
  status->st_mode = static_cast<uint16_t>(native.st_mode);
  status->st_nlink = static_cast<int16_t>(native.st_nlink);
  status->st_uid = static_cast<int16_t>(native.st_uid);
  status->st_gid = static_cast<int16_t>(native.st_gid);
  status->st_rdev = static_cast<uint32_t>(native.st_rdev);
  status->st_size = static_cast<int32_t>(native.st_size);
  status->st_atime32 = static_cast<int32_t>(native.st_atim.tv_sec);
  status->st_mtime32 = static_cast<int32_t>(native.st_mtim.tv_sec);
  status->st_ctime32 = static_cast<int32_t>(native.st_ctim.tv_sec);
  return 0;
}

errno_t _get_fmode(int* mode) {
  if (mode == nullptr) return EINVAL;
  *mode = g_defaultMode.load();
  return 0;
}

errno_t _set_fmode(int mode) {
  if (mode != _O_TEXT && mode != _O_BINARY) return EINVAL;
  g_defaultMode.store(mode);
  return 0;
}
