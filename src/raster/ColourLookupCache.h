// A small direct-mapped memory of answers for 24-bit colours: pictures repeat their colours, and
// the answer a quantiser works out for one (a tree node, a palette entry) is the same every time
// while the quantiser is unchanged. A colour's slot holds the last colour stored there.
#pragma once

#include <array>
#include <cstdint>

namespace OXU {

template <class Answer>
class ColourLookupCache {
 public:
  ColourLookupCache() { Clear(); }
  void Clear() { m_keys.fill(kEmpty); }
  // The answer stored for the colour, or null.
  const Answer* Find(uint32_t colour) const {
    const size_t slot = Slot(colour);
    return m_keys[slot] == colour ? &m_answers[slot] : nullptr;
  }
  void Store(uint32_t colour, const Answer& answer) {
    const size_t slot = Slot(colour);
    m_keys[slot] = colour;
    m_answers[slot] = answer;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no 24-bit colour
  static size_t Slot(uint32_t colour) { return (colour * 2654435761u) >> (32 - kBits); }
  std::array<uint32_t, 1 << kBits> m_keys;
  std::array<Answer, 1 << kBits> m_answers{};
};

// The cache key of three colour bytes.
inline uint32_t ColourKey(const uint8_t* colour) {
  return static_cast<uint32_t>(colour[0]) << 16 | static_cast<uint32_t>(colour[1]) << 8 | colour[2];
}

}  // namespace OXU
