// Private folders that say whether their run is alive. A folder is made with mkdtemp under a
// prefix and its run holds a lock on it for as long as it lives; a run killed outright (SIGKILL,
// a power cut) cannot remove its folder, but the kernel drops its lock, so the next run that
// makes a folder of the same prefix removes every unlocked one of ours first. A folder that a
// live run holds, or that another user owns, is never touched.
#pragma once

#include <string>

namespace kernel {

// Removes every folder named `prefix` and six characters that belongs to this user and that no
// live run holds. `prefix` is a path: the folder to look in, then the start of the names.
void RemoveUnlockedFolders(const std::string& prefix);

// Makes a new folder `prefix` + six characters (mode 0700) and locks it: the lock's descriptor
// (close it to release the folder), with the folder's path in `path`; -1 with errno set when
// it cannot be made.
int MakeLockedFolder(const std::string& prefix, std::string& path);

}  // namespace kernel
