// "Text.idx": "OXTI", u16 version 1, u16 0, u32 page count N, u32[(N + 31) / 32] bit vector,
// then for each set bit in ascending order u32 page, u32 length L (UTF-16 units) and L units,
// all little-endian. Written gzip-compressed when the package's page files are.
#include <cstring>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/TextIndexFile.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/BinaryFile.h"
#include "foundation/ByteOrder.h"
#include "foundation/StreamedDiskFile.h"

namespace OXU {

namespace {

constexpr char kTag[4] = {'O', 'X', 'T', 'I'};
constexpr uint16_t kVersion = 1;

// The cast keeps the low byte and the shift brings the high one down, so the file is little-endian
// on any machine: 0x0102 goes out as 02, 01.
void PutLE16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutLE32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A text index inflating beyond a page's budget is not read: a small gzip file could claim any size.
bool ReadWholeFile(const DLString& path, std::vector<uint8_t>& bytes) {
  const size_t maxSize = static_cast<size_t>(GetPageLimits().inflatedBytes);
  DLBinaryInFile file(path.GetData(), true);
  if (!file.handle) return false;
  uint8_t chunk[65536];
  while (!file.eof) {
    const int64_t before = file.bytesRead;
    file.Read(chunk, sizeof chunk);
    const size_t got = static_cast<size_t>(file.bytesRead - before);
    // The check comes before the insert, so the buffer never grows past the limit; an index of
    // exactly that size still passes.
    if (bytes.size() + got > maxSize) return false;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < sizeof chunk) break;
  }
  file.Close();
  return true;
}

}  // namespace

bool WriteTextIndexFile(const DLString& path, int options, int pageCount, const std::vector<uint32_t>& bits,
                        const std::function<bool(int page, std::u16string_view& text)>& pageText) {
  // The file goes out a block at a time: an index of every page of a long package is not
  // held a second time as bytes.
  const auto writeBlocks = [&](const std::function<bool(const uint8_t* data, size_t size)>& put) {
    constexpr size_t kBlockBytes = 1 << 16;
    std::vector<uint8_t> bytes;
    // The spare 64 bytes take what is appended between two flushes (a page's 8 bytes and one unit
    // at most, once blocks are filling), so the buffer need not be reallocated.
    bytes.reserve(kBlockBytes + 64);
    bool written = true;
    const auto flush = [&](size_t atLeast) {
      if (bytes.size() < atLeast || bytes.empty()) return;
      // put stands first so that it runs for every block even after one failed; the failure itself
      // sticks in written.
      written = put(bytes.data(), bytes.size()) && written;
      bytes.clear();
    };
    bytes.insert(bytes.end(), kTag, kTag + 4);
    PutLE16(bytes, kVersion);
    PutLE16(bytes, 0);
    PutLE32(bytes, static_cast<uint32_t>(pageCount));
    for (uint32_t word : bits) {
      PutLE32(bytes, word);
      flush(kBlockBytes);
    }
    for (int page = 0; page < pageCount; ++page) {
      // Page 37 is bit 5 of word 1. A page whose bit is clear leaves no record, and Read skips it
      // by the same bit.
      if (!(bits[static_cast<size_t>(page) / 32] >> (page % 32) & 1u)) continue;
      std::u16string_view text;
      // A page whose text cannot be had still gets its record, so that the records go on matching
      // the bit vector; the result turns false, and a disk file is then not committed.
      if (!pageText(page, text)) written = false;
      PutLE32(bytes, static_cast<uint32_t>(page));
      PutLE32(bytes, static_cast<uint32_t>(text.size()));
      for (char16_t unit : text) {
        PutLE16(bytes, unit);
        flush(kBlockBytes);
      }
      flush(kBlockBytes);
    }
    // Sends out what is left below a full block.
    flush(1);
    return written;
  };
  const bool gzip = (options & ZODTextIndex::kWriteCompressed) != 0;
  if (path.GetAt(0) != u':') {
    // A disk file takes the blocks as they come; the virtual file layer would hold them all.
    StreamedDiskFile file(path.GetData(), gzip);
    const bool written = writeBlocks([&](const uint8_t* data, size_t size) { return file.Write(data, size); });
    return written && file.Commit();
  }
  DLBinaryOutFile file(path.GetData(), gzip);
  if (!file.handle) return false;
  const bool written = writeBlocks([&](const uint8_t* data, size_t size) {
    return file.Write(data, static_cast<uint32_t>(size)) > 0;
  });
  // Close stands before the flag so that it is called after a failed write too.
  return file.Close() == 0 && written;
}

bool ZODTextIndex::Write(const DLString& path, int options) const {
  // A file named by ReadOnDemand has to be loaded first: the members passed below are read
  // directly and would lack its pages.
  ReadDeferred();
  return WriteTextIndexFile(path, options, pageCount_, bits_, [this](int page, std::u16string_view& text) {
    text = std::u16string_view(texts_[page].GetData(), static_cast<size_t>(texts_[page].GetLength()));
    return true;
  });
}

// Nothing is opened here, so a missing or damaged file shows only at the first look at the index,
// and then merely as missing texts, since ReadDeferred drops Read's result.
void ZODTextIndex::ReadOnDemand(const DLString& path) {
  Clear();
  deferredFile_ = path;
}

void ZODTextIndex::ReadDeferred() const {
  if (deferredFile_.GetLength() == 0) return;
  auto& index = const_cast<ZODTextIndex&>(*this);
  const DLString path = std::move(index.deferredFile_);
  // The name is gone before Read starts, so a member that comes back here during the load returns
  // at once, and the file is tried only once, whether or not it can be read.
  index.deferredFile_.Empty();
  const int grown = pageCount_;
  const size_t held = providedPagesHeld_;
  index.Read(path);
  // A successful Read replaces the whole index, page count and held limit included. Grown to 12
  // pages before a file of 10 is loaded, the index has 12 again; a file of 20 leaves 20.
  index.SetPageCount(grown);
  index.providedPagesHeld_ = held;
}

bool ZODTextIndex::Read(const DLString& path) {
  Clear();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || bytes.size() < 12 || std::memcmp(bytes.data(), kTag, 4) != 0 ||
      ReadLE16(&bytes[4]) != kVersion)
    return false;
  const uint32_t count = ReadLE32(&bytes[8]);
  size_t at = 12;
  const size_t words = (static_cast<size_t>(count) + 31) / 32;
  // The count is bounded before anything is sized by it: 33 pages need (33 + 31) / 32 = 2 words,
  // whose 8 bytes must all be there.
  if (count > static_cast<uint32_t>(kMaxPackagePages) || bytes.size() - at < words * 4) return false;
  // The pages are gathered in a separate index, so a file that breaks off midway leaves this one
  // as empty as Clear made it. The source is carried over because the move at the end replaces it
  // as well.
  ZODTextIndex read;
  read.source_ = source_;
  read.SetPageCount(static_cast<int>(count));
  std::vector<uint32_t> bits(words);
  for (size_t w = 0; w < words; ++w, at += 4) bits[w] = ReadLE32(&bytes[at]);
  for (uint32_t page = 0; page < count; ++page) {
    if (!(bits[page / 32] >> (page % 32) & 1u)) continue;
    if (bytes.size() - at < 8 || ReadLE32(&bytes[at]) != page) return false;
    const uint32_t length = ReadLE32(&bytes[at + 4]);
    at += 8;
    // Halving the bytes left, instead of doubling the length, keeps a huge length from
    // overflowing: 7 bytes left hold 3 units, so a length of 4 is refused before any text is
    // allocated.
    if ((bytes.size() - at) / 2 < length) return false;
    DLString text;
    char16_t* units = text.SetLength(static_cast<int>(length));
    for (uint32_t i = 0; i < length; ++i, at += 2) units[i] = static_cast<char16_t>(ReadLE16(&bytes[at]));
    read.SetPageText(static_cast<int>(page), text);
  }
  *this = std::move(read);
  return true;
}

}  // namespace OXU
