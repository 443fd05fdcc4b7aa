/*
 * Receives body pieces either in a string or through an atomic file writer, whose Commit is called
 * only by Finish.
 */
#include "http/ResponseSinks.h"

#include <unistd.h>

#include "http/HttpLibException.h"
#include "http/HttpStrings.h"

namespace http {

bool MemorySink::Write(const char* data, size_t size) {
  bytes_.append(data, size);
  return true;
}

bool MemorySink::Reset() {
  bytes_.clear();
  return true;
}

FileSink::FileSink(const std::u16string& path) : path_(path), file_(path.c_str(), 0644) {
  if (!file_.IsOpen()) throw HttpLibException(FormatHttpString(kCannotOpenDestination, path));
}

bool FileSink::Write(const char* data, size_t size) { return file_.Write(data, size); }

bool FileSink::Reset() {
  // Truncating does not move the file position; without the seek the next write would start at the
  // old offset and leave zero bytes before it.
  return ::ftruncate(file_.Descriptor(), 0) == 0 && ::lseek(file_.Descriptor(), 0, SEEK_SET) == 0;
}

void FileSink::Finish() {
  if (!file_.Commit()) throw HttpLibException(FormatHttpString(kCannotOpenDestination, path_));
}

}  // namespace http
