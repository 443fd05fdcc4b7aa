// The private folder a host writes an output into, beside the output (same file system, so the
// final rename is atomic). Its name carries the output's name, ".oxu-output-NAME-XXXXXX", and the
// run holds a lock on it for as long as it lives. A run that was killed outright (SIGKILL, a
// power cut) cannot remove its folder, but the kernel drops its lock: the next run for the same
// output removes every unlocked folder of that output's name before it makes its own, and never
// touches a folder that a live run holds or that belongs to another output.
#pragma once

#include <string>

namespace hostio {

class PrivateFolder {
 public:
  PrivateFolder() = default;
  ~PrivateFolder();
  PrivateFolder(PrivateFolder&& other) noexcept;
  PrivateFolder& operator=(PrivateFolder&& other) noexcept;
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Removes the stale private folders of `target`, then makes and locks a new one (mode 0700).
  // An empty folder, with the errno value in `error`, when it cannot be made.
  static PrivateFolder Beside(const std::string& target, int& error);

  bool Empty() const { return path_.empty(); }
  const std::string& Path() const { return path_; }
  // Drops the lock and forgets the folder, which is left as it is (renamed away or removed).
  void Release();

 private:
  std::string path_;
  int lock_ = -1;
};

// The private folders' names for an output: what comes before the six characters mkdtemp fills.
std::string PrivateFolderPrefix(const std::string& target);

// The mode the process's umask gives a new folder (0777 less the umask) or file (0666 less it).
unsigned ModeFromUmask(bool folder);

}  // namespace hostio
