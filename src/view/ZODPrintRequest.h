// What printing one page through a view needs: where on the device, how large, turned how far,
// in which colours, and how many pixels one raster band may hold.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/DLPoint.h"
#include "platform/wintypes.h"

namespace OXU {

class CChangemarkPrintReport;

struct ZODPrintRequest {
  RECT area{};  // the device rectangle to print into
  int page = 0;
  bool blackAndWhite = false;
  bool grey = false;
  bool markups = true;
  // Print the page as raster bands instead of drawing vectors on the device.
  bool banded = false;
  float printScale = 1.0f;
  float secondPrintScale = 1.0f;
  float zoomFactor = 1.0f;  // device pixels per page unit are resolution x zoom factor
  float rotation = 0.0f;    // radians
  float resolution = 96.0f; // device dots per inch
  DLPoint centre;           // the page point at the area's centre
  // When given, everything outside the four page corners is left white.
  const DLPoint* pageCorners = nullptr;
  int64_t pixelBudget = 0;  // the largest number of pixels of one band
  // The print renderer's markup switch is on while the markups are drawn.
  bool markupSwitch = false;
  // Handed to the print renderer for the page: a value of the job (its line-weight factor) and
  // three switches (notes wanted, reasons wanted, notes collected by this page).
  float rendererValue = 1.0f;
  uint8_t switch1 = 0;
  uint8_t switch2 = 0;
  uint8_t switch3 = 0;
  // Where the page's changemarks with notes add their reports while switch 3 is on; may be null.
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes = nullptr;
};

// How a page of width x height device pixels is cut into bands: bands of `height` rows,
// `count` of them whole, and one more for the rest.
struct ZODBandPlan {
  int height = 0;
  int count = 0;
};

// Black and white (or a colour page that cannot be held whole) prints in bands that keep within
// the budget; a budget smaller than one row still prints one row at a time.
ZODBandPlan PlanBands(int width, int height, int64_t pixelBudget);

}  // namespace OXU
