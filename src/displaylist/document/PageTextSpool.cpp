/*
 * Spools page texts to a temporary file: each text is appended at the end as UTF-16 bytes, and its
 * page's entry keeps the offset and length. The file is opened by the first text to arrive.
 * Writing the index reads the texts back one page at a time, through the same byte buffer that
 * stored them. A failed open or append sets a flag that is never cleared: later texts are dropped
 * and the index is refused.
 */
#include "displaylist/document/PageTextSpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/TextIndexFile.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// Moves the whole range through pread or pwrite, which may move less than asked at a time.
template <typename Transfer>
bool TransferAll(uint8_t* bytes, size_t size, int64_t at, const Transfer& transfer) {
  while (size > 0) {
    const ssize_t n = transfer(bytes, size, at);
    // A signal that interrupts the call before it moved anything is no failure: the same range is
    // asked for again.
    if (n < 0 && errno == EINTR) continue;
    // Zero from pread means the file ends before the range does; going on would loop forever.
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

bool WriteAll(int descriptor, uint8_t* bytes, size_t size, int64_t at) {
  return TransferAll(bytes, size, at, [descriptor](uint8_t* b, size_t n, int64_t o) { return pwrite(descriptor, b, n, o); });
}

bool ReadAll(int descriptor, uint8_t* bytes, size_t size, int64_t at) {
  return TransferAll(bytes, size, at, [descriptor](uint8_t* b, size_t n, int64_t o) { return pread(descriptor, b, n, o); });
}

}  // namespace

PageTextSpool::~PageTextSpool() {
  if (descriptor_ >= 0) close(descriptor_);
}

// The file has no name once open: nothing of it is left behind, however the process ends.
bool PageTextSpool::Open() {
  // After a failure the file is not tried again, so a spool with one text missing cannot pass for
  // a complete one.
  if (descriptor_ >= 0 || failed_) return !failed_;
  const std::u16string path = kernel::CreateUniqueFile(kernel::TempFolder(), u"oxu-text-");
  if (!path.empty()) {
    const std::string native = kernel::NativePath(path.c_str());
    descriptor_ = open(native.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    // Runs even when the open failed, so the file created above is removed either way.
    unlink(native.c_str());
  }
  failed_ = descriptor_ < 0;
  return !failed_;
}

void PageTextSpool::SetPageCount(int n) {
  if (n <= pageCount_ || n > kMaxPackagePages) return;
  pageCount_ = n;
  entries_.resize(static_cast<size_t>(n));
}

void PageTextSpool::SetPageText(int page, const DLString& text) {
  if (page < 0) return;
  SetPageCount(page + 1);
  // A page past kMaxPackagePages leaves the count unchanged and its text is dropped, without
  // marking the spool as failed.
  if (page >= pageCount_ || !Open()) return;
  const size_t length = static_cast<size_t>(text.GetLength());
  bytes_.resize(length * 2);
  // Low byte first whatever the processor's order: 0x263A is stored as 3A 26, and Write puts it
  // together the same way.
  for (size_t i = 0; i < length; ++i) {
    bytes_[2 * i] = static_cast<uint8_t>(text.GetData()[i]);
    bytes_[2 * i + 1] = static_cast<uint8_t>(text.GetData()[i] >> 8);
  }
  if (!WriteAll(descriptor_, bytes_.data(), bytes_.size(), size_)) {
    failed_ = true;
    return;
  }
  // A replaced text is appended anew and only the entry moves, its old bytes staying in the file
  // unused. An empty text also gets an offset, so its page counts as having text.
  entries_[static_cast<size_t>(page)] = Entry{size_, static_cast<int32_t>(length)};
  size_ += static_cast<int64_t>(bytes_.size());
}

bool PageTextSpool::Write(const DLString& path, int options) {
  if (failed_) return false;
  // One bit a page, rounded up to whole words: 35 pages take two words, and page 34 is bit 2 of
  // the second.
  std::vector<uint32_t> bits((static_cast<size_t>(pageCount_) + 31) / 32, 0);
  for (int page = 0; page < pageCount_; ++page) {
    if (entries_[static_cast<size_t>(page)].at >= 0) bits[static_cast<size_t>(page) / 32] |= 1u << (page % 32);
  }
  return WriteTextIndexFile(path, options, pageCount_, bits, [this](int page, std::u16string_view& text) {
    const Entry& entry = entries_[static_cast<size_t>(page)];
    const size_t length = static_cast<size_t>(entry.length);
    bytes_.resize(length * 2);
    if (!ReadAll(descriptor_, bytes_.data(), bytes_.size(), entry.at)) return false;
    text_.resize(length);
    for (size_t i = 0; i < length; ++i)
      text_[i] = static_cast<char16_t>(bytes_[2 * i] | bytes_[2 * i + 1] << 8);
    // The view points into text_, which the next page's call overwrites, so it holds only until
    // then.
    text = text_;
    return true;
  });
}

}  // namespace OXU
