// PNG, BMP, JPEG and TIFF files of colour images: read against ImageMagick's decoding, written
// files checked by pngcheck, tiffinfo and djpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/JpegFile.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/PicturePng.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterMemory.h"
#include "raster/RasterFileTools.h"
#include "raster/TiffFile.h"

namespace {

using namespace raster_test;
using OXU::CColorRasterImage;
using OXU::CMonochromeRasterImage;

// Largest difference of any colour byte (and alpha when both have it); transparent pixels are
// compared by alpha only, since loading paints them with neighbouring colours.
int LargestDifference(const CColorRasterImage& image, const Pixels& expected) {
  // 1000 lies above any possible byte difference, so a wrong size fails whatever tolerance the
  // caller allows.
  if (image.GetWidth() != expected.width || image.GetHeight() != expected.height) return 1000;
  const int bpp = image.GetBytesPerPixel();
  int worst = 0;
  for (int y = 0; y < expected.height; ++y) {
    const uint8_t* row = image.GetBits() + static_cast<size_t>(expected.height - 1 - y) * image.GetStride();
    for (int x = 0; x < expected.width; ++x) {
      const unsigned char* e = expected.At(x, y);
      const uint8_t* p = row + x * bpp;
      // An image of three bytes a pixel counts as opaque, so it differs from the expected picture
      // wherever that one is transparent.
      const int alpha = bpp == 4 ? p[3] : 255;
      if (expected.channels == 4) worst = std::max(worst, std::abs(alpha - e[3]));
      if (expected.channels == 4 && e[3] == 0) continue;
      // The image stores blue, green, red and the expected pixels red, green, blue, hence p[2 - c]
      // against e[c].
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(p[2 - c] - e[c]));
    }
  }
  return worst;
}

// Gives each pixel a value that depends on its place, so that swapped rows, columns or channels
// show. Here y is the memory row, counted from the bottom. The casts wrap: column 32 gives 256,
// stored as 0.
void FillPattern(CColorRasterImage& image) {
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      uint8_t* p = image.GetBits() + static_cast<size_t>(y) * image.GetStride() + x * image.GetBytesPerPixel();
      p[0] = static_cast<uint8_t>(x * 8);
      p[1] = static_cast<uint8_t>(y * 8);
      p[2] = static_cast<uint8_t>((x + y) * 4);
      if (image.GetBytesPerPixel() == 4) p[3] = 255;
    }
}

std::vector<std::string> PngSuiteFiles(const ScratchFolder& scratch) {
  std::vector<std::string> files;
  const std::string suite = PngSuiteFolder();
  if (!suite.empty()) {
    for (const auto& entry : std::filesystem::directory_iterator(suite))
      if (entry.path().extension() == ".png") files.push_back(entry.path().string());
    // The order in which a directory is listed is unspecified; sorting keeps the order of the
    // checks the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
  }
  // Equivalents made by ImageMagick: every colour type and depth, interlaced and not.
  const char* variants[][2] = {
      {"gray1", "-type Bilevel -define png:bit-depth=1"}, {"gray4", "-colorspace Gray -define png:bit-depth=4"},
      {"gray8", "-colorspace Gray -define png:color-type=0"}, {"gray16", "-colorspace Gray -depth 16"},
      {"rgb8", "-define png:color-type=2"}, {"rgb16", "-depth 16 -define png:color-type=2"},
      {"pal4", "-colors 12 -define png:color-type=3"}, {"pal8", "-colors 200 -define png:color-type=3"},
      {"rgba8", "-alpha set -channel A -fx 'i/w' +channel -define png:color-type=6"},
      {"graya8", "-colorspace Gray -alpha set -channel A -fx 'j/h' +channel -define png:color-type=4"},
      {"trns", "-transparent white -define png:color-type=3"}};
  for (const auto& v : variants)
    for (const char* interlace : {"None", "PNG"}) {
      const std::string out = scratch / (std::string(v[0]) + "-" + interlace + ".png");
      // Only files that convert really made are added, so a variant it cannot write is left out.
      // The caller asserts that the list is not empty, since a loop over nothing would pass.
      if (Shell("convert -size 37x23 gradient:white-navy -fill red -draw 'rectangle 5,5 12,20' " +
              std::string(v[1]) + " -interlace " + interlace + " '" + out + "'"))
        files.push_back(out);
    }
  return files;
}

TEST(ColorFileFormats, PngSuiteReadsLikeImageMagick) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  ScratchFolder scratch;
  const auto files = PngSuiteFiles(scratch);
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Pixels expected = ReadWithImageMagick(file);
    // A width of 0 would mean that the reference reading failed, so this keeps a tool problem
    // apart from a loading problem.
    ASSERT_GT(expected.width, 0);
    CColorRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Wide(file).c_str(), nullptr, false, 0));
    // 16-bit samples: libpng keeps the high byte where ImageMagick rounds.
    EXPECT_LE(LargestDifference(image, expected), 1);
  }
}

TEST(ColorFileFormats, BrokenPngFilesAreRefused) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  ScratchFolder scratch;
  const std::string good = scratch / "good.png";
  ASSERT_TRUE(Shell("convert -size 64x64 plasma:fractal -seed 1 '" + good + "'"));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // The offsets follow the PNG layout: 8 signature bytes, then the header chunk with 4 bytes of
  // length, 4 of type, 13 of data and 4 of checksum. Byte 29 is therefore the first checksum byte,
  // and 33 bytes are the signature and header chunk with no picture data after them.
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {{"truncated", bytes.substr(0, bytes.size() / 2)},
               {"bad-signature", "\x89PNX" + bytes.substr(4)},
               {"bad-crc", bytes.substr(0, 29) + char(bytes[29] ^ 0x55) + bytes.substr(30)},
               {"header-only", bytes.substr(0, 33)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch / (std::string(c.name) + ".png");
    std::ofstream(path, std::ios::binary) << c.data;
    CColorRasterImage image;
    // The list is shared by the whole program, so entries left by earlier loads must go before the
    // count of exactly one below means anything.
    GetWarningList().Clear();
    EXPECT_FALSE(image.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].kind, 17);
    EXPECT_EQ(warnings[0].message.Compare((u"Failed to read reference file: " + Wide(path)).c_str()), 0);
  }
}

TEST(ColorFileFormats, OneBitPngSenseFollowsThePalette) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  ScratchFolder scratch;
  const std::string grey = scratch / "grey.png";
  ASSERT_TRUE(Shell("convert -size 16x4 xc:white -fill black -draw 'point 3,1' -type Bilevel "
                  "-define png:bit-depth=1 -define png:color-type=0 '" + grey + "'"));
  CMonochromeRasterImage image;
  ASSERT_TRUE(image.LoadFromFile(Wide(grey).c_str(), nullptr, false, 0));
  EXPECT_TRUE(image.GetPixel(3, 2));  // picture row 1 is memory row 2 of 4
  // The neighbour of the black point must stay clear; with the sense of the palette reversed, both
  // checks would fail.
  EXPECT_FALSE(image.GetPixel(4, 2));
  const std::string colour = scratch / "colour.png";
  ASSERT_TRUE(Shell("convert -size 8x8 gradient:red-blue '" + colour + "'"));
  // A sound file that a one-bit image cannot take is refused without a warning.
  GetWarningList().Clear();
  EXPECT_FALSE(image.LoadFromFile(Wide(colour).c_str(), nullptr, false, 0));
  EXPECT_TRUE(GetWarningList().IsEmpty());
}

TEST(ColorFileFormats, BmpFromNetpbmAndImageMagick) {
  if (!HaveTool("ppmtobmp") || !HaveTool("convert")) GTEST_SKIP() << "netpbm or ImageMagick missing";
  ScratchFolder scratch;
  const std::string source = scratch / "source.ppm";
  ASSERT_TRUE(Shell("convert -size 45x21 gradient:yellow-purple -fill black -draw 'line 0,0 44,20' '" + source + "'"));
  const std::string grey2 = scratch / "two.pbm", pal16 = scratch / "sixteen.ppm", pal256 = scratch / "many.ppm";
  ASSERT_TRUE(Shell("convert '" + source + "' -threshold 50% '" + grey2 + "'"));
  ASSERT_TRUE(Shell("convert '" + source + "' -colors 16 '" + pal16 + "'"));
  ASSERT_TRUE(Shell("convert '" + source + "' -colors 200 '" + pal256 + "'"));
  // Each command reads the input picture on standard input and writes the BMP to standard output.
  // The top-down case flips the picture and then negates the height, the four bytes at offset 22
  // of the header, which marks the rows as stored from the top.
  struct Case {
    std::string name, input, command;
  } cases[] = {
      {"1bpp", grey2, "ppmtobmp -bpp 1"},  {"4bpp", pal16, "ppmtobmp -bpp 4"},
      {"8bpp", pal256, "ppmtobmp -bpp 8"}, {"24bpp", source, "ppmtobmp -bpp 24"},
      {"os2", pal16, "ppmtobmp -os2 -bpp 4"}, {"os2-24", source, "ppmtobmp -os2 -bpp 24"},
      {"rgb555", source, "convert ppm:- -define bmp:subtype=RGB555 bmp:-"},
      {"32bpp", source, "convert ppm:- -alpha on -define bmp:format=bmp4 bmp:-"},
      {"top-down", source, "convert ppm:- -flip -define bmp:format=bmp3 bmp:- | python3 -c \"import sys;"
                           "d=bytearray(sys.stdin.buffer.read());h=int.from_bytes(d[22:26],'little',signed=True);"
                           "d[22:26]=(-h).to_bytes(4,'little',signed=True);sys.stdout.buffer.write(d)\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bmp = scratch / (c.name + ".bmp");
    ASSERT_TRUE(Shell("(" + c.command + ") < '" + c.input + "' > '" + bmp + "' 2>/dev/null"));
    // Five-bit channels: the system widens them by 8, ImageMagick by 255 / 31.
    const bool fiveBits = c.name == "rgb555";
    // Asking for three channels leaves alpha out of the comparison, which matters for the 32-bit
    // file: it too must load as three bytes a pixel.
    const Pixels expected = ReadWithImageMagick(bmp, "rgb");
    CColorRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Wide(bmp).c_str(), nullptr, false, 0));
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    // A full five-bit channel of 31 becomes 31 * 8 = 248 here and 255 in ImageMagick, a difference
    // of 7. The other files must match exactly.
    EXPECT_LE(LargestDifference(image, expected), fiveBits ? 7 : 0);
  }
}

TEST(ColorFileFormats, BmpHeadersAndWriter) {
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(10, 10));
  FillPattern(image);
  const std::string path = scratch / "ten.bmp";
  ASSERT_TRUE(image.SaveBmp(Wide(path).c_str()));
  // Ten pixels of three bytes make 30, padded to 32 a row; ten rows and the 54 header bytes give
  // 320 + 54 = 374.
  EXPECT_EQ(std::filesystem::file_size(path), 374u);
  std::ifstream in(path, std::ios::binary);
  unsigned char header[6] = {};
  in.read(reinterpret_cast<char*>(header), 6);
  // The file size stands at offset 2, least significant byte first; 374 fits in the two lower
  // bytes.
  EXPECT_EQ(header[2] | header[3] << 8, 374);
  CColorRasterImage back;
  ASSERT_TRUE(back.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  EXPECT_EQ(std::memcmp(back.GetBits(), image.GetBits(), image.GetImageSize()), 0);
  int w, h, dpi, bits;
  ASSERT_TRUE(OXU::GetRasterFileInfo(Wide(path).c_str(), w, h, dpi, bits));
  EXPECT_EQ(w, 10);
  EXPECT_EQ(dpi, 96);
  EXPECT_EQ(bits, 24);
  // A palette BMP does not load into a one-bit image.
  if (HaveTool("ppmtobmp")) {
    const std::string eight = scratch / "eight.bmp";
    ASSERT_TRUE(Shell("convert -size 8x8 gradient: ppm:- | ppmtobmp -bpp 8 > '" + eight + "' 2>/dev/null"));
    CMonochromeRasterImage mono;
    EXPECT_FALSE(mono.LoadFromFile(Wide(eight).c_str(), nullptr, false, 0));
  }
}

TEST(ColorFileFormats, BmpWithPaletteIndexPastItsPaletteStaysInside) {
  ScratchFolder scratch;
  // 2 x 1 pixels, 8 bits, a palette of two colours, indices 1 and 200.
  std::string bmp = "BM";
  // BMP numbers are stored least significant byte first, so both helpers write the bytes singly.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += char(v >> (8 * i)); };
  auto put16 = [&](uint16_t v) { bmp += char(v); bmp += char(v >> 8); };
  // The file size is 14 + 40 + 8 + 4 = 66 and the pixel data starts at 62, after the two headers
  // and the palette of two four-byte entries.
  put32(14 + 40 + 8 + 4); put32(0); put32(14 + 40 + 8);
  put32(40); put32(2); put32(1); put16(1); put16(8); put32(0); put32(4); put32(0); put32(0); put32(2); put32(0);
  bmp += std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8);
  // Indices 1 and 200 (0xC8), then two bytes that pad the row to a multiple of four.
  bmp += std::string("\x01\xC8\x00\x00", 4);
  const std::string path = scratch / "index.bmp";
  std::ofstream(path, std::ios::binary) << bmp;
  CColorRasterImage image;
  ASSERT_TRUE(image.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  // Byte 0 is the blue of the first pixel, from palette entry 1; byte 3 is the blue of the second.
  EXPECT_EQ(image.GetBits()[0], 0x40);
  EXPECT_EQ(image.GetBits()[3], 0x10);  // out of range: entry 0
}

TEST(ColorFileFormats, WrittenFilesPassTheCheckers) {
  if (!HaveTool("pngcheck") || !HaveTool("tiffinfo") || !HaveTool("djpeg")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    CColorRasterImage image;
    // The depth has to be set before Create, which allocates the pixels.
    image.SetColorDepth(bits);
    ASSERT_TRUE(image.Create(33, 17));
    FillPattern(image);
    const std::string png = scratch / "out.png", tif = scratch / "out.tif", jpg = scratch / "out.jpg";
    ASSERT_TRUE(image.SavePngFile(Wide(png).c_str(), false));
    EXPECT_TRUE(Shell("pngcheck -q '" + png + "' >/dev/null"));
    ASSERT_TRUE(image.SaveTiff(Wide(tif).c_str()));
    // With -D tiffinfo also reads and decompresses the image data, so this checks more than the
    // tags.
    EXPECT_TRUE(Shell("tiffinfo -D '" + tif + "' >/dev/null 2>&1"));
    // The quality is given above 100, the top of libjpeg's scale, and the writer must still
    // produce a readable file.
    ASSERT_TRUE(image.SaveJpeg(Wide(jpg).c_str(), 150));
    EXPECT_TRUE(Shell("djpeg '" + jpg + "' >/dev/null"));
    if (bits == 24) {
      const Pixels tiffPixels = ReadWithImageMagick(tif, "rgb");
      EXPECT_EQ(LargestDifference(image, tiffPixels), 0);
      const Pixels pngPixels = ReadWithImageMagick(png, "rgb");
      EXPECT_EQ(LargestDifference(image, pngPixels), 0);
      // The order of the redirections matters: standard error goes to the captured output first,
      // and only then is the decoded picture on standard output thrown away. The text looked for
      // is a marker telling three-byte pixels from four-byte ones.
      EXPECT_NE(Output("djpeg -verbose '" + jpg + "' 2>&1 >/dev/null").find("OXU:RGB"), std::string::npos);
    } else {
      EXPECT_NE(Output("djpeg -verbose '" + jpg + "' 2>&1 >/dev/null").find("OXU:CMYK=RGBA"), std::string::npos);
    }
  }
  CMonochromeRasterImage mono;
  ASSERT_TRUE(mono.Create(70, 9));
  mono.SetPixel(0, 8, true);  // top left
  mono.SetPixel(69, 0, true);
  const std::string tif = scratch / "mono.tif";
  ASSERT_TRUE(mono.SaveToFile(Wide(tif).c_str()));
  EXPECT_TRUE(Shell("tiffinfo -D '" + tif + "' >/dev/null 2>&1"));
  // Read as grey, ink must come back as 0 and background as 255. Memory row 8 of 9 is the top row,
  // so the point set at (69, 0) is found at (69, 8).
  const Pixels back = ReadWithImageMagick(tif, "gray");
  ASSERT_EQ(back.width, 70);
  EXPECT_EQ(back.At(0, 0)[0], 0);
  EXPECT_EQ(back.At(1, 0)[0], 255);
  EXPECT_EQ(back.At(69, 8)[0], 0);
  // The same image is refused under the name ending in .tiff, so the ending decides here and not
  // the content.
  EXPECT_FALSE(mono.SaveToFile(Wide(scratch / "mono.tiff").c_str()));
}

// The row filters pngcheck lists for the picture's data, as one string of digits.
std::string RowFilters(const std::string& png) {
  const std::string listing = Output("pngcheck -vv '" + png + "'");
  std::string filters;
  for (size_t at = listing.find("row filters"); at != std::string::npos; at = listing.find("row filters", at + 1)) {
    // The digits start on the line after the heading, because the heading itself explains the
    // filters with digits. Reading stops at the parenthesis, which opens a row count that would
    // add digits of its own.
    const size_t from = listing.find('\n', at) + 1;
    for (size_t i = from; i < listing.size() && listing[i] != '('; ++i) {
      if (std::isdigit(static_cast<unsigned char>(listing[i]))) filters += listing[i];
    }
  }
  return filters;
}

// Drawings are written unfiltered, pictures that change gently from pixel to pixel with each byte
// taken from its left neighbour; either way the file passes pngcheck and reads back unchanged.
TEST(ColorFileFormats, DrawingsAndPhotographsGetTheirOwnRowFilter) {
  if (!HaveTool("pngcheck") || !HaveTool("convert")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    CColorRasterImage drawing, photograph;
    for (CColorRasterImage* image : {&drawing, &photograph}) {
      // Both images get their depth before Create, so the two have the same layout and one bpp
      // serves for both.
      image->SetColorDepth(bits);
      ASSERT_TRUE(image->Create(96, 40));
    }
    const int bpp = drawing.GetBytesPerPixel();
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 96; ++x) {
        uint8_t* d = drawing.GetBits() + static_cast<size_t>(y) * drawing.GetStride() + x * bpp;
        uint8_t* p = photograph.GetBits() + static_cast<size_t>(y) * photograph.GetStride() + x * bpp;
        const bool ink = x == y || x == 2 * y || y == 20;  // lines on white
        for (int c = 0; c < bpp; ++c) {
          d[c] = c == 3 ? 255 : ink ? static_cast<uint8_t>(40 * c) : 255;
          // The largest value is 60 + 95 + 78 + 6 = 239, so nothing wraps, and each colour byte is
          // one more than that of its left neighbour. Subtracting the neighbour leaves long runs
          // of 1, which compress well.
          p[c] = c == 3 ? 255 : static_cast<uint8_t>(60 + x + 2 * y + 3 * c);
        }
      }
    }
    // Filter 0 stores bytes as they are and filter 1 subtracts the left neighbour. All 40 rows
    // must use the expected one, so the string is that digit 40 times.
    for (auto [image, filter] : {std::pair{&drawing, '0'}, std::pair{&photograph, '1'}}) {
      // The raster file and the picture for immediate use.
      for (const bool picture : {false, true}) {
        SCOPED_TRACE(picture);
        const std::string png = scratch / "picture.png";
        ASSERT_TRUE(picture ? OXU::SavePicturePngFile(Wide(png).c_str(), *image) : image->SavePngFile(Wide(png).c_str(), false));
        EXPECT_TRUE(Shell("pngcheck -q '" + png + "' >/dev/null"));
        EXPECT_EQ(RowFilters(png), std::string(40, filter));
        EXPECT_EQ(LargestDifference(*image, ReadWithImageMagick(png, bits == 32 ? "rgba" : "rgb")), 0);
      }
    }
  }
}

// Pictures drawn in four bytes a pixel (cairo's blue, green, red, unused), rows top first, as the
// PDF hosts hand them over: the fourth byte never reaches the file, and drawings and photographs
// keep their row filters. A picture without colour (black text on white) is written grey, with
// the same pixels; one pixel of colour keeps it RGB.
TEST(ColorFileFormats, FourBytePicturesWriteTheirRgbPixels) {
  if (!HaveTool("pngcheck") || !HaveTool("convert")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  // Each row is 384 bytes of pixels and 8 more, 392 in all. The extra bytes hold 0xA5, so a writer
  // that took the rows as lying close together would produce wrong pixels.
  constexpr int kWidth = 96, kHeight = 40, kStride = kWidth * 4 + 8;
  struct Case {
    char filter;        // '0' a drawing, '1' a photograph
    bool grey;          // every pixel's three channels one level
    bool oneColoured;   // but for the last pixel
    const char* kind;   // as pngcheck names it
  };
  const Case cases[] = {{'0', false, false, "24-bit RGB"},
                        {'1', false, false, "24-bit RGB"},
                        {'0', true, false, "8-bit grayscale"},
                        {'1', true, false, "8-bit grayscale"},
                        {'0', true, true, "24-bit RGB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.filter) + (c.grey ? " grey" : "") + (c.oneColoured ? " but one pixel" : ""));
    std::vector<uint8_t> pixels(static_cast<size_t>(kStride) * kHeight, 0xA5);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        uint8_t* p = &pixels[static_cast<size_t>(y) * kStride + x * 4];
        const bool ink = x == y || x == 2 * y || y == 20;
        for (int k = 0; k < 3; ++k) {
          // With no tint the three channels are equal. A grey drawing has ink of 20, 20, 20, a
          // coloured one 20, 60, 100.
          const int tint = c.grey ? 0 : k;
          p[k] = c.filter == '1' ? static_cast<uint8_t>(60 + x + 2 * y + 3 * tint) : ink ? static_cast<uint8_t>(40 * tint + 20) : 255;
        }
        p[3] = static_cast<uint8_t>(x * 7 + y);  // what cairo leaves there is no pixel
      }
    }
    // Changes the red of the bottom right pixel from 255 to 254. It is the smallest change in the
    // last place, so the search for colour must compare exactly and run to the end of the picture.
    if (c.oneColoured) pixels[static_cast<size_t>(kHeight - 1) * kStride + (kWidth - 1) * 4 + 2] ^= 1;
    const std::string png = scratch / "picture.png";
    ASSERT_TRUE(OXU::SaveBgrxPngFile(Wide(png).c_str(), pixels.data(), kStride, kWidth, kHeight));
    EXPECT_TRUE(Shell("pngcheck -q '" + png + "' >/dev/null"));
    EXPECT_NE(Output("pngcheck '" + png + "'").find(c.kind), std::string::npos);
    EXPECT_EQ(RowFilters(png), std::string(kHeight, c.filter));
    const Pixels read = ReadWithImageMagick(png, "rgb");
    ASSERT_EQ(read.width, kWidth);
    ASSERT_EQ(read.height, kHeight);
    int largest = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const uint8_t* p = &pixels[static_cast<size_t>(y) * kStride + x * 4];
        // No row is turned round here: these pixels start at the top, unlike those of
        // CColorRasterImage. Only the channel order differs.
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(read.At(x, y)[k] - p[2 - k]));
      }
    }
    EXPECT_EQ(largest, 0);
  }
  // The folder was never created, so the file cannot be opened and the call must report that by
  // returning false.
  EXPECT_FALSE(OXU::SaveBgrxPngFile(Wide(scratch / "missing/picture.png").c_str(), nullptr, 4, 1, 1));
}

// Palette files spread each pixel's colour error over its neighbours: a palette PNG keeps the
// picture's mean colour (and leaves the image itself as it was), and a flat dark grey written
// with a black-and-white palette comes out as a mix of both. Only a pixel above its palette
// colour spreads its error, so the mix is lighter than the grey.
TEST(ColorFileFormats, PaletteWritersDiffuseTheColourError) {
  if (!HaveTool("pngcheck") || !HaveTool("tiffinfo") || !HaveTool("convert")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  CColorRasterImage gradient;
  ASSERT_TRUE(gradient.Create(64, 64));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = gradient.GetBits() + static_cast<size_t>(y) * gradient.GetStride() + x * 3;
      p[0] = 128, p[1] = static_cast<uint8_t>(y * 4), p[2] = static_cast<uint8_t>(x * 4);
    }
  // Kept to show that writing with a palette does not leave spread errors in the image's own
  // pixels.
  const std::vector<uint8_t> before(gradient.GetBits(), gradient.GetBits() + gradient.GetImageSize());
  const std::string png = scratch / "palette.png";
  ASSERT_TRUE(gradient.SavePngFile(Wide(png).c_str(), true));
  EXPECT_TRUE(std::equal(before.begin(), before.end(), gradient.GetBits()));
  EXPECT_TRUE(Shell("pngcheck -q '" + png + "' >/dev/null"));
  EXPECT_NE(Output("pngcheck -v '" + png + "'").find("palette"), std::string::npos);
  const Pixels written = ReadWithImageMagick(png, "rgb");
  ASSERT_EQ(written.width, 64);
  // Single pixels may be well off their colour, as the error moves to their neighbours; the mean
  // checked below is held much tighter.
  EXPECT_LE(LargestDifference(gradient, written), 48);
  double sums[3] = {0, 0, 0}, wanted[3] = {0, 0, 0};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      for (int c = 0; c < 3; ++c) {
        sums[c] += written.At(x, y)[c];
        // Memory row 63 - y is picture row y, and 2 - c turns blue, green, red into red, green,
        // blue.
        wanted[c] += gradient.GetBits()[static_cast<size_t>(63 - y) * gradient.GetStride() + x * 3 + 2 - c];
      }
  // The picture has 64 * 64 = 4096 pixels, so this compares the mean of each channel.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(sums[c] / 4096, wanted[c] / 4096, 1.5) << c;

  CColorRasterImage grey;
  ASSERT_TRUE(grey.Create(32, 32));
  std::memset(grey.GetBits(), 100, static_cast<size_t>(grey.GetImageSize()));
  const uint8_t blackWhite[6] = {0, 0, 0, 255, 255, 255};
  const std::string tif = scratch / "grey.tif";
  // The caller owns the handle: WriteTiff leaves it open, and TIFFClose has to come before other
  // programs read the file, because it completes what is on disk.
  TIFF* tiff = OXU::OpenTiffFile(Wide(tif).c_str(), "w");
  ASSERT_NE(tiff, nullptr);
  ASSERT_TRUE(grey.WriteTiff(tiff, blackWhite, 2, nullptr, false, 0, true));
  TIFFClose(tiff);
  EXPECT_TRUE(Shell("tiffinfo -D '" + tif + "' >/dev/null 2>&1"));
  const Pixels mixed = ReadWithImageMagick(tif, "gray");
  ASSERT_EQ(mixed.width, 32);
  // The colour map's black is 0x00FF of 0xFFFF, which ImageMagick reads as 1.
  const long white = std::count(mixed.bytes.begin(), mixed.bytes.end(), 255);
  const long black = std::count_if(mixed.bytes.begin(), mixed.bytes.end(), [](unsigned char v) { return v <= 1; });
  // All 32 * 32 = 1024 pixels must be one of the two palette colours, with nothing in between.
  EXPECT_EQ(white + black, 1024);
  // An even spread would give about 1024 * 100 / 255 = 402 white pixels. The range reaches further
  // up than down, since the mix comes out lighter.
  EXPECT_GT(white, 300);
  EXPECT_LT(white, 800);
}

// A page of few colours written as a palette TIFF keeps every pixel: white stays white beside
// the near whites of a picture's edge, and colours one step apart in every channel stay apart.
// libtiff's tiff2rgba reads the colour map back (its 16-bit entries by their high bytes).
TEST(ColorFileFormats, PaletteTiffOfAFewColourPageKeepsEveryPixel) {
  if (!HaveTool("tiffinfo") || !HaveTool("tiff2rgba") || !HaveTool("convert")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  CColorRasterImage page;
  ASSERT_TRUE(page.Create(40, 30));
  std::memset(page.GetBits(), 255, static_cast<size_t>(page.GetImageSize()));
  // The entries are blue, green, red. Among them are 0 beside 1, and 254 beside the white of the
  // page, which a palette built from rounded colours would merge.
  const uint8_t edges[][3] = {{0xFB, 0xF9, 0xF9}, {254, 254, 254}, {0, 0, 0}, {1, 1, 1}, {0xC0, 0, 0}};
  for (int y = 5; y < 25; ++y)
    for (int x = 5; x < 35; ++x) {
      uint8_t* p = page.GetBits() + static_cast<size_t>(y) * page.GetStride() + x * 3;
      // Kinds 0 to 4 take the colours above. The other 19 combine with four values of x % 4 into
      // at most 76, so with the five edge colours and white the page has no more than 82 and fits
      // a palette of 256.
      const int kind = (x + y) % 24;
      if (kind < 5) std::memcpy(p, edges[kind], 3);
      else p[0] = static_cast<uint8_t>(kind * 10), p[1] = static_cast<uint8_t>(x % 4 * 60), p[2] = 90;
    }
  const std::string tif = scratch / "page.tif", rgb = scratch / "page-rgb.tif";
  TIFF* tiff = OXU::OpenTiffFile(Wide(tif).c_str(), "w");
  ASSERT_NE(tiff, nullptr);
  // No palette is passed, so the writer has to gather the colours from the page itself.
  ASSERT_TRUE(page.WriteTiff(tiff, nullptr, 0, nullptr, false, 8, true));
  TIFFClose(tiff);
  EXPECT_NE(Output("tiffinfo '" + tif + "' 2>&1").find("palette color"), std::string::npos);
  // The -n option leaves out the alpha channel, so the result compares as plain RGB.
  ASSERT_TRUE(Shell("tiff2rgba -n '" + tif + "' '" + rgb + "'"));
  const Pixels back = ReadWithImageMagick(rgb, "rgb");
  EXPECT_EQ(LargestDifference(page, back), 0);
}

// An image read from a palette file is written as 8-bit grey levels when all its pixels are
// grey, and with its own index bits otherwise.
TEST(ColorFileFormats, TiffOfAPaletteImageChoosesGreyLevels) {
  if (!HaveTool("tiffinfo") || !HaveTool("convert")) GTEST_SKIP() << "checkers missing";
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(16, 4));
  uint8_t levels[16 * 3];
  // Three equal bytes for each entry: entry 0 is 0, entry 1 is 17, and entry 15 is 15 * 17 = 255.
  for (int i = 0; i < 48; ++i) levels[i] = static_cast<uint8_t>(i / 3 * 17);
  image.SetPalette(levels, 16, 3);
  image.SetIndexBits(4);
  // Column x gets the grey of palette entry x, so the four index bits would be enough; the file is
  // expected to hold 8 bits all the same, because the pixels are grey.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) std::memset(image.GetBits() + y * image.GetStride() + x * 3, x * 17, 3);
  const std::string tif = scratch / "levels.tif";
  ASSERT_TRUE(image.SaveTiff(Wide(tif).c_str()));
  const std::string info = Output("tiffinfo '" + tif + "' 2>&1");
  EXPECT_NE(info.find("Bits/Sample: 8"), std::string::npos) << info;
  EXPECT_NE(info.find("palette color"), std::string::npos) << info;
  const Pixels back = ReadWithImageMagick(tif, "gray");
  ASSERT_EQ(back.width, 16);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(back.At(x, 0)[0], x * 17) << x;

  // Byte 2 is the red of the bottom left pixel, which was black. One pixel that is not grey is
  // enough to bring back the four index bits.
  image.GetBits()[2] = 255;  // one red pixel
  ASSERT_TRUE(image.SaveTiff(Wide(tif).c_str()));
  EXPECT_NE(Output("tiffinfo '" + tif + "' 2>&1").find("Bits/Sample: 4"), std::string::npos);
}

TEST(ColorFileFormats, JpegKeepsRawFourBytePixels) {
  ScratchFolder scratch;
  CColorRasterImage image;
  image.SetColorDepth(32);
  ASSERT_TRUE(image.Create(16, 16));
  // Four different bytes are repeated over the whole image, so a channel that was swapped, dropped
  // or converted on the way through the JPEG shows at once.
  for (int i = 0; i < image.GetImageSize(); i += 4) std::memcpy(image.GetBits() + i, "\x20\x80\xC0\x60", 4);
  const std::string path = scratch / "raw.jpg";
  ASSERT_TRUE(image.SaveJpeg(Wide(path).c_str(), 95));
  CColorRasterImage back;
  ASSERT_TRUE(back.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
  ASSERT_EQ(back.GetBytesPerPixel(), 4);
  // Pixel 5 of memory row 5, at 5 * 4 = 20 bytes into the row. The picture is flat, so any pixel
  // would do; the tolerance of 3 allows for the loss in JPEG coding.
  const uint8_t* p = back.GetBits() + 5 * back.GetStride() + 20;
  EXPECT_NEAR(p[0], 0x20, 3);
  EXPECT_NEAR(p[1], 0x80, 3);
  EXPECT_NEAR(p[2], 0xC0, 3);
  EXPECT_NEAR(p[3], 0x60, 3);
}

TEST(ColorFileFormats, CmykCornersAndDensity) {
  uint8_t bgr[3];
  // The inks are inverted: 255 is no ink and 0 is full ink. The results are in the order blue,
  // green, red, so full ink gives a red of 3 and not pure black.
  const uint8_t none[4] = {255, 255, 255, 255}, full[4] = {0, 0, 0, 0}, cyan[4] = {0, 255, 255, 255};
  OXU::CmykToRgb(none, bgr);
  EXPECT_EQ(std::vector<int>(bgr, bgr + 3), (std::vector<int>{255, 255, 255}));
  OXU::CmykToRgb(full, bgr);
  EXPECT_EQ(std::vector<int>(bgr, bgr + 3), (std::vector<int>{0, 0, 3}));
  OXU::CmykToRgb(cyan, bgr);
  EXPECT_EQ(std::vector<int>(bgr, bgr + 3), (std::vector<int>{239, 174, 0}));
  // The skip comes only now, so the colour checks above run even where ImageMagick is not
  // installed.
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  ScratchFolder scratch;
  const std::string cm = scratch / "cm.jpg", aspect = scratch / "aspect.jpg";
  ASSERT_TRUE(Shell("convert -size 8x8 xc:gray -units PixelsPerCentimeter -density 118 '" + cm + "'"));
  CColorRasterImage image;
  ASSERT_TRUE(image.LoadFromFile(Wide(cm).c_str(), nullptr, false, 0));
  // 118 dots per centimetre are 118 * 2.54 = 299.72 per inch, and the fraction is dropped.
  EXPECT_EQ(image.GetDpi(), 299);
  ASSERT_TRUE(Shell("convert -size 8x8 xc:gray -units Undefined -density 1 '" + aspect + "'"));
  // With undefined units the density is only an aspect ratio and says nothing about resolution.
  // The value set beforehand must therefore survive the load, while GetRasterFileInfo, which has
  // no image to take one from, reports 96.
  image.SetDpi(77);
  ASSERT_TRUE(image.LoadFromFile(Wide(aspect).c_str(), nullptr, false, 0));
  EXPECT_EQ(image.GetDpi(), 77);
  int w, h, dpi, bits;
  ASSERT_TRUE(OXU::GetRasterFileInfo(Wide(aspect).c_str(), w, h, dpi, bits));
  EXPECT_EQ(dpi, 96);
}

TEST(ColorFileFormats, ReducedLoadingAveragesBlocks) {
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(9, 5));
  FillPattern(image);
  const std::string png = scratch / "r.png", bmp = scratch / "r.bmp", icr = scratch / "r.icr";
  ASSERT_TRUE(image.SavePngFile(Wide(png).c_str(), false));
  ASSERT_TRUE(image.SaveBmp(Wide(bmp).c_str()));
  ASSERT_TRUE(image.SaveToFile(Wide(icr).c_str()));
  struct Case {
    // The scale becomes a whole block size, rounded up: 0.5 gives blocks of 2 and 0.49 blocks of
    // 3. Partial blocks at the edges count, so 9 x 5 becomes 5 x 3 and 3 x 2. Scales 1 and 0 both
    // mean full size.
    double scale;
    int width, height;
  } cases[] = {{0.5, 5, 3}, {0.49, 3, 2}, {1.0, 9, 5}, {0.0, 9, 5}};
  for (const std::string& path : {png, bmp, icr})
    for (const Case& c : cases) {
      SCOPED_TRACE(path + " " + std::to_string(c.scale));
      CColorRasterImage reduced;
      ASSERT_TRUE(reduced.LoadFromFile(Wide(path).c_str(), nullptr, false, c.scale));
      EXPECT_EQ(reduced.GetWidth(), c.width);
      EXPECT_EQ(reduced.GetHeight(), c.height);
    }
  CColorRasterImage half;
  ASSERT_TRUE(half.LoadFromFile(Wide(png).c_str(), nullptr, false, 0.5));
  // Top-left output pixel: the mean of picture rows 0-1 (memory rows 4, 3), columns 0-1.
  const uint8_t* out = half.GetBits() + 2 * half.GetStride();
  // Blue depends on the column, 0 and 8, with a mean of 4. Green depends on the memory row, 4 * 8
  // = 32 and 3 * 8 = 24, with a mean of 28.
  EXPECT_EQ(out[0], (0 + 8 + 0 + 8) / 4);
  EXPECT_EQ(out[1], (32 + 32 + 24 + 24) / 4);
}

// The pixel limit bounds what a read takes: a picture past it is refused at full size with the
// warning naming the file, its size and the limit, and read when a reduction brings it within.
TEST(ColorFileFormats, PicturesPastThePixelLimitAreRefusedUnlessReducedWithinIt) {
  ScratchFolder scratch;
  CColorRasterImage image;
  ASSERT_TRUE(image.Create(40, 30));
  FillPattern(image);
  const std::string png = scratch / "l.png", bmp = scratch / "l.bmp", jpg = scratch / "l.jpg", icr = scratch / "l.icr";
  ASSERT_TRUE(image.SavePngFile(Wide(png).c_str(), false));
  ASSERT_TRUE(image.SaveBmp(Wide(bmp).c_str()));
  ASSERT_TRUE(image.SaveJpeg(Wide(jpg).c_str(), 90));
  ASSERT_TRUE(image.SaveToFile(Wide(icr).c_str()));
  // The limit applies to the whole program, so the old value is kept and put back after the loop
  // for the tests that follow. The four files are written before it is lowered.
  const int64_t saved = OXU::GetRasterPixelLimit();
  OXU::SetRasterPixelLimit(300);
  for (const std::string& path : {png, bmp, jpg, icr}) {
    SCOPED_TRACE(path);
    GetWarningList().Clear();
    CColorRasterImage full;
    EXPECT_FALSE(full.LoadFromFile(Wide(path).c_str(), nullptr, false, 0));
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].kind, 17);
    EXPECT_EQ(warnings[0].message.Compare(
                  (u"Refused raster file " + Wide(path) + u": it announces 40 x 30 pixels, more than the limit of 300 pixels")
                      .c_str()),
              0);
    CColorRasterImage quarter;
    // At full size the picture has 40 * 30 = 1200 pixels. A quarter of each side gives 10 x 8 =
    // 80, within the 300 allowed, so the limit applies to the reduced size.
    EXPECT_TRUE(quarter.LoadFromFile(Wide(path).c_str(), nullptr, false, 0.25));
    EXPECT_EQ(quarter.GetWidth(), 10);
  }
  OXU::SetRasterPixelLimit(saved);
}

TEST(ColorFileFormats, ExtensionFromNameOrContent) {
  ScratchFolder scratch;
  const std::string bmpContent = scratch / "picture.dat", exif = scratch / "photo.xyz";
  std::ofstream(bmpContent, std::ios::binary) << "BM" << std::string(60, '\0');
  // The length 6 keeps the zero byte inside the literal. These are the start of a JPEG file and
  // the header of its Exif segment, with an ending that says nothing about the format.
  std::ofstream(exif, std::ios::binary) << std::string("\xFF\xD8\xFF\xE1\x00\x10", 6) << "Exif" << std::string(20, '\0');
  EXPECT_EQ(OXU::DetectRasterFileExtension(Wide(bmpContent).c_str()).Compare(u".bmp"), 0);
  EXPECT_EQ(OXU::DetectRasterFileExtension(Wide(exif).c_str()).Compare(u".jpg"), 0);
  // No such file exists, so the answer comes from the name alone, in lower case and with .jpeg
  // kept as it is. An ending that is not known and no content to look at give an empty string.
  EXPECT_EQ(OXU::DetectRasterFileExtension(u"/nowhere/PHOTO.JPEG").Compare(u".jpeg"), 0);
  EXPECT_EQ(OXU::DetectRasterFileExtension(u"/nowhere/none.gif").Compare(u""), 0);
}

}  // namespace
