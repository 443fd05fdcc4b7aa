// The primary hint stream of the linearizer, uncompressed: the page offset table, then the
// shared object, thumbnail and generic tables that apply. Header fields are big-endian;
// per-entry values are bit fields, most significant bit first, each column padded to a byte.
// Offsets are those of the file without the hint stream, as readers expect.
#include <algorithm>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfupd/pdflinear.h"

namespace pdfengine {

namespace {

class HintWriter {
 public:
  void U32(uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) fData += static_cast<char>((value >> shift) & 0xFF);
  }
  void U16(uint32_t value) {
    fData += static_cast<char>((value >> 8) & 0xFF);
    fData += static_cast<char>(value & 0xFF);
  }
  void Bits(uint32_t value, int width) {
    for (int bit = width - 1; bit >= 0; --bit) {
      if ((value >> bit) & 1) fByte |= fMask;
      fMask >>= 1;
      if (!fMask) EndColumn();
    }
  }
  // Pads the bit column to a whole byte.
  void EndColumn() {
    if (fMask != 0x80) fData += static_cast<char>(fByte);
    fByte = 0;
    fMask = 0x80;
  }
  size_t Size() const { return fData.size(); }
  std::string Take() { return std::move(fData); }

 private:
  std::string fData;
  uint8_t fByte = 0;
  uint8_t fMask = 0x80;
};

// The digits of n in base 2: 0 for 0, 1 for 1, 2 for 2 and 3...
int BitsFor(int64_t n) {
  if (n < 0) RaiseError<PdfException>(PdfException::RangeCheck);
  int bits = 0;
  for (; n; n >>= 1) ++bits;
  return bits;
}

}  // namespace

std::string PdfLinearizer::HintStream() {
  HintWriter out;
  auto length = [this](int32_t n) { return fRecords[static_cast<size_t>(n)].length; };
  auto offset = [this](int32_t n) { return fRecords[static_cast<size_t>(n)].offset; };
  auto newNumber = [this](int32_t n) { return fRecords[static_cast<size_t>(n)].newNumber; };
  auto isShared = [this](int32_t n) { return (fRecords[static_cast<size_t>(n)].flags & kShared) != 0; };

  // Page offset table. The first page's counts hold everything written with it.
  const size_t pages = fPages.size();
  std::vector<int64_t> objects(pages), lengths(pages);
  int64_t leastObjects = 0, greatestObjects = 0, leastLength = 0, greatestLength = 0, greatestShared = 0;
  for (size_t p = 0; p < pages; ++p) {
    const Page& page = fPages[p];
    int64_t all = static_cast<int64_t>(page.objects.size()), unshared = all - page.sharedCount;
    objects[p] = p == 0 ? all + fMovedOutlines : unshared;
    for (int32_t n : page.objects) {
      if (p == 0 || !isShared(n)) lengths[p] += length(n);
    }
    if (p == 0) {
      for (size_t i = fParts[kFirstPagePart].size() - static_cast<size_t>(fMovedOutlines); i < fParts[kFirstPagePart].size(); ++i) {
        lengths[0] += length(fParts[kFirstPagePart][i]);
      }
    }
    const int64_t least = std::min(objects[p], unshared);
    leastObjects = p == 0 ? least : std::min(leastObjects, least);
    greatestObjects = std::max(greatestObjects, objects[p]);
    leastLength = p == 0 ? lengths[p] : std::min(leastLength, lengths[p]);
    greatestLength = std::max(greatestLength, lengths[p]);
    if (p > 0) greatestShared = std::max<int64_t>(greatestShared, page.sharedCount);
  }
  const int64_t identifiers =
      static_cast<int64_t>(fParts[kFirstPagePart].size()) - fMovedOutlines + static_cast<int64_t>(fParts[kSharedPart].size());
  const int objectBits = BitsFor(greatestObjects - leastObjects), lengthBits = BitsFor(greatestLength);
  const int sharedBits = BitsFor(greatestShared), idBits = BitsFor(identifiers);
  out.U32(static_cast<uint32_t>(leastObjects));
  out.U32(static_cast<uint32_t>(pages ? offset(fPages[0].number) : 0));
  out.U16(static_cast<uint32_t>(objectBits));
  out.U32(static_cast<uint32_t>(leastLength));
  out.U16(static_cast<uint32_t>(lengthBits));
  out.U32(0);
  out.U16(0);
  out.U32(0);
  out.U16(static_cast<uint32_t>(lengthBits));
  out.U16(static_cast<uint32_t>(sharedBits));
  out.U16(static_cast<uint32_t>(idBits));
  out.U16(4);
  out.U16(8);
  for (size_t p = 0; p < pages; ++p) out.Bits(static_cast<uint32_t>(objects[p] - leastObjects), objectBits);
  out.EndColumn();
  for (size_t p = 0; p < pages; ++p) out.Bits(static_cast<uint32_t>(lengths[p] - leastLength), lengthBits);
  out.EndColumn();
  // The first page lists no shared objects: all it needs is written with it.
  for (size_t p = 0; p < pages; ++p) out.Bits(p == 0 ? 0 : static_cast<uint32_t>(fPages[p].sharedCount), sharedBits);
  out.EndColumn();
  for (size_t p = 1; p < pages; ++p) {
    for (int32_t n : fPages[p].objects) {
      if (isShared(n)) out.Bits(static_cast<uint32_t>(fRecords[static_cast<size_t>(n)].sharedId), idBits);
    }
  }
  out.EndColumn();
  for (size_t p = 1; p < pages; ++p) {
    for (int32_t n : fPages[p].objects) {
      if (isShared(n)) out.Bits(0, 4);
    }
  }
  out.EndColumn();
  for (size_t p = 0; p < pages; ++p) out.Bits(static_cast<uint32_t>(lengths[p] - leastLength), lengthBits);
  out.EndColumn();

  std::string letters;
  auto letter = [&](char name) { letters += "/" + std::string(1, name) + " " + std::to_string(out.Size()) + " "; };

  // Shared object table: the first page's entries, then the shared part. Readers need it even
  // when no other page shares anything.
  {
    letter('S');
    std::vector<int32_t> entries(fParts[kFirstPagePart].begin(), fParts[kFirstPagePart].end() - fMovedOutlines);
    entries.insert(entries.end(), fParts[kSharedPart].begin(), fParts[kSharedPart].end());
    int64_t least = length(entries[0]), greatest = least;
    for (int32_t n : entries) {
      least = std::min<int64_t>(least, length(n));
      greatest = std::max<int64_t>(greatest, length(n));
    }
    const int bits = BitsFor(greatest - least);
    const bool none = fParts[kSharedPart].empty();
    out.U32(static_cast<uint32_t>(none ? 0 : newNumber(fParts[kSharedPart][0])));
    out.U32(static_cast<uint32_t>(none ? 0 : offset(fParts[kSharedPart][0])));
    out.U32(static_cast<uint32_t>(fParts[kFirstPagePart].size() - static_cast<size_t>(fMovedOutlines)));
    out.U32(static_cast<uint32_t>(entries.size()));
    out.U16(0);
    out.U32(static_cast<uint32_t>(least));
    out.U16(static_cast<uint32_t>(bits));
    for (int32_t n : entries) out.Bits(static_cast<uint32_t>(length(n) - least), bits);
    out.EndColumn();
    for (size_t i = 0; i < entries.size(); ++i) out.Bits(0, 1);
    out.EndColumn();
  }

  // A generic table: first object, its offset, the count and their length.
  auto generic = [&](char name, const std::vector<int32_t>& part, size_t from) {
    if (part.size() <= from) return false;
    letter(name);
    int64_t total = 0;
    for (size_t i = from; i < part.size(); ++i) total += length(part[i]);
    out.U32(static_cast<uint32_t>(newNumber(part[from])));
    out.U32(static_cast<uint32_t>(offset(part[from])));
    out.U32(static_cast<uint32_t>(part.size() - from));
    out.U32(static_cast<uint32_t>(total));
    return true;
  };
  if (fMovedOutlines) generic('O', fParts[kFirstPagePart], fParts[kFirstPagePart].size() - static_cast<size_t>(fMovedOutlines));
  else generic('O', fParts[kOutlines], 0);

  // Thumbnail table: the pages whose thumbnails are their own, with the gaps between them.
  const std::vector<int32_t>& thumbs = fParts[kThumbnails];
  if (!thumbs.empty()) {
    letter('T');
    std::vector<int64_t> count(pages), size(pages);
    for (int32_t n : thumbs) {
      const size_t p = static_cast<size_t>(fRecords[static_cast<size_t>(n)].firstPage - 1);
      if (p >= pages) continue;
      ++count[p];
      size[p] += length(n);
    }
    struct Entry {
      int64_t gap, count, length;
    };
    std::vector<Entry> entries;
    int64_t gap = 0;
    for (size_t p = 0; p < pages; ++p) {
      if (!count[p]) {
        ++gap;
        continue;
      }
      entries.push_back({gap, count[p], size[p]});
      gap = 0;
    }
    int64_t greatestGap = 0, leastLen = entries[0].length, greatestLen = leastLen, leastCount = entries[0].count,
            greatestCount = leastCount;
    for (const Entry& e : entries) {
      greatestGap = std::max(greatestGap, e.gap);
      leastLen = std::min(leastLen, e.length);
      greatestLen = std::max(greatestLen, e.length);
      leastCount = std::min(leastCount, e.count);
      greatestCount = std::max(greatestCount, e.count);
    }
    const int gapBits = BitsFor(greatestGap), lenBits = BitsFor(greatestLen - leastLen),
              countBits = BitsFor(greatestCount - leastCount);
    const std::vector<int32_t>& shared = fParts[kSharedThumbnails];
    int64_t sharedLength = 0;
    for (int32_t n : shared) sharedLength += length(n);
    out.U32(static_cast<uint32_t>(newNumber(thumbs[0])));
    out.U32(static_cast<uint32_t>(offset(thumbs[0])));
    out.U32(static_cast<uint32_t>(entries.size()));
    out.U16(static_cast<uint32_t>(gapBits));
    out.U32(static_cast<uint32_t>(leastLen));
    out.U16(static_cast<uint32_t>(lenBits));
    out.U32(static_cast<uint32_t>(leastCount));
    out.U16(static_cast<uint32_t>(countBits));
    out.U32(static_cast<uint32_t>(shared.empty() ? 0 : newNumber(shared[0])));
    out.U32(static_cast<uint32_t>(shared.empty() ? 0 : offset(shared[0])));
    out.U32(static_cast<uint32_t>(shared.size()));
    out.U32(static_cast<uint32_t>(sharedLength));
    for (const Entry& e : entries) out.Bits(static_cast<uint32_t>(e.gap), gapBits);
    out.EndColumn();
    for (const Entry& e : entries) out.Bits(static_cast<uint32_t>(e.count - leastCount), countBits);
    out.EndColumn();
    for (const Entry& e : entries) out.Bits(static_cast<uint32_t>(e.length - leastLen), lenBits);
    out.EndColumn();
  }

  generic('E', fParts[kDests], 0);
  generic('L', fParts[kPageLabels], 0);
  generic('I', fParts[kInfoPart], 0);
  fHintLetters = letters;
  return out.Take();
}

}  // namespace pdfengine
