#include "generator/TemporaryPaths.h"

#include <filesystem>
#include <system_error>

#include "foundation/SystemFiles.h"
#include "foundation/VirtualFile.h"
#include "platform/kernel/files.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kMemoryFilePrefix = u":TMPQIV:";

bool IsMemoryFileName(const DLString& path) { return path.StartsWith(kMemoryFilePrefix) != nullptr; }

// The path with its folders resolved; the last part stays as named, so that a link there is
// the link itself.
fs::path ResolvedPath(const DLString& path) {
  const fs::path native(kernel::NativePath(path.GetData()));
  if (!native.is_absolute() || !native.has_filename()) return {};
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(native.parent_path(), error);
  if (error) return {};
  const fs::path leaf = native.filename();
  if (leaf == "." || leaf == "..") return {};
  return folder / leaf;
}

fs::path TemporaryFolder() {
  char16_t buffer[1024] = {};
  const DWORD length = GetTempPathW(1024, buffer);
  if (length == 0 || length >= 1024) return {};
  std::error_code error;
  fs::path folder = fs::weakly_canonical(fs::path(kernel::NativePath(buffer)), error);
  if (error) return {};
  return folder.has_filename() ? folder : folder.parent_path();
}

}  // namespace

bool IsRemovableTemporaryPath(const DLString& path) {
  if (IsMemoryFileName(path)) return true;
  const fs::path resolved = ResolvedPath(path);
  const fs::path temporary = TemporaryFolder();
  if (resolved.empty() || temporary.empty()) return false;
  auto inside = resolved.begin();
  for (auto part = temporary.begin(); part != temporary.end(); ++part, ++inside) {
    if (inside == resolved.end() || *inside != *part) return false;
  }
  return inside != resolved.end();
}

bool RemoveTemporaryPath(const DLString& path) {
  if (!IsRemovableTemporaryPath(path)) return false;
  if (IsMemoryFileName(path)) return VFileRemove(path.GetData()) == 0;
  const fs::path resolved = ResolvedPath(path);
  std::error_code error;
  const fs::file_status status = fs::symlink_status(resolved, error);
  if (error) return false;
  const std::u16string wide = kernel::FromUtf8(resolved.string());
  if (fs::is_directory(status)) {
    System::DeleteFilesInFolder(wide.c_str());
    return RemoveDirectoryW(wide.c_str()) != FALSE;
  }
  return fs::remove(resolved, error);
}

}  // namespace OXU
