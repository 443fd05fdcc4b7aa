// A package of one page that shows a one-bit scan: ImageMagick draws a black square on white
// as a one-bit PNG, and the page refers to it as a raster placed 10 units a pixel.
#pragma once

#include <cstdlib>
#include <string>

#include "OxtPackage.h"

namespace OXU::testing {

// The package's index path; empty when ImageMagick is missing.
inline std::string OneBitScanPackage(const testsupport::ScratchFolder& folder) {
  const std::string scan = folder.Native("scan.png");
  const std::string draw = "convert -size 60x40 xc:white -fill black -draw 'rectangle 25,15 35,25' -type Bilevel "
                           "-depth 1 'png:" + scan + "' 2>/dev/null";
  if (std::system(draw.c_str()) != 0) return {};
  return PackageFrom(folder, "scan",
                     "page \"Scan\"\n"
                     "0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                     "0x100B u8 1 f32 0 0 0 0 0 0 f32 10 0 0 10 100 100 u8 255 255 255 0 text \"" + scan +
                         "\" f32 1 u32 13369376 u8 0\n");
}

}  // namespace OXU::testing
