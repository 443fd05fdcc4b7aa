/*
 * Checks operations that combine two images or reach outside one: blending, masks, copies,
 * reduction, colour tests, label placement, glow and the clipboard. Sources are either one flat
 * colour, where the result can be worked out by hand, or a gradient, where a shifted or swapped
 * pixel shows up. PixelAt here takes memory rows, so y grows upwards, and many rectangles
 * accordingly have a top larger than their bottom. Expected blends are read from BlendTable, the
 * shared table, so that rounding agrees with it. The clipboard tests use the real system clipboard
 * and replace what it holds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/clipboard.h"
#include "raster/RasterImageDC.h"
#include "raster/RasterTables.h"
#include "RasterDrawFixtures.h"

namespace {

using OXU::CColorRasterImage;
using raster_test::MakeColor;
using raster_test::PixelAt;

// The depth must be set before Create. Values wrap at 256, but neighbours still differ, by 20
// across, 7 upwards and 50 between channels. A failed ASSERT leaves only this helper, not the test
// that called it.
void Gradient(CColorRasterImage& image, int width, int height, int bits = 24) {
  image.SetColorDepth(bits);
  ASSERT_TRUE(image.Create(width, height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < image.GetBytesPerPixel(); ++c)
        PixelAt(image, x, y)[c] = static_cast<uint8_t>(x * 20 + y * 7 + c * 50);
}

bool SamePixels(const CColorRasterImage& a, const CColorRasterImage& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
      a.GetBytesPerPixel() != b.GetBytesPerPixel())
    return false;
  // Only the pixel bytes of each row are compared, so differing padding at the row ends does not
  // matter.
  for (int y = 0; y < a.GetHeight(); ++y)
    if (std::memcmp(PixelAt(a, 0, y), PixelAt(b, 0, y), static_cast<size_t>(a.GetWidth()) * a.GetBytesPerPixel()))
      return false;
  return true;
}

TEST(ColorRasterOperations, BlendRegionAtZeroChangesNothingAndAtOneCopies) {
  CColorRasterImage source, target, copy;
  Gradient(source, 7, 5);
  const uint8_t grey[3] = {90, 90, 90};
  MakeColor(target, 7, 5, 24, grey);
  MakeColor(copy, 7, 5, 24, grey);
  target.BlendRegion(source, RECT{0, 5, 7, 0}, RECT{0, 5, 7, 0}, 0.0f);
  EXPECT_TRUE(SamePixels(target, copy));
  target.BlendRegion(source, RECT{0, 5, 7, 0}, RECT{0, 5, 7, 0}, 1.0f);
  EXPECT_TRUE(SamePixels(target, source));
}

TEST(ColorRasterOperations, BlendRegionCopiesAWindowOffTheOrigin) {
  CColorRasterImage source, target;
  Gradient(source, 9, 6);
  const uint8_t grey[3] = {90, 90, 90};
  MakeColor(target, 9, 6, 24, grey);
  // The window covers columns 3 to 6 and rows 2 to 4: right and top are not included.
  target.BlendRegion(source, RECT{3, 5, 7, 2}, RECT{3, 5, 7, 2}, 1.0f);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 5;
      EXPECT_EQ(PixelAt(target, x, y)[0], inside ? PixelAt(source, x, y)[0] : 90) << x << "," << y;
    }
}

TEST(ColorRasterOperations, BlendRegionUsesTheSourceAlphaAndFades) {
  const auto& t = OXU::BlendTable();
  const uint8_t half[4] = {200, 100, 0, 128}, dark[3] = {0, 0, 0};
  CColorRasterImage source, target, faded;
  MakeColor(source, 4, 4, 32, half);
  MakeColor(target, 4, 4, 24, dark);
  MakeColor(faded, 4, 4, 24, dark);
  target.CopyAllFrom(source);
  // Over black only the source's share remains, 200 * 128 / 255, about 100.
  EXPECT_EQ(PixelAt(target, 1, 1)[0], t[200][128]);
  faded.BlendFrom(source, RECT{0, 3, 3, 0}, true, 0.5f);
  // The fade of 0.5 becomes 127, since 127.5 is cut, and it is applied on top of the alpha. Pixel
  // (3, 3) is expected to change, so this rectangle includes its right column and top row, unlike
  // the one BlendRegion takes.
  EXPECT_EQ(PixelAt(faded, 3, 3)[0], t[t[200][128]][127]);
}

TEST(ColorRasterOperations, MaskTintUsesShiftsForItsThreeOpacities) {
  struct Case {
    uint8_t opacity;
    // Shifting 255 gives 127 for one half, 63 for one quarter and 765 / 4 = 191 for three
    // quarters. The table would give 128 for the first, so replacing the shifts with the table
    // changes results. Opacity 100 does use the table.
    int result;
  } cases[] = {{128, 127}, {64, 63}, {191, 191}, {100, OXU::BlendTable()[255][100]}};
  const uint8_t black[3] = {0, 0, 0}, on[3] = {1, 0, 0};
  CColorRasterImage mask;
  // A blue byte of 1 is enough to switch a mask pixel fully on; its value does not weaken the
  // tint.
  MakeColor(mask, 4, 4, 24, on);
  PixelAt(mask, 0, 3)[0] = 0;  // picture row 0, column 0 is clear
  for (const Case& c : cases) {
    CColorRasterImage image;
    MakeColor(image, 4, 4, 24, black);
    image.BlendColorThroughMask(mask, 255, 255, 255, RECT{0, 0, 4, 4}, c.opacity);
    EXPECT_EQ(PixelAt(image, 2, 2)[1], c.result) << int(c.opacity);
    EXPECT_EQ(PixelAt(image, 0, 3)[1], 0) << "clear mask pixel";
  }
}

TEST(ColorRasterOperations, WholeImageCopies) {
  CColorRasterImage source, converted, assigned;
  Gradient(source, 5, 3);
  ASSERT_TRUE(converted.ConvertFrom(source, 4, RGB(9, 9, 9)));
  EXPECT_EQ(converted.GetBytesPerPixel(), 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(PixelAt(converted, x, y)[3], 1) << "alpha one, not 255";
      EXPECT_EQ(PixelAt(converted, x, y)[2], PixelAt(source, x, y)[2]);
    }
  // The target starts empty at the default depth and must take over both the size and the 32 bits,
  // as SamePixels compares them too.
  assigned.AssignFrom(converted);
  EXPECT_TRUE(SamePixels(assigned, converted));
  CColorRasterImage opaque;
  opaque.SetColorDepth(32);
  ASSERT_TRUE(opaque.Create(5, 3));
  // CopyOpaqueFrom fills the missing alpha with 255 where ConvertFrom writes 1, so one cannot
  // stand in for the other if the result is blended by alpha later.
  opaque.CopyOpaqueFrom(source);
  EXPECT_EQ(PixelAt(opaque, 4, 2)[3], 255);
  EXPECT_EQ(PixelAt(opaque, 4, 2)[1], PixelAt(source, 4, 2)[1]);
}

TEST(ColorRasterOperations, RegionAndAlphaRoutines) {
  const uint8_t opaque[4] = {10, 20, 30, 255};
  CColorRasterImage image, source;
  MakeColor(image, 10, 10, 32, opaque);
  // The square is centred in the image, so the result is the same whichever way y runs.
  const POINT square[4] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  image.ClearAlphaOutsidePolygon(square, 4);
  EXPECT_EQ(PixelAt(image, 5, 5)[3], 255) << "inside the polygon";
  EXPECT_EQ(PixelAt(image, 0, 0)[3], 0);
  EXPECT_EQ(PixelAt(image, 9, 9)[3], 0);

  const uint8_t grey[3] = {30, 60, 90};
  MakeColor(source, 4, 4, 24, grey);
  // Source pixel (0, 0) goes to (1, 1). The brightness 60 becomes an alpha of 195 and the colour
  // bytes become 0, so darker source pixels end up more opaque.
  image.SetDarknessAsAlpha(source, RECT{0, 4, 4, 0}, RECT{1, 5, 5, 1});
  EXPECT_EQ(PixelAt(image, 2, 2)[3], 255 - 60);
  EXPECT_EQ(PixelAt(image, 2, 2)[0], 0);

  CColorRasterImage stretched;
  const uint8_t black[3] = {0, 0, 0};
  MakeColor(stretched, 8, 8, 24, black);
  // The source has one colour, so enlarging it from 4 to 8 must give 60 everywhere; any pixel
  // missed would still be black.
  stretched.CopyFrom(source, true);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(PixelAt(stretched, x, y)[1], 60) << "resampled over the whole image";

  CColorRasterImage window;
  Gradient(source, 6, 6);
  MakeColor(window, 3, 3, 24, black);
  // The region is 4 by 4 but the window only 3 by 3. Copying starts at the region's lower left
  // corner, (2, 1), and what does not fit is cut off.
  window.CopyRegionFrom(source, RECT{2, 5, 6, 1});
  EXPECT_EQ(PixelAt(window, 0, 0)[0], PixelAt(source, 2, 1)[0]);
  EXPECT_EQ(PixelAt(window, 2, 2)[2], PixelAt(source, 4, 3)[2]);
}

TEST(ColorRasterOperations, HalvingAnOddSourceTakesTheLastColumnFromItsLastColumn) {
  CColorRasterImage source, half;
  Gradient(source, 5, 4);
  ASSERT_TRUE(half.Create(2, 2));
  half.ReduceByHalfFrom(source);
  for (int c = 0; c < 3; ++c) {
    const int block = (PixelAt(source, 0, 2)[c] + PixelAt(source, 1, 2)[c] + PixelAt(source, 0, 3)[c] +
                       PixelAt(source, 1, 3)[c]) / 4;
    EXPECT_EQ(PixelAt(half, 0, 1)[c], block);
    // With five columns halved to two, the last result column averages only the two pixels of
    // source column 4. For blue that is (94 + 101) / 2 = 97, while the ordinary block beside it
    // gives 110 / 4 = 27.
    EXPECT_EQ(PixelAt(half, 1, 1)[c], (PixelAt(source, 4, 2)[c] + PixelAt(source, 4, 3)[c]) / 2);
  }
  CColorRasterImage quarter;
  Gradient(source, 9, 9);
  ASSERT_TRUE(quarter.Create(2, 2));
  quarter.ReduceByQuarterFrom(source);
  EXPECT_EQ(PixelAt(quarter, 1, 1)[0], PixelAt(source, 8, 8)[0]) << "both odd: the last pixel";
}

TEST(ColorRasterOperations, ColourInspections) {
  const uint8_t nearBlack[3] = {10, 50, 59}, mixed[3] = {10, 200, 59}, grey[3] = {100, 103, 101};
  CColorRasterImage image;
  MakeColor(image, 30, 30, 24, nearBlack);
  EXPECT_TRUE(image.IsBlackAndWhiteImage());
  EXPECT_FALSE(image.IsGrayImage());
  // One pixel out of 900 is enough to change the verdict.
  PixelAt(image, 3, 3)[1] = 200;
  EXPECT_FALSE(image.IsBlackAndWhiteImage());
  MakeColor(image, 30, 30, 24, grey);
  // Channels that differ by up to 3, as here, still count as grey; the near-black colour before,
  // with a spread of 49, did not.
  EXPECT_TRUE(image.IsGrayImage());
  MakeColor(image, 30, 30, 24, mixed);
  uint8_t rgb[3];
  ASSERT_TRUE(image.GetAverageColor(rgb));
  // The result is ordered red, green, blue, the reverse of the pixel bytes, so it cannot be copied
  // straight into a pixel.
  EXPECT_EQ(rgb[0], 59) << "red first";
  EXPECT_EQ(rgb[1], 200);
  EXPECT_EQ(rgb[2], 10);
}

// Areas on cell edges, whose largest free rectangle is plain to see: an outline of corners
// (x0, y0, x1, y1) less a hole of corners, y upwards.
TEST(ColorRasterOperations, LabelFitsTheLargestFreeRectangle) {
  struct Case {
    const char* name;
    float outline[4];
    float hole[4];  // none when empty
    float centreX, centreY, width, height;
  };
  const Case cases[] = {
      {"square", {100, 100, 300, 300}, {}, 200, 200, 200, 200},
      {"wide strip", {0, 0, 400, 100}, {}, 200, 50, 400, 100},
      {"lower half taken", {0, 0, 200, 200}, {0, 0, 200, 100}, 100, 150, 200, 100},
      {"upper half taken", {0, 0, 200, 200}, {0, 100, 200, 200}, 100, 50, 200, 100},
      {"left half taken", {0, 0, 200, 200}, {0, 0, 100, 200}, 150, 100, 100, 200},
      {"all but the top row taken", {0, 0, 200, 200}, {0, 0, 200, 190}, 100, 195, 200, 10},
  };
  const auto corners = [](const float box[4], OXU::DLPoint* out) {
    out[0] = {box[0], box[1]}, out[1] = {box[2], box[1]}, out[2] = {box[2], box[3]}, out[3] = {box[0], box[3]};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OXU::DLPoint points[8];
    corners(c.outline, points);
    // Cases without a hole leave its four numbers at zero, which gives it no width, so only the
    // outline's corners are passed.
    const int holes = c.hole[2] > c.hole[0] ? 4 : 0;
    if (holes) corners(c.hole, points + 4);
    // Each case needs a new, empty grid, because the search refuses one that already has pixels
    // and reports only the bounds.
    OXU::CColorRasterImageDC grid;
    OXU::DLPoint centre;
    bool found = false;
    float width = 0, height = 0;
    // The outline's four corners come first in points and the hole's follow directly. In the last
    // case the hole ends at 190, which leaves a strip from 190 to 200 with its centre at 195.
    grid.FindLargestInteriorRectangle(points, 4, holes, centre, found, width, height);
    ASSERT_TRUE(found);
    EXPECT_FLOAT_EQ(centre.x, c.centreX);
    EXPECT_FLOAT_EQ(centre.y, c.centreY);
    EXPECT_FLOAT_EQ(width, c.width);
    EXPECT_FLOAT_EQ(height, c.height);
  }
}

TEST(ColorRasterOperations, LabelAreaOnAGridInUseIsTheBounds) {
  const OXU::DLPoint square[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
  OXU::DLPoint centre;
  bool found = false;
  float width = 0, height = 0;
  OXU::CColorRasterImageDC used;
  ASSERT_TRUE(used.Create(3, 3));
  used.FindLargestInteriorRectangle(square, 4, 0, centre, found, width, height);
  EXPECT_FALSE(found) << "a grid that already has pixels gives the bounds";
  EXPECT_EQ(width, 200);
}

TEST(ColorRasterOperations, GlowFadesFromTheThirdPixelOut) {
  const uint8_t white[3] = {255, 255, 255};
  CColorRasterImage source, image;
  MakeColor(source, 20, 20, 24, white);
  MakeColor(image, 20, 20, 24, white);
  // The key colour is looked for in source, while the glow is drawn into image, which has no such
  // pixel itself.
  PixelAt(source, 5, 10)[0] = 0;  // key: blue 0, green and red 255
  image.AddGlowAroundColor(source, RGB(255, 255, 0), RECT{0, 20, 20, 0});
  const auto& t = OXU::BlendTable();
  for (int d = 1; d <= 11; ++d) {
    // The background's weight grows with distance d: 31 at 3, giving 70 + 31 = 101, and 223 at 9,
    // giving 10 + 223 = 233. At 10 it would reach 255, which is the background unchanged. The two
    // pixels nearest the key stay white as well.
    const int w = static_cast<int>((d - 2) * 0.125 * 255);
    const int expected = d < 3 || d > 9 ? 255 : t[80][255 - w] + t[255][w];  // red byte
    EXPECT_EQ(PixelAt(image, 5 + d, 10)[2], expected) << d;
  }
  image.AddGlowAroundColor(source, 0xFFFFFFFF, RECT{0, 20, 20, 0});
}

TEST(ColorRasterOperations, ClipboardCarriesTheImageAsADeviceIndependentBitmap) {
  for (int bits : {24, 32}) {
    OXU::CColorRasterImageDC image;
    image.SetColorDepth(bits);
    // Seven 24-bit pixels take 21 bytes and are padded to 24, so the round trip covers padded rows
    // as well as the unpadded 32-bit ones.
    ASSERT_TRUE(image.Create(7, 3));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x)
        for (int c = 0; c < bits / 8; ++c) PixelAt(image, x, y)[c] = static_cast<uint8_t>(x * 30 + y + c);
    ASSERT_TRUE(image.CopyToClipboard());
    CColorRasterImage pasted;
    ASSERT_TRUE(pasted.PasteFromClipboard());
    EXPECT_TRUE(SamePixels(pasted, image)) << bits;
  }
}

// Puts a block on the clipboard: a 40-byte header for a 24-bit bitmap 2 pixels wide unless
// told, then `pixelBytes`.
void PutDib(int32_t height, size_t pixelBytes, uint32_t coloursUsed = 0, uint32_t width = 2) {
  // GHND asks for movable memory, which the clipboard requires, and zeroes it, so header fields
  // not set below, such as the compression, read as 0.
  HGLOBAL block = GlobalAlloc(GHND, 40 + pixelBytes);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  const uint32_t fields[] = {40, width, static_cast<uint32_t>(height)};
  std::memcpy(bytes, fields, sizeof fields);
  // The plane count is at offset 12 and the bits per pixel at 14. Both are 16-bit little-endian
  // fields, so writing the low byte is enough.
  bytes[12] = 1;
  bytes[14] = 24;
  std::memcpy(bytes + 32, &coloursUsed, 4);
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Once this succeeds the system owns the block, so it must not be freed or written to here.
  SetClipboardData(CF_DIB, block);
  CloseClipboard();
}

TEST(ColorRasterOperations, PasteRefusesTopDownAndShortBitmaps) {
  CColorRasterImage image;
  PutDib(2, 16);
  EXPECT_TRUE(image.PasteFromClipboard()) << "two rows of 8 bytes";
  PutDib(-2, 16);
  EXPECT_FALSE(image.PasteFromClipboard()) << "top-down";
  // 8 + 6 = 14 bytes are needed, so 13 is one short; the last row may lack its padding but not its
  // pixels.
  PutDib(2, 13);  // the last row needs 6 bytes after the first row's 8
  EXPECT_FALSE(image.PasteFromClipboard()) << "the header claims more than the block holds";
  // At 4 bytes per colour the table would take 2^32 bytes, which becomes 0 if the size is kept in
  // 32 bits.
  PutDib(2, 16, 0x40000000);
  EXPECT_FALSE(image.PasteFromClipboard()) << "a colour count beyond the block";
  // A row takes about 5.6e9 bytes, and all rows together about 1.2e19, above the largest signed
  // 64-bit value of about 9.2e18. The size has to be checked without multiplying blindly.
  PutDib(0x7FFFFFFF, 16, 0, 0x70000000);
  EXPECT_FALSE(image.PasteFromClipboard()) << "rows whose size passes 64 bits";
  EXPECT_TRUE(OpenClipboard(nullptr)) << "closed on every path";
  CloseClipboard();
}

TEST(ColorRasterOperations, CompatibleBitmapIsMadeOnce) {
  OXU::CColorRasterImageDC image;
  ASSERT_TRUE(image.Create(4, 4));
  HDC screen = GetDC(nullptr);
  HBITMAP first = image.GetCompatibleBitmap(screen);
  EXPECT_NE(first, nullptr);
  // The image keeps the bitmap and hands out the same handle again, so a caller that deleted it
  // would leave the image with a dead one.
  EXPECT_EQ(image.GetCompatibleBitmap(screen), first);
  ReleaseDC(nullptr, screen);
  CColorRasterImage heap;
  ASSERT_TRUE(heap.Create(4, 4));
  EXPECT_EQ(heap.GetCompatibleBitmap(nullptr), nullptr) << "heap images have no section";
}

}  // namespace
