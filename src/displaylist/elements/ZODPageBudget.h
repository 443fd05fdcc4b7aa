// The page budget: what one page read from a file may cost. A page's inflated size, its record
// count, its points and its raster pixels are bounded, so that a small hostile file (a gzip
// bomb, a record announcing a huge count or image) is refused before it takes the memory it
// asks for. The bounds come from the settings (section LoadOptions) and are generous: pages
// that real documents make stay far below them.
#pragma once

#include <cstdint>

#include "foundation/LoadOptionLimits.h"
#include "raster/RasterMemory.h"

namespace OXU {

struct ZODPageLimits {
  int64_t inflatedBytes = 134217728;
  int64_t elements = 1000000;
  int64_t points = 16000000;
  int64_t rasterPixels = kDefaultRasterPixelLimit;
};

// Key numbers of the limits in the settings catalogue (section 4, LoadOptions, integers).
constexpr int32_t kKeyPageMaxInflatedBytes = 107;
constexpr int32_t kKeyPageMaxElements = 108;
constexpr int32_t kKeyPageMaxPoints = 109;
constexpr int32_t kKeyPageMaxRasterPixels = 110;

// The limits of the settings store; a value below 1 keeps that limit's default.
ZODPageLimits PageLimitsFromSettings(CSettings& settings);

// The limits every page reader of the process starts with (the catalogue's defaults until the
// application applies its settings). The raster pixels bound the raster file readers too.
ZODPageLimits GetPageLimits();
void SetPageLimits(const ZODPageLimits& limits);

// What one page has spent of its limits so far. Each charge answers false once a limit is
// passed; the charge is then not taken, so the caller can stop before allocating.
class ZODPageBudget {
 public:
  ZODPageBudget() : ZODPageBudget(GetPageLimits()) {}
  explicit ZODPageBudget(const ZODPageLimits& limits) : limits_(limits) {}

  const ZODPageLimits& GetLimits() const { return limits_; }
  bool ChargeElement();
  bool ChargePoints(int64_t count);
  // Width times height computed in 64 bits; a side below 1 is refused too.
  bool ChargePixels(int64_t width, int64_t height);
  int64_t GetPointsLeft() const { return limits_.points - points_; }

 private:
  ZODPageLimits limits_;
  int64_t elements_ = 0;
  int64_t points_ = 0;
  int64_t pixels_ = 0;
};

}  // namespace OXU
