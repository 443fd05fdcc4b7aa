// Raster files the fuzz targets found faults with, kept as fixtures (tests/fixtures/fuzz/FORMAT/):
// each is read as its target reads it, into a colour image and a one-bit image. Under
// `./oxu sanitize` any undefined behaviour or overflow they once caused fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU {
namespace {

TEST(FuzzFindings, RasterFilesAreRead) {
  int count = 0;
  for (const char* format : {"png", "bmp", "jpeg", "icr", "irl", "ig4"}) {
    const std::filesystem::path folder = std::string(OXU_FIXTURES) + "/fuzz/" + format;
    if (!std::filesystem::exists(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::string path = entry.path().string();
      const std::u16string wide(path.begin(), path.end());
      CColorRasterImage colour;
      colour.LoadFromFile(wide.c_str(), nullptr, false, 0);
      CMonochromeRasterImage oneBit;
      oneBit.LoadFromFile(wide.c_str(), nullptr, false, 0);
      ++count;
    }
  }
  GetWarningList().Clear();
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace OXU
