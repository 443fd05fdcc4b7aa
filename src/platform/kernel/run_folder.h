// A private folder of this run in the temporary folder, for files that must not outlive the run:
// named by a prefix and six characters, mode 0700, locked for as long as the run lives
// (platform/kernel/locked_folders.h) and listed for the run's clean-up
// (platform/kernel/run_cleanup.h). It goes with what it holds when its owner drops it, on an
// interrupt, a termination or a hang-up, and at exit; what a run killed outright left goes when
// the next run makes a folder of the same prefix.
#pragma once

#include <string>

namespace kernel {

class RunFolder {
 public:
  // Removes the prefix's folders of dead runs, then makes a new one; Path() is empty when it
  // cannot be made.
  explicit RunFolder(const std::string& prefix);
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  const std::string& Path() const { return path_; }
  bool IsMade() const { return !path_.empty(); }

 private:
  std::string path_;
  int lock_ = -1;
  int place_ = -1;
};

}  // namespace kernel
