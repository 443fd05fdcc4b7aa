/*
 * Sends new content through one descriptor, fd_, along one of two routes that the constructor
 * picks. An empty temporary_ means fd_ is the target itself; otherwise it names the sibling that
 * Commit renames over the target. Write may run many times before Commit, which closes fd_ and
 * clears temporary_, so the destructor's Discard then finds nothing to undo. Without a Commit,
 * Discard removes the sibling.
 */
#include "platform/kernel/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/kernel/last_error.h"
#include "platform/kernel/random_bytes.h"
#include "platform/kernel/utf16_path.h"

namespace kernel {
namespace {

constexpr int kNameAttempts = 16;

// The new file is a hidden sibling of the target, so the rename stays within one file system.
std::string SiblingName(const std::string& target) {
  const size_t slash = target.rfind('/');
  // A bare name has no slash, so leaf is 0 and the sibling lands in the current directory;
  // "/a/b.txt" has leaf 3 and gives "/a/.b.txt." plus twelve hex digits and ".tmp".
  const size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  unsigned char random[6];
  FillRandom(random, sizeof random);
  char suffix[2 * sizeof random + 1];
  for (size_t i = 0; i < sizeof random; ++i) std::snprintf(suffix + 2 * i, 3, "%02x", random[i]);
  return target.substr(0, leaf) + "." + target.substr(leaf) + "." + suffix + ".tmp";
}

// The links of a path, followed one at a time: whether one leads into /proc, where a process's
// open files are named (/dev/stdout leads to /proc/self/fd/1).
bool LeadsToAnOpenFile(std::string path) {
  constexpr int kMostLinks = 16;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    char link[4096];
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link - 1);
    if (length <= 0) return false;
    std::string next(link, static_cast<size_t>(length));
    if (next.rfind("/proc/", 0) == 0) return true;
    // A relative link counts from the directory that holds it: "y" read from "/dev/x" becomes
    // "/dev/y".
    if (next[0] != '/') next = path.substr(0, path.rfind('/') + 1) + next;
    path = next;
  }
  return false;
}

}  // namespace

bool IsWrittenInPlace(const std::string& path) {
  struct stat listed {};
  if (::lstat(path.c_str(), &listed) != 0) return false;
  if (!S_ISLNK(listed.st_mode)) return !S_ISREG(listed.st_mode);
  struct stat reached {};
  if (::stat(path.c_str(), &reached) != 0 || S_ISDIR(reached.st_mode)) return false;
  return !S_ISREG(reached.st_mode) || LeadsToAnOpenFile(path);
}

AtomicFileWriter::AtomicFileWriter(LPCWSTR target, unsigned newFileMode) : target_(NativePath(target)) {
  if (target_.empty() || target_.back() == '/') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  if (IsWrittenInPlace(target_)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) FailWithErrno();
    return;
  }
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temporary_ = SiblingName(target_);
    fd_ = ::open(temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                 static_cast<mode_t>(newFileMode));
    // O_EXCL refuses a name already taken, and only that error earns another random name.
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) FailWithErrno();
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Write(const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (!failed_ && fd_ >= 0 && size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      FailWithErrno();
      failed_ = true;
      break;
    }
    // The system may take part of the data: 4 of 10 bytes leaves 6 for the next round.
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return !failed_ && fd_ >= 0;
}

bool AtomicFileWriter::Commit() {
  if (failed_ || fd_ < 0) {
    Discard();
    return false;
  }
  if (temporary_.empty()) {
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    return closed;
  }
  struct stat existing {};
  // Comes before the rename so that the permissions do not lag behind the name; the mask drops the
  // file type bits, 0100644 becoming 0644.
  if (::stat(target_.c_str(), &existing) == 0) ::fchmod(fd_, existing.st_mode & 07777);
  // Synced before the rename, since a crash could otherwise leave the target's name on content
  // that never reached the disk.
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    FailWithErrno();
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  }
  temporary_.clear();
  return true;
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace kernel
