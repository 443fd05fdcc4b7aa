// A source read from a memory block the caller keeps alive. Asked for a file, it writes itself
// once into a private temporary file (mode 0600), which goes with the stream.
#pragma once

#include <cstddef>

#include "integration/ISourceStream.h"

namespace integration {

class ByteArraySourceStream final : public ISourceStream {
 public:
  ByteArraySourceStream(const void* data, size_t length);
  ~ByteArraySourceStream() override;
  ByteArraySourceStream(const ByteArraySourceStream&) = delete;
  ByteArraySourceStream& operator=(const ByteArraySourceStream&) = delete;

  int Read(void* buffer, int length) override;
  long long GetSize() override { return static_cast<long long>(length_); }
  // The same file on every call; empty when it cannot be written.
  std::u16string GetFileName() override;

 private:
  const unsigned char* data_;
  size_t length_;
  size_t position_ = 0;
  std::u16string tempFile_;
};

}  // namespace integration
