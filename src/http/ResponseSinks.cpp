#include "http/ResponseSinks.h"

#include <fcntl.h>
#include <unistd.h>

#include "http/HttpLibException.h"
#include "http/HttpStrings.h"
#include "platform/kernel/utf16_path.h"

namespace http {

bool MemorySink::Write(const char* data, size_t size) {
  bytes_.append(data, size);
  return true;
}

bool MemorySink::Reset() {
  bytes_.clear();
  return true;
}

// The file is written in place rather than replaced: a body that fails half-way is what the
// caller finds, as a refusal's page is.
FileSink::FileSink(const std::u16string& path)
    : fd_(::open(kernel::NativePath(path.c_str()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
  if (fd_ < 0) throw HttpLibException(FormatHttpString(kCannotOpenDestination, path));
}

FileSink::~FileSink() { Close(); }

bool FileSink::Write(const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written <= 0) return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool FileSink::Reset() { return ::ftruncate(fd_, 0) == 0 && ::lseek(fd_, 0, SEEK_SET) == 0; }

bool FileSink::Close() {
  if (fd_ < 0) return true;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  return closed;
}

}  // namespace http
