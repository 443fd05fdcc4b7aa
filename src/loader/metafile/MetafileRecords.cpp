/*
 * Reads a metafile into memory, takes the page frame and the size of a device pixel from its
 * header, then steps from record to record by the size each one states. Walk works on the bytes
 * Load left behind, so Load has to succeed first.
 */
#include "loader/metafile/MetafileRecords.h"

#include <uemf_safe.h>

#include <fstream>
#include <iterator>

namespace OXU::emf {

namespace {

constexpr uint32_t kHeaderType = 1;
constexpr uint32_t kEofType = 14;
constexpr uint32_t kSignature = 0x464D4520;
constexpr uint32_t kMinimumHeader = 88;
// Keeps differences of frame edges within 32 bits: at most 2^29 from one edge to the other.
constexpr int32_t kMaxFrame = 1 << 28;

}  // namespace

bool MetafileRecords::Load(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1 and ends here as too short. The minimum covers the fixed header
  // fields, the last of which ends at byte 88.
  if (size < static_cast<std::streamoff>(kMinimumHeader) || static_cast<uint64_t>(size) > kMaxFileBytes) {
    problem = size < static_cast<std::streamoff>(kMinimumHeader) ? "is too short for a metafile" : "is too large";
    return false;
  }
  in.seekg(0);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const uint8_t* p = bytes_.data();
  const uint32_t headerSize = U32At(p + 4);
  if (U32At(p) != kHeaderType || U32At(p + 40) != kSignature || headerSize < kMinimumHeader || headerSize % 4 != 0 ||
      headerSize > bytes_.size()) {
    problem = "has no metafile header";
    return false;
  }
  for (int i = 0; i < 4; ++i) header_.frame[i] = I32At(p + 24 + 4 * i);
  const auto sane = [](int32_t v) { return v > -kMaxFrame && v < kMaxFrame; };
  if (!sane(header_.frame[0]) || !sane(header_.frame[1]) || !sane(header_.frame[2]) || !sane(header_.frame[3]) ||
      header_.frame[2] <= header_.frame[0] || header_.frame[3] <= header_.frame[1]) {
    problem = "has a frame that is not a page";
    return false;
  }
  header_.device[0] = I32At(p + 72);
  header_.device[1] = I32At(p + 76);
  const int32_t millimetres[2] = {I32At(p + 80), I32At(p + 84)};
  // The finer size counts only when the header is long enough to hold it and both values are
  // positive; otherwise millimetres serve. 1920 pixels across 480 mm give 480000 / 1920 = 250
  // micrometres each.
  const bool micrometres = headerSize >= 108 && I32At(p + 100) > 0 && I32At(p + 104) > 0;
  for (int i = 0; i < 2; ++i) {
    const double extent = micrometres ? I32At(p + 100 + 4 * i) : millimetres[i] * 1000.0;
    if (header_.device[i] <= 0 || header_.device[i] > kMaxFrame || extent <= 0) {
      problem = "has no reference device";
      return false;
    }
    header_.micrometresPerPixel[i] = extent / header_.device[i];
  }
  return true;
}

bool MetafileRecords::Walk(const std::function<void(uint32_t, const uint8_t*, uint32_t)>& visit,
                           std::string& problem) const {
  size_t offset = 0;
  while (offset + 8 <= bytes_.size()) {
    const uint8_t* record = bytes_.data() + offset;
    const uint32_t type = U32At(record);
    const uint32_t size = U32At(record + 4);
    // A size under 8 could stall the walk. Comparing with the bytes left, not adding to the
    // offset, cannot overflow.
    if (size < 8 || size % 4 != 0 || size > bytes_.size() - offset) {
      problem = "has a record whose size runs past its end";
      return false;
    }
    if (!U_emf_record_safe(reinterpret_cast<const char*>(record))) {
      problem = "has a damaged record";
      return false;
    }
    visit(type, record, size);
    // The end record has been visited too; bytes after it are ignored.
    if (type == kEofType) return true;
    offset += size;
  }
  problem = "ends in the middle of its records";
  return false;
}

}  // namespace OXU::emf
