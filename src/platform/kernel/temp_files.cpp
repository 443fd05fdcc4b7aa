#include "platform/kernel/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/kernel/utf16_path.h"

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return kernel::CopyToBuffer(kernel::FromUtf8(folder), buffer, size);
}

namespace kernel {

int CreatePrivateFile(LPCWSTR name) {
  const std::string path = NativePath(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int CreatePrivateFolder(LPCWSTR name) {
  const std::string path = NativePath(name);
  return ::mkdir(path.c_str(), 0700) == 0 ? 0 : errno;
}

}  // namespace kernel
