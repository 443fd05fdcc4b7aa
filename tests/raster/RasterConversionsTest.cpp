// Colour to one-bit conversion and the multi-page TIFF writer (checked by libtiff and tiffinfo).
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <map>

#include "raster/ColorRasterImage.h"
#include "raster/MultiPageTIFFContainer.h"
#include "raster/RasterConversions.h"
#include "raster/RasterFileTools.h"

namespace {

using namespace raster_test;
using OXU::CColorRasterImage;
using OXU::CMonochromeRasterImage;

// Makes a 4 x 1 picture of greys first to first + 3. The depth is set before Create so that the
// pixel size used below belongs to it. At 32 bits the first pixel gets alpha 0x7F, the others
// 0xFF.
void GreyRamp(CColorRasterImage& image, int bits, int first) {
  image.SetColorDepth(bits);
  image.Create(4, 1);
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = image.GetBits() + x * image.GetBytesPerPixel();
    p[0] = p[1] = p[2] = static_cast<uint8_t>(first + x);
    if (bits == 32) p[3] = x == 0 ? 0x7F : 0xFF;
  }
}

TEST(ConvertToMonochrome, ThresholdsAlphaAndRectangles) {
  const RECT none{};
  // A higher percentage means less ink: at 50, greys 125 and 126 are ink and 127 is not; at 0,
  // everything below 255 is ink; at 100, not even 0 is. In the 32-bit case the black pixel with
  // alpha 0x7F stays background.
  struct Case {
    int bits, first, percent;
    const char* ink;  // of the four pixels, first + 0 to first + 3
    // Expected return value, false in the one case where no pixel becomes ink.
    bool answer;
  } cases[] = {{24, 125, 50, "1100", true}, {24, 252, 0, "1110", true}, {24, 0, 100, "0000", false},
               {32, 0, 50, "0111", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ink);
    CColorRasterImage source;
    GreyRamp(source, c.bits, c.first);
    CMonochromeRasterImage target;
    EXPECT_EQ(OXU::ConvertToMonochrome(target, &source, false, none, false, false, false, c.percent, false), c.answer);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(target.GetPixel(x, 0), c.ink[x] == '1') << x;
  }
  CColorRasterImage source;
  GreyRamp(source, 24, 0);
  CMonochromeRasterImage target;
  // The first rectangle has top and bottom swapped and passes the right edge; clipped, it leaves
  // columns 2 and 3, both dark, hence two set bits. The second starts at column 10 of 4 and leaves
  // nothing.
  const RECT partly{2, 5, 9, -3}, outside{10, 5, 20, 0};
  EXPECT_TRUE(OXU::ConvertToMonochrome(target, &source, true, partly, true, false, false, 50, false));
  EXPECT_EQ(target.GetWidth(), 2);
  EXPECT_EQ(target.GetBits()[0], 0xC0);  // most significant bit first
  EXPECT_FALSE(OXU::ConvertToMonochrome(target, &source, true, outside, false, false, false, 50, false));
}

TEST(MultiPageTIFFContainer, OneBitAndPalettePages) {
  if (!HaveTool("tiffinfo")) GTEST_SKIP() << "tiffinfo is not installed";
  ScratchFolder scratch;
  const std::string path = scratch / "pages.tif";
  {
    // The container has its own block so that it is gone before the file is read back.
    OXU::CMultiPageTIFFContainer container;
    ASSERT_TRUE(container.Open(Wide(path).c_str()));
    container.SetPageTotal(2);
    CMonochromeRasterImage mono;
    ASSERT_TRUE(mono.Create(24, 8));
    // The page is as wide as the buffer row, 4 * 8 = 32 pixels instead of 24, and 16 rows tall
    // although the picture has 8.
    container.SetupPage(8 + 8, 0, true, mono.GetStride() * 8, 8 + 8, 200);
    ASSERT_TRUE(container.WriteStrip(&mono, 16, 0));
    ASSERT_TRUE(TIFFWriteDirectory(container.GetTiff()));

    CColorRasterImage colour;
    ASSERT_TRUE(colour.Create(5, 2));
    const uint32_t colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};  // COLORREF red, green, blue
    for (int i = 0; i < 10; ++i) {
      uint8_t* p = colour.GetBits() + (i / 5) * colour.GetStride() + (i % 5) * 3;
      p[0] = static_cast<uint8_t>(colours[i % 3] >> 16), p[1] = static_cast<uint8_t>(colours[i % 3] >> 8),
      p[2] = static_cast<uint8_t>(colours[i % 3]);
    }
    container.SetupPage(2, 1, false, 5, 2, 200);
    // The three colours get four-bit indices. Palette and tags come before the strip, since
    // libtiff needs the sample layout before pixel data.
    container.SetPaletteFromMap({{colours[0], 0}, {colours[1], 1}, {colours[2], 2}}, false);
    EXPECT_EQ(container.GetPageBits(), 4);
    container.WritePaletteTags();
    ASSERT_TRUE(container.WriteStrip(&colour, 2, 0));
    ASSERT_TRUE(TIFFWriteDirectory(container.GetTiff()));
  }
  EXPECT_TRUE(Shell("tiffinfo '" + path + "' >/dev/null 2>&1"));
  TIFF* tiff = TIFFOpen(path.c_str(), "r");
  ASSERT_NE(tiff, nullptr);
  EXPECT_EQ(TIFFNumberOfDirectories(tiff), 2);
  ASSERT_TRUE(TIFFSetDirectory(tiff, 1));
  uint16_t bits = 0;
  TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
  EXPECT_EQ(bits, 4);
  // Five pixels of four bits fill 2.5 bytes, so a row takes three.
  uint8_t row[3] = {};
  ASSERT_EQ(TIFFReadScanline(tiff, row, 0, 0), 1);
  EXPECT_EQ(row[2] & 0x0F, 0);  // an odd width ends the row with an empty low nibble
  TIFFClose(tiff);
}

}  // namespace
