/*
 * Serves a memory block as bytes read in sequence or as a file on disk. Read copies from a
 * position that only moves forward, while GetFileName writes the whole block whatever that
 * position is and keeps the path for later calls. The destructor deletes the file.
 */
#include "integration/ByteArraySourceStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "http/Util.h"
#include "platform/kernel/files.h"
#include "platform/kernel/temp_files.h"

namespace integration {

ByteArraySourceStream::ByteArraySourceStream(const void* data, size_t length)
    : data_(static_cast<const unsigned char*>(data)), length_(data == nullptr ? 0 : length) {}

ByteArraySourceStream::~ByteArraySourceStream() {
  if (!tempFile_.empty()) DeleteFileW(tempFile_.c_str());
}

int ByteArraySourceStream::Read(void* buffer, int length) {
  if (length <= 0) return 0;
  // position_ never passes length_, so the unsigned subtraction cannot wrap: with 8 of 10 bytes
  // read, a request for 5 yields 2, the next 0.
  const size_t count = std::min(length_ - position_, static_cast<size_t>(length));
  if (count > 0) std::memcpy(buffer, data_ + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

std::u16string ByteArraySourceStream::GetFileName() {
  if (!tempFile_.empty()) return tempFile_;
  const std::u16string path = kernel::CreateUniqueFile(kernel::TempFolder(), u"oxi");
  if (path.empty()) return path;
  FILE* file = http::Util::OpenFile(path, u"wb");
  const bool written = file != nullptr && std::fwrite(data_, 1, length_, file) == length_;
  // Buffered bytes may fail to reach the disk until the close, so its result counts too.
  const bool closed = file != nullptr && std::fclose(file) == 0;
  if (!written || !closed) {
    DeleteFileW(path.c_str());
    return std::u16string();
  }
  tempFile_ = path;
  return tempFile_;
}

}  // namespace integration
