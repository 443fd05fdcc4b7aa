// What the print-based loader's records hold beyond the generator's own record header
// (generator/DLInsertRecords.h): the page header with its extents inside it, and the warning of
// failures without a code of their own. The record codes are the generator's and the display
// list's (displaylist/elements/ZODTypeCodes.h).
#pragma once

#include <cstdint>

#include "displaylist/elements/ZODTypeCodes.h"
#include "generator/DLInsertRecords.h"

namespace OXU {

// The warning every failure without a code of its own is reported with.
constexpr int32_t kGenericPrintWarning = 42767;

// The page header: the extents pointer points at the record's own four floats.
struct LoaderPageHeader {
  const float* extents;
  float scale;
  const char16_t* units;
  uint8_t colorsGiven;
  uint8_t background[3];
  uint8_t foreground[3];
  uint8_t flags[8];
  float extentValues[4];  // x0, y0, width, height
};

}  // namespace OXU
