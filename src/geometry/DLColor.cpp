/*
 * Compares and blends RGB colours, and orders colour ranges so that a lone colour can serve as a
 * lookup key. The ordering leans on Matches, which answers the same whichever range is asked:
 * matching ranges are not less in either direction, which an ordered container takes for one key.
 */
#include "geometry/DLColor.h"

#include <algorithm>

namespace OXU {
namespace {

uint8_t InterpolateChannel(uint8_t a, uint8_t b, float t) {
  const float value = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
  // The cast drops the fraction, so 10 towards 20 at 0.55 gives 15, not 16. The clamp matters when
  // t lies outside 0..1.
  return static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

// True when every channel of `inner` lies within outer's low..high.
bool Holds(const DLColorRange& outer, const DLColorRange& inner) {
  return inner.low.red >= outer.low.red && inner.high.red <= outer.high.red &&
         inner.low.green >= outer.low.green && inner.high.green <= outer.high.green &&
         inner.low.blue >= outer.low.blue && inner.high.blue <= outer.high.blue;
}

}  // namespace

int DLColor::Compare(const DLColor& other) const {
  const uint8_t mine[3] = {red, green, blue};
  const uint8_t theirs[3] = {other.red, other.green, other.blue};
  for (int c = 0; c < 3; ++c) {
    if (mine[c] != theirs[c]) return mine[c] < theirs[c] ? -1 : 1;
  }
  return 0;
}

DLColor DLColor::Interpolate(const DLColor& other, float t) const {
  return DLColor(InterpolateChannel(red, other.red, t), InterpolateChannel(green, other.green, t),
                 InterpolateChannel(blue, other.blue, t));
}

bool DLColorRange::Matches(const DLColorRange& r) const {
  if (r.IsSingleColor()) return Holds(*this, r);
  if (IsSingleColor()) return Holds(r, *this);
  return low == r.low && high == r.high;
}

bool DLColorRange::operator<(const DLColorRange& r) const {
  if (r.Matches(*this)) return false;
  const uint8_t lows[3] = {low.red, low.green, low.blue};
  const uint8_t highs[3] = {high.red, high.green, high.blue};
  const uint8_t otherLows[3] = {r.low.red, r.low.green, r.low.blue};
  const uint8_t otherHighs[3] = {r.high.red, r.high.green, r.high.blue};
  // A later channel counts only when both ends of the earlier ones are equal. Red 10..20 against
  // 15..30 overlaps, so the lower start decides and 10..20 is less.
  for (int c = 0; c < 3; ++c) {
    if (highs[c] < otherLows[c]) return true;
    if (lows[c] > otherHighs[c]) return false;
    if (lows[c] != otherLows[c]) return lows[c] < otherLows[c];
    if (highs[c] != otherHighs[c]) return highs[c] < otherHighs[c];
  }
  return false;
}

}  // namespace OXU
