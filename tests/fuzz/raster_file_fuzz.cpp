// The raster readers: any bytes are read as a file of the format the build names
// (OXU_FUZZ_EXTENSION), into a colour image and into a one-bit image, as readers of pages do.
#include "FuzzInput.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, OXU_FUZZ_EXTENSION);
  int width = 0, height = 0, dpi = 0, bits = 0;
  OXU::GetRasterFileInfo(input.Name(), width, height, dpi, bits);
  {
    OXU::CColorRasterImage colour;
    colour.LoadFromFile(input.Name(), nullptr, false, 0);
  }
  OXU::CMonochromeRasterImage oneBit;
  oneBit.LoadFromFile(input.Name(), nullptr, false, 0);
  OXU::CMonochromeRasterImage runs;
  runs.LoadFromFile(input.Name(), nullptr, true, 0);
  return 0;
}
