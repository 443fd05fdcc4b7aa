// A disk file written as a stream of blocks, gzip-compressed when asked. The virtual file layer
// holds a file it writes whole in memory until it is closed (and twice over while its buffer
// grows); a file that grows with the pages of a package (the text index) goes out this way
// instead, so that writing it costs a block of memory, not the file.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "platform/kernel/atomic_file_writer.h"

class StreamedDiskFile {
 public:
  // The file replaces `path` whole at Commit; until then the old file stays as it was.
  StreamedDiskFile(const char16_t* path, bool gzip);
  ~StreamedDiskFile();
  StreamedDiskFile(const StreamedDiskFile&) = delete;
  StreamedDiskFile& operator=(const StreamedDiskFile&) = delete;

  // False once anything failed (the file is then never committed).
  bool Write(const void* data, size_t size);
  // Ends the gzip stream, flushes the file to disk and puts it in the target's place.
  bool Commit();

 private:
  bool Deflate(int flush);

  kernel::AtomicFileWriter writer_;
  bool gzip_;
  bool failed_ = false;
  z_stream stream_{};
};
