#include "hosts/io/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace hostio {
namespace {

constexpr char kMark[] = ".oxu-output-";
// mkdtemp's six characters.
constexpr size_t kUnique = 6;
// The part of the output's name that the folder's name carries: enough to tell outputs apart,
// short enough that the whole name stays within a file name's 255 bytes.
constexpr size_t kNameKept = 200;
// Tries at making a folder whose lock another run's clean-up did not take first.
constexpr int kAttempts = 8;

std::string FolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

// The folder opened for its lock, never through a link.
int OpenForLock(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

bool SameFolder(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// Every folder of the output's name pattern that is ours and that no live run holds goes.
void RemoveStale(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = PrivateFolderPrefix(target);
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
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFolder(fd, path)) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
    ::close(fd);
  }
  ::closedir(listing);
}

}  // namespace

std::string PrivateFolderPrefix(const std::string& target) {
  const std::string folder = FolderOf(target);
  return folder + kMark + target.substr(folder.size()).substr(0, kNameKept) + "-";
}

PrivateFolder::~PrivateFolder() { Release(); }

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::exchange(other.path_, std::string())), lock_(std::exchange(other.lock_, -1)) {}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::exchange(other.path_, std::string());
    lock_ = std::exchange(other.lock_, -1);
  }
  return *this;
}

PrivateFolder PrivateFolder::Beside(const std::string& target, int& error) {
  RemoveStale(target);
  PrivateFolder made;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string pattern = PrivateFolderPrefix(target) + std::string(kUnique, 'X');
    if (::mkdtemp(pattern.data()) == nullptr) {
      error = errno;
      return made;
    }
    const int fd = OpenForLock(pattern);
    if (fd < 0) {
      error = errno;
      ::rmdir(pattern.c_str());
      return made;
    }
    // Between mkdtemp and the lock another run may have taken the new folder for a stale one
    // and removed it: then the lock holds a folder that is gone, and a new one is made.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFolder(fd, pattern)) {
      made.path_ = pattern;
      made.lock_ = fd;
      return made;
    }
    ::close(fd);
  }
  error = EBUSY;
  return made;
}

void PrivateFolder::Release() {
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
  path_.clear();
}

unsigned ModeFromUmask(bool folder) {
  // Read where the kernel shows it: setting the umask to read it back changes it for a moment
  // under every other thread, which is left for a kernel that does not show it.
  unsigned mask = 0;
  bool shown = false;
  std::ifstream status("/proc/self/status");
  for (std::string line; !shown && std::getline(status, line);) {
    if (line.starts_with("Umask:")) shown = std::sscanf(line.c_str() + 6, "%o", &mask) == 1;
  }
  if (!shown) {
    mask = ::umask(077);
    ::umask(static_cast<mode_t>(mask));
  }
  return (folder ? 0777u : 0666u) & ~mask;
}

}  // namespace hostio
