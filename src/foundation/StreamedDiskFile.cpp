/*
 * Sends data to a disk file through an atomic writer, passing it through zlib first when gzip is
 * on. Write feeds its input to Deflate, which hands blocks of up to 64 KiB to the writer, and
 * Commit ends the gzip stream before the writer commits. The steps share one failure flag: once it
 * is set, later writes and the commit are refused.
 */
#include "foundation/StreamedDiskFile.h"

#include <algorithm>
#include <limits>

namespace {
constexpr size_t kDeflateBlock = 1 << 16;
constexpr int kGzipWindowBits = 15 + 16;  // zlib's largest window, with the gzip header and trailer
}  // namespace

StreamedDiskFile::StreamedDiskFile(const char16_t* path, bool gzip) : writer_(path), gzip_(gzip) {
  failed_ = !writer_.IsOpen() ||
            (gzip_ && deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                                   Z_DEFAULT_STRATEGY) != Z_OK);
  // Clearing the flag keeps the destructor from calling deflateEnd on a stream that was never set
  // up.
  if (failed_) gzip_ = false;
}

StreamedDiskFile::~StreamedDiskFile() {
  if (gzip_) deflateEnd(&stream_);
}

bool StreamedDiskFile::Deflate(int flush) {
  Bytef out[kDeflateBlock];
  int result = Z_OK;
  do {
    stream_.next_out = out;
    stream_.avail_out = sizeof out;
    result = deflate(&stream_, flush);
    // Z_BUF_ERROR is let through: it only says that no progress was possible, as when the previous
    // block was filled exactly.
    if (result == Z_STREAM_ERROR || !writer_.Write(out, sizeof out - stream_.avail_out)) return false;
  } while (stream_.avail_out == 0 || (flush == Z_FINISH && result == Z_OK));
  // The end of the stream is written only once the trailer is out.
  return flush != Z_FINISH || result == Z_STREAM_END;
}

bool StreamedDiskFile::Write(const void* data, size_t size) {
  if (failed_) return false;
  if (!gzip_) return !(failed_ = !writer_.Write(data, size));
  stream_.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  while (size > 0 && !failed_) {
    // zlib counts input in a uInt, so a larger size goes in pieces; deflate itself moves next_in
    // on between them.
    const uInt piece = static_cast<uInt>(std::min<size_t>(size, std::numeric_limits<uInt>::max()));
    stream_.avail_in = piece;
    failed_ = !Deflate(Z_NO_FLUSH);
    size -= piece;
  }
  return !failed_;
}

bool StreamedDiskFile::Commit() {
  if (!failed_ && gzip_) failed_ = !Deflate(Z_FINISH);
  return !failed_ && writer_.Commit();
}
