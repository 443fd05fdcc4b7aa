#include "integration/FileSourceStream.h"

#include "http/Logger.h"
#include "http/Util.h"

namespace integration {

FileSourceStream::FileSourceStream(const std::u16string& path) : path_(path), file_(http::Util::OpenFile(path, u"rb")) {
  if (file_ == nullptr) {
    http::Logger::GetInstance().Log(http::kError, u"FileSourceStream, failed to open => " + path);
    throw FileSourceNotAccessible();
  }
}

FileSourceStream::~FileSourceStream() { std::fclose(file_); }

int FileSourceStream::Read(void* buffer, int length) {
  if (length <= 0) return 0;
  return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(length), file_));
}

long long FileSourceStream::GetSize() {
  const long at = std::ftell(file_);
  if (at < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file_);
  std::fseek(file_, at, SEEK_SET);
  return size < 0 ? 0 : size;
}

}  // namespace integration
