/*
 * Tests and makes folders, opens buffered streams and works out paths from environment variables.
 * ReadVariable serves both GetProcessTempFolder and ExpandEnvironmentVariable, so both treat an
 * overlong value like an unset one. Failures come back as false, null, a flag or unchanged text.
 */
#include "http/Util.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/kernel/crt_files.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/threads.h"
#include "platform/kernel/utf16_path.h"

namespace http::Util {
namespace {

constexpr size_t kStreamBuffer = 32768;
constexpr DWORD kPathUnits = 260;

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The variable's value; false when it is not set or does not fit a path.
bool ReadVariable(const std::u16string& name, std::u16string& value) {
  char16_t buffer[kPathUnits];
  const DWORD length = GetEnvironmentVariableW(name.c_str(), buffer, kPathUnits);
  // The buffer also holds the ending zero, so 259 units is the longest value accepted. Length 0
  // makes a variable set to empty text count as not set.
  if (length == 0 || length >= kPathUnits) return false;
  value.assign(buffer, length);
  return true;
}

}  // namespace

bool FileExists(const std::u16string& path) { return _waccess(path.c_str(), 0) == 0; }

bool MakeDirectories(const std::u16string& folder) {
  if (FileExists(folder)) return true;
  if (folder.empty()) return false;
  // The empty text has been turned away above; size() - 1 would wrap around for it.
  size_t end = folder.size() - 1;
  if (IsSeparator(folder[end])) {
    if (end == 0) return false;
    --end;
  }
  size_t separator = end;
  while (separator > 0 && !IsSeparator(folder[separator])) --separator;
  if (separator == 0) return false;
  // Parents are made first, by recursion that stops at the first existing one. For "/a/b/" the
  // last separator is skipped and "/a" is handled before "/a/b/" is made.
  if (!MakeDirectories(folder.substr(0, separator))) return false;
  // Folders made here hold logs and downloads: private to the user. One that another writer
  // made meanwhile is there all the same.
  const std::string native = kernel::NativePath(folder.c_str());
  struct stat status {};
  return ::mkdir(native.c_str(), 0700) == 0 ||
         (errno == EEXIST && ::stat(native.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

FILE* OpenFile(const std::u16string& path, const std::u16string& mode) {
  FILE* stream = nullptr;
  if (_wfopen_s(&stream, path.c_str(), mode.c_str()) != 0 || stream == nullptr) return nullptr;
  // The buffer has to be set before the stream's first read or write. The null pointer lets the
  // runtime allocate it.
  std::setvbuf(stream, nullptr, _IOFBF, kStreamBuffer);
  return stream;
}

std::u16string GetProcessTempFolder() {
  std::u16string folder;
  if (!ReadVariable(u"TMP", folder)) {
    char16_t buffer[kPathUnits];
    const DWORD length = GetTempPathW(kPathUnits, buffer);
    if (length > 0 && length < kPathUnits) folder.assign(buffer, length);
  }
  // TMP may or may not end in a separator: "/tmp" and "/tmp/" both give "/tmp/_otemp123" for
  // process 123. If neither source gave a folder, the result is the bare relative name.
  if (!folder.empty() && !IsSeparator(folder.back())) folder += u'/';
  const std::string pid = std::to_string(GetCurrentProcessId());
  return folder + u"_otemp" + std::u16string(pid.begin(), pid.end());
}

Expansion ExpandEnvironmentVariable(const std::u16string& path) {
  Expansion result{path};
  const size_t first = path.find(u'%');
  if (first == std::u16string::npos || first + 1 >= path.size()) return result;
  const size_t second = path.find(u'%', first + 1);
  if (second == std::u16string::npos || second == first + 1) return result;
  std::u16string value;
  if (!ReadVariable(path.substr(first + 1, second - first - 1), value)) {
    result.notSet = true;
    return result;
  }
  // With TMP set to "/tmp", "%TMP%/a" has its signs at 0 and 4 and becomes "/tmp/a". Later %NAME%
  // pairs stay as they are.
  std::u16string expanded = path.substr(0, first) + value + path.substr(second + 1);
  // A result of 260 units or more is dropped: the caller gets the original path with both flags
  // false.
  if (expanded.size() >= kPathUnits) return result;
  result.text = std::move(expanded);
  result.expanded = true;
  return result;
}

}  // namespace http::Util
