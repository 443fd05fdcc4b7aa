/*
 * Finds the temporary folder and creates files and folders under native UTF-8 names. The
 * CreatePrivate calls take the caller's name and return errno; the CreateUnique calls let the C
 * library complete a template and return the finished path. New files are closed at once, so
 * callers get a name, not a descriptor.
 */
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
  // O_EXCL refuses any existing name with EEXIST, even a dangling link.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int CreatePrivateFolder(LPCWSTR name) {
  const std::string path = NativePath(name);
  return ::mkdir(path.c_str(), 0700) == 0 ? 0 : errno;
}

std::u16string TempFolder() {
  char16_t buffer[4096];
  const DWORD length = GetTempPathW(4096, buffer);
  // 4095 characters just fit; for 4096, GetTempPathW returns 4097, which counts as failure here.
  return length > 0 && length < 4096 ? std::u16string(buffer, length) : std::u16string();
}

namespace {

// The folder, a separator, the prefix and the six characters mkdtemp and mkstemp replace.
std::string UniqueTemplate(std::u16string_view folder, std::u16string_view prefix) {
  if (folder.empty()) return std::string();
  std::string path = NativePath(std::u16string(folder).c_str());
  if (path.back() != '/') path += '/';
  return path + NativePath(std::u16string(prefix).c_str()) + "XXXXXX";
}

}  // namespace

std::u16string CreateUniqueFolder(std::u16string_view folder, std::u16string_view prefix) {
  std::string path = UniqueTemplate(folder, prefix);
  // mkdtemp overwrites the six X's inside path itself, so path then holds the real name.
  if (path.empty() || ::mkdtemp(path.data()) == nullptr) return std::u16string();
  return FromUtf8(path);
}

std::u16string CreateUniqueFile(std::u16string_view folder, std::u16string_view prefix) {
  std::string path = UniqueTemplate(folder, prefix);
  if (path.empty()) return std::u16string();
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) return std::u16string();
  ::close(fd);
  return FromUtf8(path);
}

}  // namespace kernel
