// The two places an answer's body goes: memory, grown as pieces arrive (never sized by what
// the server announces), or a file created or emptied for the request.
#pragma once

#include <string>

#include "http/CurlRequest.h"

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
  // Throws string 142 when the file cannot be opened.
  explicit FileSink(const std::u16string& path);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  bool Write(const char* data, size_t size) override;
  bool Reset() override;
  // Closes the file; false when the file could not be completed.
  bool Close();

 private:
  int fd_ = -1;
};

}  // namespace http
