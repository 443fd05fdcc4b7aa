#include "control/FixedPointText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace OXU {

namespace {

constexpr int kMaxDecimals = 17;

}  // namespace

DLString FormatFixedPoint(double value, int decimals, bool trim) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (!std::isfinite(value)) value = 0.0;
  // Finite doubles need at most 309 integer digits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text(buffer);
  // Only the fraction is trimmed: the zeros of 100 are digits, not padding.
  if (trim && text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return DLString(text.c_str());
}

}  // namespace OXU
