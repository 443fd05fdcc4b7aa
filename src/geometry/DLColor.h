// Colours of the display list: RGB bytes, and ranges of them as keys of substitution tables.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

namespace OXU {

struct DLColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  constexpr DLColor() = default;
  constexpr DLColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}

  // A COLORREF holds red | green << 8 | blue << 16.
  static constexpr DLColor FromColorRef(COLORREF c) {
    return DLColor(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                   static_cast<uint8_t>((c >> 16) & 0xFF));
  }
  constexpr COLORREF ToColorRef() const {
    return static_cast<COLORREF>(red) | static_cast<COLORREF>(green) << 8 | static_cast<COLORREF>(blue) << 16;
  }

  bool operator==(const DLColor& other) const = default;
  // -1, 0 or 1, ordering by red, then green, then blue.
  int Compare(const DLColor& other) const;
  // Each channel moved from this colour towards the other by t, truncated.
  DLColor Interpolate(const DLColor& other, float t) const;
};

// low..high per channel; a range whose low equals its high stands for one colour.
struct DLColorRange {
  DLColor low;
  DLColor high;

  constexpr DLColorRange() = default;
  constexpr explicit DLColorRange(const DLColor& single) : low(single), high(single) {}
  constexpr DLColorRange(const DLColor& l, const DLColor& h) : low(l), high(h) {}

  bool IsSingleColor() const { return low == high; }
  // A single colour matches a range that holds it; two true ranges match only when equal.
  bool Matches(const DLColorRange& r) const;
  // Ranges that match are not ordered, so a colour finds the range that holds it in an
  // ordered table.
  bool operator<(const DLColorRange& r) const;
};

}  // namespace OXU
