// A host's output file is written whole or not at all. The writer writes into a private folder
// made beside the target (same file system, so the final rename is atomic); only a finished
// output is renamed into place, and the private folder and whatever is in it go on every other
// way out: a failure, an exception, or an interrupt or termination signal. A target that is a
// device or a pipe (/dev/null, /dev/stdout), or /dev/stdout sent to a file, is written in place.
#pragma once

#include <string>

#include "hosts/io/PrivateFolder.h"

namespace hostio {

class OutputFile {
 public:
  explicit OutputFile(const std::string& target);
  // Removes what was written unless Commit succeeded.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False, with the reason in Problem(), when the target cannot be written at all.
  bool IsReady() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& Target() const { return target_; }
  // The path the writer writes to: the target's own name inside the private folder.
  const std::string& Path() const { return path_; }
  // Puts the written file in the target's place (an existing target keeps its permissions).
  // False, with the reason in Problem(), when nothing was written or it could not be moved.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  PrivateFolder scratch_;
  std::string path_;
  std::string problem_;
};

// A host's output folder (a package) is written the same way: the writer fills a private folder
// beside the target, and only a finished one is put in place: renamed to the target when that
// does not exist yet, else its files are renamed into it one by one, each replacing the old one
// whole. On a failure or an exception the private folder goes; a signal leaves it, as its files
// cannot be listed safely from a signal handler, for the next run for the same target to remove.
// A new folder put in place takes the mode the umask gives, not the private folder's 0700.
class OutputFolder {
 public:
  explicit OutputFolder(const std::string& target);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  bool IsReady() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  // The folder the writer writes into.
  const std::string& Path() const { return scratch_.Path(); }
  // Puts what was written in the target's place; false, with the reason, when it could not.
  bool Commit();
  // Puts what was written in the target's place as the whole of it: what the target held goes,
  // whole or not at all. The target is renamed aside (".oxu-replaced-NAME-XXXXXX" beside it),
  // the new folder takes its place and the old one is removed; when the new one cannot take
  // its place, the old one is put back. A target that is a link is refused.
  bool CommitReplacing();

 private:
  std::string target_;
  PrivateFolder scratch_;
  std::string problem_;
};

}  // namespace hostio
