// The two places an answer's body goes: memory, grown as pieces arrive (never sized by what
// the server announces), or a file written beside the one named and put in its place only
// once the whole answer is in (a refusal's page too).
#pragma once

#include <string>

#include "http/CurlRequest.h"
#include "platform/kernel/atomic_file_writer.h"

namespace http {

class MemorySink final : public ResponseSink {
 public:
  bool Write(const char* data, size_t size) override;
  bool Reset() override;
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class FileSink final : public ResponseSink {
 public:
  // Throws string 142 when the file cannot be made beside the one named.
  explicit FileSink(const std::u16string& path);
  bool Write(const char* data, size_t size) override;
  bool Reset() override;
  // Puts the body in the named file's place. A sink that is not finished (the answer did not
  // arrive whole) leaves the named file as it was.
  void Finish() override;

 private:
  std::u16string path_;
  kernel::AtomicFileWriter file_;
};

}  // namespace http
