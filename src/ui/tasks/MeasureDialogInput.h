// Lengths and scale values typed into the measurement dialogs: what a text reads as, which
// values are taken, and the refusal every such dialog shows.
#pragma once

#include <optional>

#include "foundation/DLString.h"
#include "platform/win/Win.h"

namespace OXU {

// The message of a refused value.
constexpr unsigned kMeasureValueRangeString = 160;
// Values are taken from this up to kLargestMeasureValue: no zero, no infinite ratio.
constexpr double kSmallestMeasureValue = 0.000000001;
constexpr double kLargestMeasureValue = 9999999999.0;

// A decimal number with "." or "," as its separator and an optional sign; none for any other
// text (letters, exponents, "nan", "inf", a second separator). An empty text reads as 0.
std::optional<double> ReadMeasureNumber(const DLString& text);
bool IsMeasureValueInRange(double value);
// A value of the standard stream's default form: six significant digits.
DLString ShortNumberText(double value);
// The warning beep and string 160 in a message box without caption; then the edit shows
// `reset` and has the focus with its text selected.
void RefuseMeasureValue(HWND dialog, int editId, const DLString& reset);

}  // namespace OXU
