// Data handed on as a whole (to the document server, a local file or a mail): a readable source
// held in a file or in memory.
#pragma once

#include <stdexcept>
#include <string>

namespace integration {

class ISourceStream {
 public:
  virtual ~ISourceStream() = default;
  // Bytes copied into the buffer; 0 at the end.
  virtual int Read(void* buffer, int length) = 0;
  // The total size in bytes.
  virtual long long GetSize() = 0;
  // A file that holds the whole data; empty when none could be had.
  virtual std::u16string GetFileName() = 0;
};

// A file source whose file cannot be opened.
class FileSourceNotAccessible : public std::runtime_error {
 public:
  FileSourceNotAccessible() : std::runtime_error("FileSourceNotAccessible") {}
};

}  // namespace integration
