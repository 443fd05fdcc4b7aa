// oxu-rasterconv IN OUT: reads a raster file and writes it in the format that OUT's extension
// names, through the system's own readers and writers. One-bit inputs (".irl", ".ig4" and
// black-and-white ".png" or ".bmp") are written as ".irl", ".png" or ".tif"; colour inputs as
// ".png", ".jpg", ".bmp", ".tif" or ".icr". Exit status 0 on success, 1 when the input cannot
// be read, 2 when the output cannot be written, 3 for wrong arguments.
#include <cstdio>
#include <memory>

#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"

namespace {

OXU::DLString FromArgument(const char* text) {
  OXU::DLString path;
  path.AppendMultiByte(text, static_cast<int>(std::char_traits<char>::length(text)),
                       OXU::DLString::EncUTF8);
  return path;
}

OXU::DLString LowerExtension(const OXU::DLString& path) {
  OXU::DLString copy(path);
  OXU::DLString extension(copy.GetExtension());
  extension.MakeLower();
  return extension;
}

bool SaveColour(OXU::CColorRasterImage& image, const OXU::DLString& path) {
  const OXU::DLString extension = LowerExtension(path);
  auto is = [&](const char16_t* name) { return extension.Compare(name) == 0; };
  if (is(u".png")) return image.SavePngFile(path.GetData(), false);
  if (is(u".jpg") || is(u".jpeg")) return image.SaveJpeg(path.GetData(), 90);
  if (is(u".bmp")) return image.SaveBmp(path.GetData());
  if (is(u".tif") || is(u".tiff")) return image.SaveTiff(path.GetData());
  if (is(u".icr")) return image.SaveToFile(path.GetData());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: oxu-rasterconv IN OUT\n");
    return 3;
  }
  const OXU::DLString in = FromArgument(argv[1]);
  const OXU::DLString out = FromArgument(argv[2]);
  const OXU::DLString extension = LowerExtension(in);
  int width = 0, height = 0, dpi = 0, bits = 0;
  const bool oneBit = extension.Compare(u".irl") == 0 || extension.Compare(u".ig4") == 0 ||
                      (OXU::GetRasterFileInfo(in.GetData(), width, height, dpi, bits) && bits < 2);
  if (oneBit) {
    OXU::CMonochromeRasterImage image;
    if (!image.LoadFromFile(in.GetData(), nullptr, false, 0)) {
      std::fprintf(stderr, "oxu-rasterconv: cannot read %s\n", argv[1]);
      PrintHostWarnings("oxu-rasterconv");
      return 1;
    }
    if (!image.SaveToFile(out.GetData())) {
      std::fprintf(stderr, "oxu-rasterconv: cannot write %s\n", argv[2]);
      return 2;
    }
    return 0;
  }
  OXU::CColorRasterImage image;
  if (!image.LoadFromFile(in.GetData(), nullptr, false, 0)) {
    std::fprintf(stderr, "oxu-rasterconv: cannot read %s\n", argv[1]);
    PrintHostWarnings("oxu-rasterconv");
    return 1;
  }
  if (!SaveColour(image, out)) {
    std::fprintf(stderr, "oxu-rasterconv: cannot write %s\n", argv[2]);
    return 2;
  }
  return 0;
}
