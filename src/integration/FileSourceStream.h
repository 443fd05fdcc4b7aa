// A source read from a file, from its current position.
#pragma once

#include <cstdio>

#include "integration/ISourceStream.h"

namespace integration {

class FileSourceStream final : public ISourceStream {
 public:
  // Throws FileSourceNotAccessible when the file cannot be opened for reading.
  explicit FileSourceStream(const std::u16string& path);
  ~FileSourceStream() override;
  FileSourceStream(const FileSourceStream&) = delete;
  FileSourceStream& operator=(const FileSourceStream&) = delete;

  int Read(void* buffer, int length) override;
  // Leaves the read position where it was.
  long long GetSize() override;
  std::u16string GetFileName() override { return path_; }

 private:
  std::u16string path_;
  FILE* file_;
};

}  // namespace integration
