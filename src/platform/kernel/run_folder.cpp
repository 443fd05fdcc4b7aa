/*
 * Makes a locked temporary folder, lists it for the run's clean-up, and removes it in the
 * destructor.
 */
#include "platform/kernel/run_folder.h"

#include <unistd.h>

#include "platform/kernel/locked_folders.h"
#include "platform/kernel/run_cleanup.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace kernel {

RunFolder::RunFolder(const std::string& prefix) {
  const std::u16string temporary = TempFolder();
  if (temporary.empty()) return;
  const std::string full = NativePath(temporary.c_str()) + prefix;
  RemoveUnlockedFolders(full);
  std::string path;
  lock_ = MakeLockedFolder(full, path);
  // path_ stays empty here, so the destructor does nothing.
  if (lock_ < 0) return;
  path_ = path;
  // A full table gives -1, which UnlistRunFolder ignores.
  place_ = ListRunFolder(path_);
}

RunFolder::~RunFolder() {
  if (path_.empty()) return;
  UnlistRunFolder(place_);
  RemoveTree(path_.c_str());
  ::close(lock_);
}

}  // namespace kernel
