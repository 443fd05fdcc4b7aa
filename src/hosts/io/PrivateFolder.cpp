#include "hosts/io/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/kernel/locked_folders.h"

namespace hostio {
namespace {

constexpr char kMark[] = ".oxu-output-";
// The part of the output's name that the folder's name carries: enough to tell outputs apart,
// short enough that the whole name stays within a file name's 255 bytes.
constexpr size_t kNameKept = 200;

std::string FolderOf(const std::string& target) {
  const size_t slash = target.rfind('/');
  return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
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
  const std::string prefix = PrivateFolderPrefix(target);
  kernel::RemoveUnlockedFolders(prefix);
  PrivateFolder made;
  std::string path;
  const int lock = kernel::MakeLockedFolder(prefix, path);
  if (lock < 0) {
    error = errno;
    return made;
  }
  made.path_ = path;
  made.lock_ = lock;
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
