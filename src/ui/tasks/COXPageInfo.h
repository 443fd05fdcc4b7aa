// What the publish options dialogs show of the current page: its size in page units with the
// factor to inches, whether it is one raster image (and at which resolution), its number and the
// document's page count.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

struct COXPageInfo {
  DLString name;
  DLString metadata;
  double width = 0.0;
  double height = 0.0;
  double toInches = 0.0;
  bool singleRaster = false;
  bool monochromeRaster = false;
  int rasterDpi = 0;
  int pageNumber = 0;  // from 1
  int pageCount = 0;
};

}  // namespace OXU
