/*
 * Each check makes one stat call, which follows symbolic links, and an empty, unconvertible or
 * missing path counts as nothing there.
 */
#include "converter/OutputChecks.h"

#include <sys/stat.h>

#include "platform/kernel/utf16_path.h"

namespace Pagewright {

namespace {

bool Stat(const OXU::DLString& path, struct stat& status) {
  if (path.GetLength() == 0) return false;
  const std::string native = kernel::NativePath(path.GetData());
  return !native.empty() && ::stat(native.c_str(), &status) == 0;
}

}  // namespace

bool IsWritableFolder(const OXU::DLString& folder) {
  struct stat status {};
  return Stat(folder, status) && S_ISDIR(status.st_mode) && (status.st_mode & S_IWUSR) != 0;
}

bool IsUnreplaceableFile(const OXU::DLString& path) {
  struct stat status {};
  // Nothing at the path means nothing to protect, so the name of a file yet to be created answers
  // false.
  if (!Stat(path, status)) return false;
  return !S_ISREG(status.st_mode) || (status.st_mode & S_IWUSR) == 0;
}

bool IsReadableFile(const OXU::DLString& path) {
  struct stat status {};
  return Stat(path, status) && S_ISREG(status.st_mode);
}

}  // namespace Pagewright
