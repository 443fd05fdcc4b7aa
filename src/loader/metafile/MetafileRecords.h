// An enhanced metafile read whole into memory and walked record by record. Every record is
// checked before it is looked at: its size within the file and a multiple of four, and its
// inner offsets and counts by libuemf's record checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace OXU::emf {

// The largest metafile read: a printed page is far smaller.
constexpr uint64_t kMaxFileBytes = 256ull * 1024 * 1024;

struct Header {
  int32_t frame[4] = {};  // left, top, right, bottom in hundredths of a millimetre
  int32_t device[2] = {};
  double micrometresPerPixel[2] = {};
};

class MetafileRecords {
 public:
  // False, with the reason, when the file cannot be read or its header is not sound.
  bool Load(const std::string& path, std::string& problem);
  const Header& GetHeader() const { return header_; }
  // Calls the visitor with each record (type, its bytes including the 8 of type and size) up to
  // EMR_EOF; false, with the reason, at the first record that is not sound.
  bool Walk(const std::function<void(uint32_t type, const uint8_t* record, uint32_t size)>& visit,
            std::string& problem) const;

 private:
  std::vector<uint8_t> bytes_;
  Header header_;
};

inline uint32_t U32At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t I32At(const uint8_t* p) { return static_cast<int32_t>(U32At(p)); }
inline int16_t I16At(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }
inline float F32At(const uint8_t* p) {
  const uint32_t bits = U32At(p);
  float value;
  static_assert(sizeof value == sizeof bits);
  __builtin_memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace OXU::emf
