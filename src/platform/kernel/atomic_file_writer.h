// Replacing a file as a whole. The new content goes to a fresh file beside the target and is
// renamed over it only once it is complete and on disk, so a failure at any step (a full disk,
// a lost device, a crash) leaves the old file exactly as it was and no half-written file. A
// link in the target's place is replaced, not followed; what IsWrittenInPlace names (a device,
// a pipe, /dev/stdout) is written in place.
#pragma once

#include <string>

#include "platform/wintypes.h"

namespace kernel {

// Whether a file at the path is written where it is rather than replaced: a device or pipe
// (/dev/null, a FIFO), or a link to one or to a file a process holds open (/dev/stdout, whatever
// it was sent to). Replacing such a link would put a file in its place.
bool IsWrittenInPlace(const std::string& path);

class AtomicFileWriter {
 public:
  // Creates the file that will take the target's place; IsOpen tells whether that worked.
  // A target that does not exist yet is created with `newFileMode` (less the umask); an
  // existing one keeps its permissions.
  explicit AtomicFileWriter(LPCWSTR target, unsigned newFileMode = 0666);
  // Discards the new content unless Commit succeeded.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // The new file, open for reading and writing, for a stream that moves within it.
  int Descriptor() const { return fd_; }
  // The file being written, for a writer that opens it by name (the target itself when a
  // device or pipe is written in place).
  const std::string& WritingPath() const { return temporary_.empty() ? target_ : temporary_; }
  // Writes bytes at the file position; false when they could not all be written (the writer
  // then stays failed).
  bool Write(const void* data, size_t size);
  // Flushes to disk and renames over the target (an existing target's permissions are kept).
  // False when anything failed since construction; the target is then unchanged.
  bool Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace kernel
