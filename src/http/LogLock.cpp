#include "http/LogLock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace http {
namespace {

// A folder only this user can write to, not reached through a link.
bool IsPrivateFolder(const std::string& folder) {
  struct stat status {};
  return ::lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid() &&
         (status.st_mode & 022) == 0;
}

std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
  const char* temp = std::getenv("TMPDIR");
  std::string folder = std::string(temp != nullptr && temp[0] == '/' ? temp : "/tmp") + "/oxu-" +
                       std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  return IsPrivateFolder(folder) ? folder : std::string();
}

}  // namespace

LogLock::LogLock(int waitMilliseconds) {
  // Looked up at every lock: the runtime folder can change or go while the process lives (a
  // session that ends, a test's home removed), and a lock file in a folder that is gone would
  // refuse every later entry.
  const std::string folder = LockFolder();
  if (folder.empty()) return;
  const int fd = ::open((folder + "/LoggerMutex").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  // Each lock has its own open file description, so threads and modules of one process
  // exclude each other as other processes do.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fd_ = fd;
}

LogLock::~LogLock() {
  // Closing the description releases its lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace http
