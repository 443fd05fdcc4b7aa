#include "platform/kernel/locked_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/run_cleanup.h"

namespace kernel {
namespace {

// mkdtemp's six characters.
constexpr size_t kUnique = 6;
// Tries at making a folder whose lock another run's clean-up did not take first.
constexpr int kAttempts = 8;

// The folder opened for its lock, never through a link.
int OpenForLock(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

bool SameFolder(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

std::string FolderOf(const std::string& prefix) {
  const size_t slash = prefix.rfind('/');
  return slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
}

}  // namespace

void RemoveUnlockedFolders(const std::string& prefix) {
  const std::string folder = FolderOf(prefix);
  const std::string leafPrefix = prefix.substr(folder.size());
  DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string leaf = entry->d_name;
    if (leaf.size() != leafPrefix.size() + kUnique || leaf.compare(0, leafPrefix.size(), leafPrefix) != 0) continue;
    const std::string path = folder + leaf;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
    const int fd = OpenForLock(path);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFolder(fd, path)) RemoveTree(path.c_str());
    ::close(fd);
  }
  ::closedir(listing);
}

int MakeLockedFolder(const std::string& prefix, std::string& path) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string pattern = prefix + std::string(kUnique, 'X');
    if (::mkdtemp(pattern.data()) == nullptr) return -1;
    const int fd = OpenForLock(pattern);
    if (fd < 0) {
      const int error = errno;
      ::rmdir(pattern.c_str());
      errno = error;
      return -1;
    }
    // Between mkdtemp and the lock another run may have taken the new folder for a stale one
    // and removed it: then the lock holds a folder that is gone, and a new one is made.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFolder(fd, pattern)) {
      path = pattern;
      return fd;
    }
    ::close(fd);
  }
  errno = EBUSY;
  return -1;
}

}  // namespace kernel
