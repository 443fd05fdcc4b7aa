// oxu-rasterconv IN OUT: reads a raster file and writes it in the format that OUT's extension
// names, through the system's own readers and writers. One-bit inputs (".irl", ".ig4" and
// black-and-white ".png" or ".bmp") are written as ".irl", ".png" or ".tif"; colour inputs as
// ".png", ".jpg", ".bmp", ".tif" or ".icr". Exit status 0 on success, 1 when the input cannot
// be read, 2 when the output cannot be written or for wrong arguments. The output is written
// whole or not at all.
#include <cstdio>
#include <memory>

#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostOutput.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"

namespace {

constexpr const char* kProgram = "oxu-rasterconv";
constexpr const char* kFormatsRead = "PNG, BMP, JPEG, TIFF, IRL, IG4 and ICR raster files";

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

bool IsReadExtension(const OXU::DLString& extension) {
  for (const char16_t* read : {u".png", u".bmp", u".jpg", u".jpeg", u".tif", u".tiff", u".irl", u".ig4", u".icr"})
    if (extension.Compare(read) == 0) return true;
  return false;
}

bool IsOneBit(const OXU::DLString& in) {
  const OXU::DLString extension = LowerExtension(in);
  int width = 0, height = 0, dpi = 0, bits = 0;
  return extension.Compare(u".irl") == 0 || extension.Compare(u".ig4") == 0 ||
         (OXU::GetRasterFileInfo(in.GetData(), width, height, dpi, bits) && bits < 2);
}

// Reads the input in the image's kind and writes it to the output's temporary file.
template <typename Image, typename Save>
int Convert(const char* inPath, const char* outPath, Save save) {
  Image image;
  if (!image.LoadFromFile(FromArgument(inPath).GetData(), nullptr, false, 0)) {
    kernel::Refuse(kProgram, inPath,
                   IsReadExtension(LowerExtension(FromArgument(inPath))) ? hostio::DamagedOrRefused("a raster image")
                                                                         : hostio::NotAReadFormat(kProgram, kFormatsRead));
    PrintHostWarnings(kProgram);
    return 1;
  }
  hostio::OutputFile out(outPath);
  if (!out.IsReady() || !save(image, FromArgument(out.Path().c_str())) || !out.Commit()) {
    kernel::Refuse(kProgram, outPath,
                   out.Problem().empty() ? "cannot be written: its extension names no format this image is written in"
                                         : out.Problem());
    return 2;
  }
  return 0;
}

constexpr const char* kUsage =
    "usage: oxu-rasterconv IN OUT\n"
    "exit status: 0 converted, 1 input unreadable, 2 usage or output not written\n";

int Run(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') return hostio::BadUsage(kProgram, kUsage);
  if (!kernel::CheckInput(kProgram, argv[1])) return 1;
  if (IsOneBit(FromArgument(argv[1]))) {
    return Convert<OXU::CMonochromeRasterImage>(argv[1], argv[2], [](OXU::CMonochromeRasterImage& image, const OXU::DLString& path) {
      return image.SaveToFile(path.GetData());
    });
  }
  return Convert<OXU::CColorRasterImage>(argv[1], argv[2], &SaveColour);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
