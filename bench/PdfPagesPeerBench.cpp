// Four kinds of page drawn at 96 and 300 dpi into PNG files, oxu-pdfrender beside `mutool draw`
// as whole processes in interleaved pairs: page 900 of a 1,221-page manual that ps2pdf wrote and
// qpdf packed into object streams, a page of smooth shadings, a page holding one JPEG photograph,
// and a page of 48 map tiles (Flate images). Before the timing each picture of ours must hold
// the very pixels it held before the drawing was made faster (their digest equals the one
// recorded then: a speed-up changes no pixel) and come near mutool's: the run fails when its
// PSNR falls below the bound.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OnePagePdf.h"
#include "PairedRuns.h"
#include "PdfPeerFolder.h"
#include "PngPixelDigest.h"
#include "raster/ColorRasterImage.h"
#include "support/ImageCompare.h"

namespace {

using bench::Stream;
using bench::WritePage;

constexpr int kManualPages = 1221;
constexpr int kManualPage = 900;
// A loose bound, since two renderers smooth edges differently. It catches a page that is wrong as
// a whole, while the digest catches any changed pixel of ours.
constexpr double kLeastPsnr = 18;
constexpr int kRounds = 5;

using bench::RunQuiet;

bool WriteManual(const bench::PdfPeerFolder& folder) {
  std::ofstream out(folder.Path("manual.ps"));
  // The outer loop leaves the page number on the stack, and "/p exch def" stores it; l does the
  // same for the lines. Line l has its baseline at 720 - 12 * l, so the 55 lines run from 720 down
  // to 72, one inch above the page's lower edge.
  out << "%!PS\n<< /PageSize [612 792] >> setpagedevice\n1 1 " << kManualPages
      << " { /p exch def\n"
         "/Helvetica-Bold findfont 14 scalefont setfont 72 740 moveto (Chapter ) show p 20 string cvs show\n"
         "/Times-Roman findfont 10 scalefont setfont\n"
         "0 1 54 { /l exch def 72 720 l 12 mul sub moveto (Section ) show p 20 string cvs show (.) show\n"
         "l 20 string cvs show (: the manual explains each command, option and setting with examples and notes.) "
         "show } for\nshowpage } for\n";
  // Closed before ps2pdf starts, so that the buffered text is in the file it reads.
  out.close();
  return RunQuiet("ps2pdf " + folder.At("manual.ps") + " " + folder.At("manual-plain.pdf")) &&
         RunQuiet("qpdf --object-streams=generate " + folder.At("manual-plain.pdf") + " " + folder.At("manual.pdf"));
}

void WriteShading(const std::string& pdf) {
  // The stitching function splits the axis at 0.5, and Encode stretches each half to 0..1. At 0.75
  // the second function gets 0.5, and its exponent 2 puts the colour a quarter of the way from
  // yellow to blue. The first C1 equals the second C0, so no step shows at the middle.
  const std::string axial =
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 612 792] /Extend [true true] /Function << "
      "/FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [<< /FunctionType 2 /Domain [0 1] "
      "/C0 [0.9 0.2 0.1] /C1 [1 0.9 0.2] /N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [1 0.9 0.2] /C1 [0.1 0.3 "
      "0.9] /N 2 >>] >> >>";
  // Both circles share the centre 306 396. Extend fills the disc inside radius 20 but paints
  // nothing beyond radius 220, where the axial shading stays visible.
  const std::string radial =
      "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [306 396 20 306 396 220] /Extend [true false] /Function << "
      "/FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0.1 0.6 0.3] /N 1.5 >> >>";
  // The clip is the square around the outer circle, 86..526 by 176..616, less a triangle at the
  // lower right, so it is not a plain rectangle. The q and Q pair confines it to the radial
  // shading. Objects 5 and 6 are the shadings in the order of the list passed here.
  WritePage(pdf, "/A sh q 306 396 m 526 396 l 526 616 l 86 616 l 86 176 l 526 176 l h W n /R sh Q",
            "<< /Shading << /A 5 0 R /R 6 0 R >> >>", {axial, radial});
}

bool WritePhoto(const bench::PdfPeerFolder& folder, const std::string& pdf) {
  constexpr int kWidth = 2400, kHeight = 1800;
  OXU::CColorRasterImage photo;
  if (!photo.Create(kWidth, kHeight)) return false;
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = photo.GetBits() + static_cast<size_t>(y) * photo.GetStride();
    for (int x = 0; x < kWidth; ++x) {
      // Sky, hills and grain, changing gently as a photograph does.
      const double hill = 900 + 200 * std::sin(x / 260.0) + 80 * std::sin(x / 47.0);
      // A fixed formula in place of random noise, so each run draws the same picture and the
      // digest can hold. The remainder 0..22 less 11 gives -11..11; the pixel at x 1, y 0 gets 7 -
      // 11 = -4.
      const int grain = static_cast<int>((x * 7919u + y * 104729u) % 23) - 11;
      const bool sky = y > hill;
      const double t = static_cast<double>(y) / kHeight;
      const int r = sky ? static_cast<int>(90 + 120 * t) : static_cast<int>(60 + 40 * std::sin(x / 90.0));
      const int g = sky ? static_cast<int>(140 + 90 * t) : static_cast<int>(110 + 50 * t);
      const int b = sky ? 230 : static_cast<int>(40 + 30 * std::cos(y / 70.0));
      // Bytes go in the order blue, green, red. The clamp is needed: at y 220 the land's blue
      // falls to 10, and a grain of -11 makes -1, which the cast alone would turn into 255.
      row[3 * x] = static_cast<uint8_t>(std::clamp(b + grain, 0, 255));
      row[3 * x + 1] = static_cast<uint8_t>(std::clamp(g + grain, 0, 255));
      row[3 * x + 2] = static_cast<uint8_t>(std::clamp(r + grain, 0, 255));
    }
  }
  const std::string jpeg = folder.Path("photo.jpg");
  const std::u16string path(jpeg.begin(), jpeg.end());
  if (!photo.SaveJpeg(path.c_str(), 90)) return false;
  std::ifstream in(jpeg, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The JPEG file goes in byte for byte as the DCTDecode stream, so the Width and Height written
  // here must match kWidth and kHeight. Placed 540 x 405 points, the photograph keeps its 4:3
  // shape at 320 pixels per inch, so it is scaled down at both resolutions drawn.
  WritePage(pdf, "q 540 0 0 405 36 300 cm /P Do Q", "<< /XObject << /P 5 0 R >> >>",
            {Stream("/Type /XObject /Subtype /Image /Width 2400 /Height 1800 /ColorSpace /DeviceRGB "
                    "/BitsPerComponent 8 /Filter /DCTDecode",
                    data)});
  return true;
}

// 6 x 8 tiles of 256 x 256 pixels: land, water, roads and blocks, each tile a Flate image.
void WriteTiles(const std::string& pdf) {
  constexpr int kSide = 256, kColumns = 6, kRows = 8;
  std::string content, names;
  std::vector<std::string> tiles;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      std::string pixels;
      for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
          // Coordinates over the whole 1536 x 2048 map, not within the tile, so that roads and
          // shore run on across tile borders.
          const int gx = column * kSide + x, gy = row * kSide + y;
          const bool water = std::sin(gx / 180.0) * 200 + 900 < gy;
          // Upright roads are 4 pixels wide every 97, level ones 5 every 131. The slanting ones
          // take the remainders 188..192 of 389.
          const bool road = gx % 97 < 4 || gy % 131 < 5 || std::abs((gx + gy) % 389 - 190) < 3;
          const bool block = !water && (gx / 24 + gy / 18) % 5 == 0;
          // Road wins over water, and water over block; what is left is land.
          const unsigned char rgb[3] = {
              static_cast<unsigned char>(road ? 255 : water ? 160 : block ? 220 : 236),
              static_cast<unsigned char>(road ? 220 : water ? 200 : block ? 212 : 232),
              static_cast<unsigned char>(road ? 120 : water ? 245 : block ? 200 : 220)};
          pixels.append(reinterpret_cast<const char*>(rgb), 3);
        }
      }
      // compressBound gives room for the worst case; compress2 then sets size to the bytes
      // written, and the string is cut to that before it becomes the stream.
      uLongf size = compressBound(pixels.size());
      std::string packed(size, '\0');
      compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(pixels.data()),
                pixels.size(), 6);
      packed.resize(size);
      // Taken before the push, so the tiles become objects 5 to 52 in list order. The resource
      // names and references rest on that numbering.
      const int number = 5 + static_cast<int>(tiles.size());
      tiles.push_back(Stream("/Type /XObject /Subtype /Image /Width 256 /Height 256 /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8 /Filter /FlateDecode",
                             packed));
      const std::string name = "/T" + std::to_string(number);
      names += name + " " + std::to_string(number) + " 0 R ";
      // Six columns of 102 points and eight rows of 99 fill 612 x 792 exactly. PDF's y grows
      // upward, so row 0 sits at 693 and row 7 at 0; row 2, column 3 goes to 306 495.
      content += "q 102 0 0 99 " + std::to_string(column * 102) + " " + std::to_string(693 - row * 99) + " cm " +
                 name + " Do Q\n";
    }
  }
  WritePage(pdf, content, "<< /XObject << " + names + ">> >>", tiles);
}

struct Kind {
  const char* name;
  std::string pdf;
  int page;
  uint64_t pixels[2];  // the digest of our picture at 96 and at 300 dpi, recorded before the speed-ups
};

}  // namespace

int main() {
  if (!bench::ToolsPresent({"ps2pdf", "qpdf", "mutool"})) return 0;
  const bench::PdfPeerFolder folder("pdfpages");
  // The writers below pick their paths by index, so the order of the rows matters. The digests
  // depend on the page contents: a change to what a writer draws needs new ones.
  const std::vector<Kind> kinds = {
      {"text page of a manual", folder.Path("manual.pdf"), kManualPage, {0x3d2523ae698e4cecULL, 0x313cee4e8cfdb6b4ULL}},
      {"shaded page", folder.Path("shading.pdf"), 1, {0x49aadbc193949619ULL, 0xa28294dc6ef50ab8ULL}},
      {"JPEG photo page", folder.Path("photo.pdf"), 1, {0x0f52a3e8311ecb2fULL, 0xf1de6254ade2a977ULL}},
      {"map tiles", folder.Path("tiles.pdf"), 1, {0xb8e818a74b9eb480ULL, 0x5e38cc11a51b4456ULL}}};
  WriteShading(kinds[1].pdf);
  WriteTiles(kinds[3].pdf);
  if (!WriteManual(folder) || !WritePhoto(folder, kinds[2].pdf)) {
    std::printf("the pages could not be written\n");
    return 1;
  }
  int failed = 0;
  std::printf("%-26s %4s %6s  %s\n", "", "", "PSNR", bench::PairHeader("oxu-pdfrender", "mutool draw").c_str());
  std::printf("%-26s %4s %6s  %s\n", "page", "dpi", "dB", bench::PairUnits().c_str());
  for (const Kind& kind : kinds) {
    for (int dpi : {96, 300}) {
      const std::string ours = folder.Path("ours.png"), peer = folder.Path("mupdf.png"), d = std::to_string(dpi);
      bool ran = true;
      auto drawOurs = [&] {
        // The command stands before "&& ran", so it runs even after a failure, and one failure
        // keeps ran false.
        ran = RunQuiet(std::string(OXU_PDFRENDER) + " '" + kind.pdf + "' --page " + std::to_string(kind.page) + " --dpi " +
                  d + " -o '" + ours + "'") && ran;
      };
      auto drawPeer = [&] {
        ran = RunQuiet("mutool draw -q -r " + d + " -o '" + peer + "' '" + kind.pdf + "' " + std::to_string(kind.page)) &&
              ran;
      };
      // One untimed run of each side makes the pictures that the two checks below read.
      drawOurs();
      drawPeer();
      const uint64_t pixels = bench::PngPixelDigest(ours), recorded = kind.pixels[dpi == 96 ? 0 : 1];
      // A row that fails a check is not timed, but the loop goes on, so one run reports the
      // failures of all pages and resolutions.
      if (pixels != recorded) {
        std::printf("%-26s %4d        pixels are not the recorded ones (digest 0x%016llx, recorded 0x%016llx)\n",
                    kind.name, dpi, static_cast<unsigned long long>(pixels), static_cast<unsigned long long>(recorded));
        failed = 1;
        continue;
      }
      const double psnr = testsupport::PsnrOfFiles(ours, peer);
      if (!ran || psnr < kLeastPsnr) {
        std::printf("%-26s %4d %6.1f  differs from mutool draw (bound %.0f dB)%s\n", kind.name, dpi, psnr, kLeastPsnr,
                    ran ? "" : ", or a run failed");
        failed = 1;
        continue;
      }
      const bench::PairedTimes t = bench::TimePairs(kRounds, drawOurs, drawPeer);
      std::printf("%-26s %4d %6.1f  %s\n", kind.name, dpi, psnr, bench::PairColumns(t).c_str());
    }
  }
  return failed;
}
