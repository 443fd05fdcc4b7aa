// The records the print-based loader sends its host, beyond those the generator's own record
// header describes: the page header with its extents inside it, and the graphic-state codes.
#pragma once

#include <cstdint>

namespace OXU {

namespace LoaderCode {
constexpr int kWarning = 11;
constexpr int kTransform = 3;
constexpr int kDeleteWhenDone = 15;
constexpr int kMetafileOld = 0x100E;
constexpr int kMetafile = 0x1022;
constexpr int kInsertFile = 0x1023;
constexpr int kPageHeader = 0x8001;
constexpr int kPageEnd = 0x8002;
constexpr int kMessage = 0x8003;
constexpr int kHostVersion = 0x8008;
constexpr int kHyperlink = 0x8010;
constexpr int kHyperlinkEx = 0x8011;
constexpr int kSetting = 0x8015;
}  // namespace LoaderCode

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
