#include "platform/com/registry/RegistryStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/utf16_path.h"

namespace registry {

namespace {

constexpr off_t kMaxHiveBytes = 16 << 20;
constexpr LONG kSuccess = 0;

// What the cache knows a file by: a replaced file is a new inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

struct CachedHive {
  FileIdentity identity;
  std::shared_ptr<const Key> tree;
};

std::mutex cacheLock;
std::map<std::string, CachedHive> cache;

std::string HivePath(Hive hive) {
  return Folder() + "/" + kernel::ToUtf8(HiveName(hive)) + ".reg";
}

FileIdentity IdentityOf(const struct stat& info) {
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

thread_local std::string lastProblem;

void Report(const std::string& path, const std::string& reason) {
  lastProblem = path + ": " + reason;
  OutputDebugStringW(kernel::FromUtf8("registry: " + lastProblem + "\n").c_str());
}

// The hive's tree as its file holds it now.
std::shared_ptr<const Key> Load(Hive hive, const std::string& path, LONG& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::make_shared<const Key>(HiveName(hive));
    Report(path, "cannot be opened");
    error = kErrorCannotRead;
    return nullptr;
  }
  struct stat info {};
  std::shared_ptr<const Key> result;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxHiveBytes) {
    Report(path, "is not a regular file of at most 16 MiB");
    error = kErrorBadDatabase;
  } else {
    const FileIdentity identity = IdentityOf(info);
    {
      std::lock_guard lock(cacheLock);
      const auto found = cache.find(path);
      if (found != cache.end() && found->second.identity == identity) result = found->second.tree;
    }
    if (result == nullptr) {
      std::string text(static_cast<size_t>(info.st_size), '\0');
      size_t have = 0;
      while (have < text.size()) {
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        have += static_cast<size_t>(got);
      }
      text.resize(have);
      std::string reason;
      std::optional<Key> tree = ReadText(text, HiveName(hive), reason);
      if (!tree) {
        Report(path, reason);
        error = kErrorBadDatabase;
      } else {
        result = std::make_shared<const Key>(std::move(*tree));
        std::lock_guard lock(cacheLock);
        cache[path] = CachedHive{identity, result};
      }
    }
  }
  ::close(fd);
  return result;
}

bool Store(const std::string& path, const Key& tree) {
  const std::string text = WriteText(tree, tree.Name());
  kernel::AtomicFileWriter writer(kernel::FromUtf8(path).c_str());
  if (!writer.IsOpen()) return false;
  // The registry holds what users entrusted to it: the file stays the user's alone.
  ::fchmod(writer.Descriptor(), 0600);
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0 && (existing.st_mode & 07777) != 0600) {
    ::chmod(path.c_str(), 0600);
  }
  return writer.Write(text.data(), text.size()) && writer.Commit();
}

bool MakeFolder(const std::string& folder) {
  std::string partial;
  size_t at = 0;
  while (at != std::string::npos) {
    at = folder.find('/', at + 1);
    partial = folder.substr(0, at);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Holds the folder's lock file exclusively while it lives.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) {
    fd_ = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace

const char16_t* HiveName(Hive hive) {
  switch (hive) {
    case Hive::ClassesRoot: return u"HKEY_CLASSES_ROOT";
    case Hive::CurrentUser: return u"HKEY_CURRENT_USER";
    case Hive::LocalMachine: return u"HKEY_LOCAL_MACHINE";
    case Hive::Users: return u"HKEY_USERS";
  }
  return u"";
}

std::string LastProblem() { return lastProblem; }

std::string Folder() {
  if (const char* dir = std::getenv("OXU_REGISTRY_DIR"); dir && *dir) return dir;
  const std::string settings = kernel::UserFolder(kernel::UserFolderKind::kConfig);
  return (settings.empty() ? std::string("/tmp") : settings) + "/oxu/registry";
}

std::shared_ptr<const Key> Snapshot(Hive hive, LONG& error) {
  error = kSuccess;
  return Load(hive, HivePath(hive), error);
}

LONG Modify(Hive hive, const std::function<LONG(Key& root, bool& modified)>& change) {
  const std::string folder = Folder();
  if (!MakeFolder(folder)) {
    Report(folder, "cannot be made");
    return kErrorCannotWrite;
  }
  const FolderLock lock(folder);
  if (!lock.Held()) {
    Report(folder, "cannot be locked");
    return kErrorCannotWrite;
  }
  const std::string path = HivePath(hive);
  LONG error = kSuccess;
  const std::shared_ptr<const Key> current = Load(hive, path, error);
  if (current == nullptr) return error;
  std::unique_ptr<Key> tree = current->Clone();
  bool modified = false;
  const LONG answer = change(*tree, modified);
  if (answer != kSuccess || !modified) return answer;
  if (!Store(path, *tree)) {
    Report(path, "cannot be written");
    return kErrorCannotWrite;
  }
  return kSuccess;
}

}  // namespace registry
