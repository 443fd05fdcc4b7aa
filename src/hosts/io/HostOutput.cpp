/*
 * Puts a finished output in its target's place by renaming it from a private folder beside it. The
 * constructors check the target and make the folder; the caller tests IsReady, writes to Path and
 * calls Commit, and the destructors remove what is left. Once problem_ holds a reason, later
 * commits return false at once. Single-file outputs also take a slot in a fixed table, which the
 * signal handler walks to remove the file and its folder; folder outputs take none.
 */
#include "hosts/io/HostOutput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/run_cleanup.h"

namespace hostio {
namespace {

// The private folders alive in the process, for the signal handler: fixed storage, so that
// removing them needs nothing but unlink and rmdir.
constexpr size_t kMostOutputs = 8;
struct Pending {
  char folder[4096];
  char file[4096];
};
std::array<Pending, kMostOutputs> gPending{};
volatile sig_atomic_t gPendingUsed[kMostOutputs] = {};

void RemovePendingAndReraise(int signal) {
  // What the run's programs and private folders are (the print road's) goes first.
  kernel::CleanUpRun();
  for (size_t i = 0; i < kMostOutputs; ++i) {
    if (!gPendingUsed[i]) continue;
    ::unlink(gPending[i].file);
    ::rmdir(gPending[i].folder);
  }
  // The default action comes back first, so that raising the signal again ends the process by it
  // and the parent sees that in its exit status.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallHandlersOnce() {
  static const bool installed = [] {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
      // std::signal returns the earlier setting: a signal that was ignored, as SIGHUP is under
      // nohup, is set back to ignored.
      if (std::signal(signal, RemovePendingAndReraise) == SIG_IGN) std::signal(signal, SIG_IGN);
    }
    return true;
  }();
  (void)installed;
}

void Register(const std::string& folder, const std::string& file) {
  // A path must fit with its closing NUL: 4095 bytes do, 4096 do not. An output with a longer
  // path, or a ninth one at the same time, gets no slot, and its folder is left to Discard alone.
  if (folder.size() >= sizeof(Pending::folder) || file.size() >= sizeof(Pending::file)) return;
  InstallHandlersOnce();
  for (size_t i = 0; i < kMostOutputs; ++i) {
    if (gPendingUsed[i]) continue;
    std::memcpy(gPending[i].folder, folder.c_str(), folder.size() + 1);
    std::memcpy(gPending[i].file, file.c_str(), file.size() + 1);
    gPendingUsed[i] = 1;
    return;
  }
}

void Unregister(const std::string& folder) {
  for (size_t i = 0; i < kMostOutputs; ++i) {
    if (gPendingUsed[i] && folder == gPending[i].folder) gPendingUsed[i] = 0;
  }
}

std::string WriteProblem(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "no such folder to write it in";
    case EACCES:
    case EPERM:
    case EROFS:
      return "cannot be written: no permission";
    default:
      return std::string("cannot be written: ") + std::strerror(error);
  }
}

// A new private folder beside the target; empty, with the reason, when it cannot be made.
PrivateFolder PrivateFolderFor(const std::string& target, std::string& problem) {
  int error = 0;
  PrivateFolder folder = PrivateFolder::Beside(target, error);
  if (folder.Empty()) problem = WriteProblem(error);
  return folder;
}

}  // namespace

OutputFile::OutputFile(const std::string& target) : target_(target) {
  struct stat existing {};
  if (target.empty()) {
    problem_ = "no output file named";
    return;
  }
  if (::stat(target.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) {
      problem_ = "is a folder, not a file";
      return;
    }
    // Here scratch_ stays empty, which Commit and Discard take to mean that there is nothing to
    // move or remove.
    if (!S_ISREG(existing.st_mode) || kernel::IsWrittenInPlace(target)) {
      path_ = target;
      return;
    }
  }
  scratch_ = PrivateFolderFor(target, problem_);
  if (scratch_.Empty()) return;
  const size_t slash = target.rfind('/');
  // For "out/a.pdf" this is the private folder plus "/a.pdf"; a target without a slash gives its
  // whole name.
  path_ = scratch_.Path() + "/" + target.substr(slash == std::string::npos ? 0 : slash + 1);
  Register(scratch_.Path(), path_);
}

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Commit() {
  if (!problem_.empty()) return false;
  if (scratch_.Empty()) return true;
  struct stat written {};
  if (::stat(path_.c_str(), &written) != 0 || !S_ISREG(written.st_mode)) {
    problem_ = "was not written";
    Discard();
    return false;
  }
  struct stat existing {};
  // The old mode is set before the rename, so that the target does not appear with another one
  // first. The mask drops the file type: 0100640 gives 0640.
  if (::stat(target_.c_str(), &existing) == 0) ::chmod(path_.c_str(), existing.st_mode & 07777);
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    // errno is read before Discard, whose own calls can change it.
    problem_ = WriteProblem(errno);
    Discard();
    return false;
  }
  Discard();
  return true;
}

// Release comes last: it clears the path that the steps before it use, and the lock it drops keeps
// other runs for this target from removing the folder meanwhile.
void OutputFile::Discard() {
  if (scratch_.Empty()) return;
  Unregister(scratch_.Path());
  std::error_code ignored;
  std::filesystem::remove_all(scratch_.Path(), ignored);
  scratch_.Release();
}

OutputFolder::OutputFolder(const std::string& target) {
  if (target.empty()) {
    problem_ = "no output folder named";
    return;
  }
  // "out/." and "out/" name "out", which is renamed and replaced by that name.
  std::error_code failed;
  target_ = std::filesystem::absolute(target, failed).lexically_normal().string();
  if (failed) target_ = target;
  while (target_.size() > 1 && target_.back() == '/') target_.pop_back();
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode)) {
    problem_ = "is a file, not a folder";
    return;
  }
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(target_).parent_path();
  // The private folder is made beside the target, so the parent must exist first.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  if (error) {
    problem_ = WriteProblem(error.value());
    return;
  }
  scratch_ = PrivateFolderFor(target_, problem_);
}

OutputFolder::~OutputFolder() {
  if (scratch_.Empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(scratch_.Path(), ignored);
}

bool OutputFolder::Commit() {
  if (!problem_.empty()) return false;
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) != 0) {
    if (::rename(scratch_.Path().c_str(), target_.c_str()) != 0) {
      problem_ = WriteProblem(errno);
      return false;
    }
    scratch_.Release();
    // Private while it was written; published, it is a folder like any other the user makes.
    ::chmod(target_.c_str(), ModeFromUmask(true));
    return true;
  }
  std::error_code error;
  // Listed in full before the first move, as renaming entries out of a folder while it is being
  // read can upset the listing.
  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path(), error)) written.push_back(entry.path());
  for (const std::filesystem::path& file : written) {
    // Files of the target with no new namesake stay. After a failed move, those already moved stay
    // too, and the destructor removes the rest.
    std::filesystem::rename(file, std::filesystem::path(target_) / file.filename(), error);
    if (error) break;
  }
  if (error) {
    problem_ = WriteProblem(error.value());
    return false;
  }
  return true;
}

bool OutputFolder::CommitReplacing() {
  if (!problem_.empty()) return false;
  struct stat existing {};
  // lstat sees a link itself, even one that points nowhere; with nothing there at all, Commit
  // renames the new folder into place.
  if (::lstat(target_.c_str(), &existing) != 0) return Commit();
  if (S_ISLNK(existing.st_mode)) {
    problem_ = "is a link; name the folder itself to replace it";
    return false;
  }
  const std::filesystem::path target(target_);
  // A name beside the target that no stale private folder shares: a run that dies between the
  // renames leaves the old folder there, whole, for its owner.
  std::string aside = (target.parent_path() / (".oxu-replaced-" + target.filename().string() + "-XXXXXX")).string();
  if (target.parent_path().empty()) aside = ".oxu-replaced-" + target_ + "-XXXXXX";
  if (::mkdtemp(aside.data()) == nullptr) {
    problem_ = WriteProblem(errno);
    return false;
  }
  // A folder takes the place of the empty one made for it in one step.
  if (::rename(target_.c_str(), aside.c_str()) != 0) {
    problem_ = WriteProblem(errno);
    ::rmdir(aside.c_str());
    return false;
  }
  if (::rename(scratch_.Path().c_str(), target_.c_str()) != 0) {
    problem_ = WriteProblem(errno);
    ::rename(aside.c_str(), target_.c_str());
    return false;
  }
  scratch_.Release();
  ::chmod(target_.c_str(), existing.st_mode & 07777);
  std::error_code ignored;
  // The new folder is already in place, so a failure to remove the old one does not change the
  // result.
  std::filesystem::remove_all(aside, ignored);
  return true;
}

}  // namespace hostio
