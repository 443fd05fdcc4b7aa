// Burning redaction areas into rasters: no ink may stay under what a primary area covers and
// no secondary area keeps, whatever the image's size, kind or storage; files and encoded bytes
// written afterwards hold the blanked pixels only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODRasterBlanking.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU::testing {
namespace {

constexpr int kWhite = 0xFFFFFF;

// Rows are found by stride, not by width times pixel size, because a row may carry padding. There
// is no bounds check: x and y must lie inside the image.
const uint8_t* Pixel(const CRasterImage& image, int x, int y) {
  return image.GetBits() + static_cast<size_t>(y) * image.GetStride() + static_cast<size_t>(x) * image.GetBytesPerPixel();
}

// Reads three bytes, so this and the two checks below suit images of three bytes a pixel; the
// one-bit tests use GetPixel instead.
bool IsWhite(const CRasterImage& image, int x, int y) {
  const uint8_t* p = Pixel(image, x, y);
  return p[0] > 240 && p[1] > 240 && p[2] > 240;
}

// Light enough that nothing of a black original shows, JPEG's ringing allowed for.
bool IsLight(const CRasterImage& image, int x, int y) {
  const uint8_t* p = Pixel(image, x, y);
  return p[0] > 160 && p[1] > 160 && p[2] > 160;
}

bool IsBlack(const CRasterImage& image, int x, int y) {
  const uint8_t* p = Pixel(image, x, y);
  return p[0] < 15 && p[1] < 15 && p[2] < 15;
}

std::unique_ptr<CColorRasterImage> BlackImage(int width, int height) {
  auto image = std::make_unique<CColorRasterImage>();
  image->Create(width, height);
  image->Fill(0);
  return image;
}

// Pixels that differ from their neighbours and from every blank colour.
std::unique_ptr<CColorRasterImage> PatternImage(int width, int height) {
  // At 12 x 9 the first byte runs from 20 to 119 and the second from 30 to 118, so neither wraps.
  // The constant 128 differs from both 0 and 255, which keeps a pattern pixel apart from green and
  // white alike. From x = 27 on, the first byte would wrap.
  auto image = std::make_unique<CColorRasterImage>();
  image->Create(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image->GetBits() + static_cast<size_t>(y) * image->GetStride() + static_cast<size_t>(x) * 3;
      p[0] = static_cast<uint8_t>(20 + 9 * x);
      p[1] = static_cast<uint8_t>(30 + 11 * y);
      p[2] = 128;
    }
  return image;
}

// Inside a convex quadrilateral given in either turning sense; `edges` says whether its edges
// count as inside.
bool InConvexQuad(const DLPoint* q, double px, double py, bool edges) {
  // The cross product's sign tells on which side of an edge the point lies. Inside, the signs
  // agree whichever way the corners turn; a mix means outside. A zero puts the point on an edge's
  // line, and without mixed signs that is the outline itself, where `edges` decides.
  bool positive = false, negative = false, onEdge = false;
  for (int i = 0; i < 4; ++i) {
    const DLPoint& a = q[i];
    const DLPoint& b = q[(i + 1) % 4];
    const double cross = (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
    positive = positive || cross > 0;
    negative = negative || cross < 0;
    onEdge = onEdge || cross == 0;
  }
  return !(positive && negative) && (edges || !onEdge);
}

// Whether the areas hide the pixel whole: its corners, the middles of its sides and its centre,
// placed on the page, lie in a primary area (edges included) and strictly inside no secondary.
bool HiddenWhole(const DLMatrix& matrix, const DLPoint* areas, int primary, int secondary, int x, int y) {
  // Nine points stand for the pixel. For one convex primary area the four corners would do, but a
  // secondary can reach into a pixel between its corners, which the side middles and the centre
  // help to notice.
  for (int sy = 0; sy <= 2; ++sy)
    for (int sx = 0; sx <= 2; ++sx) {
      const double cx = x + 0.5 * sx, cy = y + 0.5 * sy;
      const double px = cx * matrix.m00() + cy * matrix.m10() + matrix.m20();
      const double py = cx * matrix.m01() + cy * matrix.m11() + matrix.m21();
      bool covered = false;
      // Each point may be covered by a different primary area, so neighbouring areas can hide a
      // pixel together. The secondaries follow the primaries in the same array, four points each,
      // and both counts are in points, not areas.
      for (int q = 0; q < primary; q += 4) covered = covered || InConvexQuad(areas + q, px, py, true);
      for (int q = primary; q < primary + secondary; q += 4) covered = covered && !InConvexQuad(areas + q, px, py, false);
      if (!covered) return false;
    }
  return true;
}

TEST(RasterBlanking, BlanksExactlyThePixelsTheAreasHideWhole) {
  DLMatrix coarse;  // 10 page units a pixel
  // Pixel (x, y) covers [100 + 10x, 110 + 10x] by [50 + 10y, 60 + 10y] on the page, so the 12 x 9
  // image spans [100, 220] by [50, 140].
  coarse.SetAffine(10, 0, 0, 10, 100, 50);
  DLMatrix turned;  // 7 units a pixel, turned 30 degrees
  DLMatrix::BuildTransform(turned, 7, 7, 0.5235987755982988, 200, 40);
  // Pixel (2, 0) spans [120, 130] x [50, 60]. Its centre (125, 55) lies just inside this area but
  // its corner (120, 50) does not, so it has to stay; a test of centres alone would blank it.
  const DLPoint cornerPast[4] = {{124.9f, 54.9f}, {168.3f, 54.9f}, {168.3f, 93.1f}, {124.9f, 93.1f}};
  const DLPoint diamond[4] = {{160.2f, 52.1f}, {191.3f, 83.2f}, {160.2f, 114.3f}, {129.1f, 83.2f}};
  const DLPoint box[4] = {{150.3f, 60.1f}, {240.7f, 60.1f}, {240.7f, 101.3f}, {150.3f, 101.3f}};
  const DLPoint boxAndTurnedKeep[8] = {{101.3f, 51.2f}, {188.4f, 51.2f}, {188.4f, 128.6f}, {101.3f, 128.6f},
                                       {140.1f, 62.2f}, {171.3f, 90.3f}, {140.1f, 118.4f}, {108.9f, 90.3f}};
  const struct {
    const char* name;
    const DLMatrix* matrix;
    const DLPoint* areas;
    int primary, secondary;
  } cases[] = {
      {"a corner past a pixel's centre", &coarse, cornerPast, 4, 0},
      {"a turned area", &coarse, diamond, 4, 0},
      {"an image turned and scaled", &turned, box, 4, 0},
      {"a turned area kept", &coarse, boxAndTurnedKeep, 4, 4},
  };
  // Green gives the bytes 0, 255, 0 in either channel order, so this comparison does not depend on
  // how the colour is stored.
  constexpr uint32_t kGreen = 0x00FF00;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = PatternImage(12, 9);
    // Blanking works in place, so a second identical image serves as the record of what was there.
    const auto before = PatternImage(12, 9);
    ASSERT_TRUE(BlankRasterUnderRectangles(c.areas, c.primary, c.secondary, *c.matrix, kGreen, *image));
    int blanked = 0;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) {
        const bool covered = HiddenWhole(*c.matrix, c.areas, c.primary, c.secondary, x, y);
        const uint8_t* now = Pixel(*image, x, y);
        // Both directions are checked: a hidden pixel has to take the exact colour, and one that
        // shows even in part has to keep its three bytes.
        if (covered) {
          ++blanked;
          EXPECT_TRUE(now[0] == 0 && now[1] == 255 && now[2] == 0) << x << "," << y;
        } else {
          EXPECT_EQ(std::memcmp(now, Pixel(*before, x, y), 3), 0) << x << "," << y;
        }
      }
    // Without this, a case whose areas hid no pixel would pass with nothing blanked.
    EXPECT_GT(blanked, 2);
  }
}

TEST(RasterBlanking, TurnedAreasDecideOnTheirOwnOutlineNotTheirBox) {
  // The raster's box [0, 10] x [0, 10]; a diamond whose box holds it but whose outline does not.
  const DLRect extents = DLRect::FromBounds(0, 0, 10, 10);
  // The diamond holds points with |x - 5| + |y - 5| <= 9. The raster's corner (0, 0) gives 10 and
  // sticks out, so the raster is blanked in part; the wide diamond reaches 11, holds all four
  // corners and lets the raster be removed.
  const DLPoint diamond[4] = {{5, -4}, {14, 5}, {5, 14}, {-4, 5}};
  const DLPoint wideDiamond[4] = {{5, -6}, {16, 5}, {5, 16}, {-6, 5}};
  const DLPoint box[4] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
  DLPoint boxKeptByDiamond[8];
  std::copy(box, box + 4, boxKeptByDiamond);
  std::copy(diamond, diamond + 4, boxKeptByDiamond + 4);
  DLPoint boxKeptByBox[8];
  std::copy(box, box + 4, boxKeptByBox);
  std::copy(box, box + 4, boxKeptByBox + 4);
  EXPECT_EQ(DecideRasterBurn(extents, diamond, 4, 0), RasterBurn::kBlank);
  EXPECT_EQ(DecideRasterBurn(extents, wideDiamond, 4, 0), RasterBurn::kRemove);
  EXPECT_EQ(DecideRasterBurn(extents, box, 4, 0), RasterBurn::kRemove);
  // The kept diamond misses the raster's corners, so those still have to be blanked. In the next
  // case the kept box equals the primary one, and keeping wins over covering.
  EXPECT_EQ(DecideRasterBurn(extents, boxKeptByDiamond, 4, 4), RasterBurn::kBlank);
  EXPECT_EQ(DecideRasterBurn(extents, boxKeptByBox, 4, 4), RasterBurn::kUntouched);
}

TEST(RasterBlanking, NoInkStaysUnderATurnedAreaUpToTheLastPartialColumns) {
  // 1303 pixels blank in 4 x 4 blocks: the last three columns lie outside every whole block.
  auto image = BlackImage(1303, 500);
  // The diamond reaches 60 units from (1310, 250), past the image's right edge at 1303, so it
  // crosses columns 1300 to 1302 as well as whole blocks.
  const DLPoint diamond[4] = {{1250, 250}, {1310, 190}, {1370, 250}, {1310, 310}};
  ASSERT_TRUE(BlankRasterUnderRectangles(diamond, 4, 0, DLMatrix(), kWhite, *image));
  int blanked = 0;
  for (int y = 150; y < 350; ++y)
    for (int x = 1200; x < 1303; ++x) {
      // Comparing for equality catches ink left behind and pixels blanked too many. The fatal form
      // stops at the first mismatch instead of printing thousands.
      ASSERT_EQ(IsWhite(*image, x, y), HiddenWhole(DLMatrix(), diamond, 4, 0, x, y)) << x << "," << y;
      blanked += IsWhite(*image, x, y) ? 1 : 0;
    }
  // The part of the diamond left of x = 1303 measures 53 x 106 / 2 = 2809 square pixels; 2000
  // leaves room for the partly covered ones along its two slanting sides.
  EXPECT_GT(blanked, 2000);
  EXPECT_TRUE(IsBlack(*image, 1240, 250));
  // The distance to the centre is 8 + 70 = 78, more than 60, so this pixel of the last column lies
  // outside the diamond.
  EXPECT_TRUE(IsBlack(*image, 1302, 180));
  EXPECT_TRUE(IsBlack(*image, 0, 0));
}

TEST(RasterBlanking, SecondaryAreasKeepOnlyWhatTheyCover) {
  auto image = BlackImage(1300, 500);
  // A primary box with a kept spot whose edges cut through 4 x 4 blocks.
  const DLPoint areas[8] = {{101, 101}, {399, 101}, {399, 399}, {101, 399},
                            {151, 151}, {349, 151}, {349, 349}, {151, 349}};
  ASSERT_TRUE(BlankRasterUnderRectangles(areas, 4, 4, DLMatrix(), kWhite, *image));
  for (int y = 101; y < 399; ++y)
    for (int x = 101; x < 399; ++x) {
      // The edges at 151 and 349 are no multiples of 4, so a block there holds both kept and
      // covered pixels. Each covered one has to be white; the kept ones are sampled below from 5
      // pixels inside the edge, in steps of 7 that reach every position within a block.
      const bool kept = x >= 151 && x < 349 && y >= 151 && y < 349;
      if (!kept) {
        ASSERT_TRUE(IsWhite(*image, x, y)) << x << "," << y;
      }
    }
  // Well inside the kept spot the pixels stay.
  for (int y = 156; y < 344; y += 7)
    for (int x = 156; x < 344; x += 7) ASSERT_TRUE(IsBlack(*image, x, y)) << x << "," << y;
  EXPECT_TRUE(IsBlack(*image, 95, 95));
}

// Pixels of 10 page units; two boxes meet at x = 155, in the middle of the column [150, 160].
// Burnt one after the other, neither hides that column whole, but together they do: the second
// burn, told of the first, blanks it. A pixel that shows past both keeps its value.
TEST(RasterBlanking, PixelsHiddenByBurnsTogetherGoWithTheLast) {
  DLMatrix coarse;
  coarse.SetAffine(10, 0, 0, 10, 100, 50);
  const DLPoint first[4] = {{120, 60}, {155, 60}, {155, 90}, {120, 90}};
  const DLPoint second[4] = {{155, 60}, {185, 60}, {185, 90}, {155, 90}};
  auto image = PatternImage(12, 9);
  const auto before = PatternImage(12, 9);
  // Whole under the first box are columns 2 to 4 and rows 1 to 3. Column 5 spans [150, 160] and is
  // covered only up to 155, so it has to survive this burn.
  ASSERT_TRUE(BlankRasterUnderRectangles(first, 4, 0, coarse, kWhite, *image));
  EXPECT_EQ(std::memcmp(Pixel(*image, 5, 1), Pixel(*before, 5, 1), 3), 0) << "half under the first only";
  EXPECT_TRUE(IsWhite(*image, 4, 1));
  const std::vector<ZODBurntArea> earlier{{std::vector<DLPoint>(first, first + 4), {}}};
  // On its own the second box hides columns 6 and 7 only. Given the earlier area, column 5 is
  // covered by [150, 155] from the first and [155, 160] from the second, and goes too. Column 8
  // spans [180, 190] and still shows past 185.
  ASSERT_TRUE(BlankRasterUnderRectangles(second, 4, 0, coarse, kWhite, *image, &earlier));
  for (int x = 2; x <= 7; ++x)
    for (int y = 1; y <= 3; ++y) EXPECT_TRUE(IsWhite(*image, x, y)) << x << "," << y;
  EXPECT_EQ(std::memcmp(Pixel(*image, 8, 1), Pixel(*before, 8, 1), 3), 0) << "past the second's edge at 185";
  EXPECT_EQ(std::memcmp(Pixel(*image, 5, 4), Pixel(*before, 5, 4), 3), 0) << "past both at 90";
}

TEST(RasterBlanking, ASingleBoxIsClampedToTheImageAndFilledInTheColour) {
  auto image = BlackImage(20, 10);
  // Clamped to the 20 x 10 image, the box leaves columns 15 to 19 and rows 0 to 3. Pixels (14, 0)
  // and (19, 4) are the nearest neighbours outside it.
  const DLPoint box[4] = {{15, -5}, {40, -5}, {40, 4}, {15, 4}};
  // The colour holds red in its lowest byte, whereas the pixel holds it in its third.
  ASSERT_TRUE(BlankRasterUnderRectangles(box, 4, 0, DLMatrix(), 0x0000FF, *image));
  const uint8_t* inside = Pixel(*image, 19, 0);
  EXPECT_EQ(inside[2], 255);  // red, stored B, G, R
  EXPECT_EQ(inside[0], 0);
  EXPECT_TRUE(IsBlack(*image, 14, 0));
  EXPECT_TRUE(IsBlack(*image, 19, 4));

  CMonochromeRasterImage mono;
  mono.Create(20, 10);
  // Filling with 0 sets the ink, which GetPixel reports as true.
  mono.Fill(0);
  // Colour 0 would be black in a colour image, yet here the covered pixels lose their ink:
  // blanking a one-bit raster means no ink, whatever colour is passed.
  ASSERT_TRUE(BlankRasterUnderRectangles(box, 4, 0, DLMatrix(), 0, mono));
  EXPECT_FALSE(mono.GetPixel(19, 0));
  EXPECT_TRUE(mono.GetPixel(14, 0));
}

TEST(RasterBlanking, ASingularMatrixBlanksNothingAndSaysSo) {
  auto image = BlackImage(8, 8);
  DLMatrix flat;
  // The determinant is 1 * 0 - 0 * 2 = 0: the image collapses onto a line, so page areas cannot be
  // carried back to pixels. The call has to return false and leave the image as it was.
  flat.SetAffine(1, 0, 2, 0, 0, 0);
  const DLPoint box[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  EXPECT_FALSE(BlankRasterUnderRectangles(box, 4, 0, flat, 0, *image));
  EXPECT_TRUE(IsBlack(*image, 3, 3));
}

// ---- embedded rasters ----

DLInsertEmbeddedRaster ColourRecord(const CRasterImage& pixels, const char16_t* format) {
  DLInsertEmbeddedRaster record{};
  record.matrixGiven = 1;
  record.matrix[0] = record.matrix[3] = 1;
  record.opacity = 1;
  record.rop = kRopSourceCopy;
  record.width = pixels.GetWidth();
  record.height = pixels.GetHeight();
  record.stride = pixels.GetStride();
  record.bytesPerPixel = 3;
  record.pixels = pixels.GetBits();
  record.format = format;
  return record;
}

// Primary [10, 30) x [0, 20) over a 40 x 20 image, keeping [14, 26) x [6, 14).
const DLPoint kAreas[8] = {{10, 0}, {30, 0}, {30, 20}, {10, 20}, {14, 6}, {26, 6}, {26, 14}, {14, 14}};

// Visits 20 x 20 - 12 x 8 = 304 pixels. A fatal assertion inside `check` leaves only that one
// call, so the scan goes on and reports each further bad pixel.
template <class Check>
void ForBurnedPixels(Check check) {
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 30; ++x)
      if (!(x >= 14 && x < 26 && y >= 6 && y < 14)) check(x, y);
}

TEST(RasterBurning, CompressedColourRastersDropTheirEncodedBytesWhenBurned) {
  auto pixels = BlackImage(40, 20);
  for (const char16_t* format : {u"icr", u"jpg"}) {
    SCOPED_TRACE(format[0] == u'i' ? "icr" : "jpg");
    ZODDrawEmbeddedRasterCompressed raster;
    const DLInsertEmbeddedRaster record = ColourRecord(*pixels, format);
    raster.Initialize(&record, DLMatrix(), nullptr);
    CDLIOSizes sizes;
    // The order matters: encoding first leaves bytes of the black image in the raster, and the
    // burn has to discard them. Without this call, stale bytes could not show up in the stream
    // written below.
    raster.ComputeRecordSize(sizes);  // encodes the unburned image
    ASSERT_TRUE(raster.GetEncoded().IsValid());
    bool changed = false;
    TestPage page;
    // The result says whether the element stays on the page, `changed` whether its content was
    // touched. A partly blanked raster therefore gives "unchanged" together with true.
    EXPECT_EQ(raster.ClipOutRectangles(kAreas, 4, 4, DLRect(), &page, changed, 0, kWhite), kClipOutUnchanged);
    EXPECT_TRUE(changed);
    OXUSmartPtr<CRasterImage> image = raster.GetRaster();
    ForBurnedPixels([&](int x, int y) { ASSERT_TRUE(IsWhite(*image, x, y)) << x << "," << y; });
    EXPECT_TRUE(IsBlack(*image, 20, 10));
    EXPECT_TRUE(IsBlack(*image, 5, 10));

    // Writing and reading back shows what a saved file would hold, not just what the raster has in
    // memory.
    std::unique_ptr<ZODElement> reread = ReadRecord(WriteStream({&raster}, 0));
    OXUSmartPtr<CRasterImage> saved = static_cast<ZODDrawEmbeddedRasterCompressed&>(*reread).GetRaster();
    ASSERT_EQ(saved->GetWidth(), 40);
    // Lossy encoding may shift the white a little, hence the looser check. Pixel (20, 10) is the
    // middle of the kept spot, as far from its edges as can be.
    ForBurnedPixels([&](int x, int y) { ASSERT_TRUE(IsLight(*saved, x, y)) << x << "," << y; });
    EXPECT_TRUE(IsBlack(*saved, 20, 10));
  }
}

TEST(RasterBurning, OneBitRastersLoseTheirInkUnderTheAreas) {
  CMonochromeRasterImage ink;
  ink.Create(40, 20);
  ink.Fill(0);
  std::vector<uint8_t> rows(static_cast<size_t>(ink.GetStride()) * 20);
  std::memcpy(rows.data(), ink.GetBits(), rows.size());
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed);
    // The compressed kind converts to the base pointer type, so one loop body serves both kinds
    // and the calls below are dispatched to the real one.
    std::unique_ptr<ZODDrawEmbeddedMonoRaster> raster =
        compressed ? std::make_unique<ZODDrawEmbeddedMonoRasterCompressed>() : std::make_unique<ZODDrawEmbeddedMonoRaster>();
    DLInsertEmbeddedMonoRaster record{};
    record.matrixGiven = 1;
    record.matrix[0] = record.matrix[3] = 1;
    record.opacity = 1;
    record.width = 40;
    record.height = 20;
    // The stride comes from the image, since one-bit rows may be padded beyond the 5 bytes that 40
    // pixels need.
    record.stride = ink.GetStride();
    record.pixels = rows.data();
    raster->Initialize(&record, DLMatrix(), nullptr);
    CDLIOSizes sizes;
    // Asked before the burn on purpose: anything the raster prepares here from the inked rows must
    // not reach the stream written afterwards.
    raster->ComputeRecordSize(sizes);
    bool changed = false;
    EXPECT_EQ(raster->ClipOutRectangles(kAreas, 4, 4, DLRect(), nullptr, changed, 0, 0), kClipOutUnchanged);
    std::unique_ptr<ZODElement> reread = ReadRecord(WriteStream({raster.get()}, 0));
    auto& saved = static_cast<CMonochromeRasterImage&>(*static_cast<ZODDrawEmbeddedMonoRaster&>(*reread).GetRaster());
    ForBurnedPixels([&](int x, int y) { ASSERT_FALSE(saved.GetPixel(x, y)) << x << "," << y; });
    EXPECT_TRUE(saved.GetPixel(20, 10));
    EXPECT_TRUE(saved.GetPixel(5, 10));
  }
}

TEST(RasterBurning, WhatAreasCoverWholeIsRemovedOrKept) {
  auto pixels = BlackImage(40, 20);
  const DLInsertEmbeddedRaster record = ColourRecord(*pixels, nullptr);
  ZODDrawEmbeddedRaster raster;
  raster.Initialize(&record, DLMatrix(), nullptr);
  const DLPoint cover[4] = {{-1, -1}, {41, -1}, {41, 21}, {-1, 21}};
  const DLPoint coverAndKeep[8] = {{-1, -1}, {41, -1}, {41, 21}, {-1, 21}, {-2, -2}, {42, -2}, {42, 22}, {-2, 22}};
  const DLPoint elsewhere[4] = {{50, 50}, {60, 50}, {60, 60}, {50, 60}};
  bool changed = false;
  // Removal is only reported. The raster keeps its pixels and goes on answering the calls below,
  // and the last check finds it still black; dropping the element is up to the caller.
  EXPECT_EQ(raster.ClipOutRectangles(cover, 4, 0, DLRect(), nullptr, changed, 0, 0), kClipOutRemove);
  EXPECT_TRUE(changed);
  // Cleared by hand so that the next two calls have to leave it false: one area is kept whole by a
  // larger secondary, the other lies beside the image.
  changed = false;
  EXPECT_EQ(raster.ClipOutRectangles(coverAndKeep, 4, 4, DLRect(), nullptr, changed, 0, 0), kClipOutUnchanged);
  EXPECT_EQ(raster.ClipOutRectangles(elsewhere, 4, 0, DLRect(), nullptr, changed, 0, 0), kClipOutUnchanged);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(IsBlack(*raster.GetRaster(), 20, 10));
}

// ---- raster references ----

class ReferenceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    folder_ = std::filesystem::temp_directory_path() / ("oxu_refburn_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    auto image = BlackImage(40, 20);
    const std::string path = (folder_ / "scan.icr").string();
    // Widening the path character by character is right for ASCII only, so the temporary folder's
    // path has to be plain ASCII.
    ASSERT_TRUE(image->SaveToFile(std::u16string(path.begin(), path.end()).c_str()));
    original_ = ReadAll(folder_ / "scan.icr");
    const std::string folder = folder_.string();
    page_ = std::make_unique<TestPage>();
    page_->rasterManager.SetFolder(DLString(std::u16string(folder.begin(), folder.end()).c_str()));
  }
  // Runs before the fixture's members are destroyed, so unless a test has reset it, the page still
  // exists when its folder goes.
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Without an axis the image is placed by the identity matrix. With one, it starts at (10, 20)
  // with a y axis of (0, 10), and its scale depends on the file's size. ResolveReferences comes
  // after Initialize, which supplies the file name it looks up.
  std::unique_ptr<ZODDrawRasterReference> Reference(const char16_t* name, const DLVector* xAxis = nullptr) {
    DLInsertRasterReference record{};
    record.matrixGiven = xAxis ? 0 : 1;
    record.matrix[0] = record.matrix[3] = 1;
    if (xAxis) {
      record.origin[0] = 10;
      record.origin[1] = 20;
      record.xAxis[0] = xAxis->x;
      record.xAxis[1] = xAxis->y;
      record.yAxis[1] = 10;
    }
    record.opacity = 1;
    record.rop = kRopSourceCopy;
    record.fileName = name;
    auto reference = std::make_unique<ZODDrawRasterReference>();
    reference->Initialize(&record, DLMatrix(), page_.get());
    reference->ResolveReferences(page_.get());
    return reference;
  }

  std::filesystem::path folder_;
  std::vector<uint8_t> original_;
  std::unique_ptr<TestPage> page_;
};

TEST_F(ReferenceFiles, BlanksAPrivateCopyAndLeavesTheFileAndOtherReferences) {
  auto burned = Reference(u"scan.icr");
  auto other = Reference(u"scan.icr");
  bool changed = false;
  EXPECT_EQ(burned->ClipOutRectangles(kAreas, 4, 4, DLRect(), page_.get(), changed, 0, kWhite), kClipOutUnchanged);
  EXPECT_TRUE(changed);
  const DLString copy = burned->GetFileName();
  // Fatal, because the checks below would otherwise load the original file in place of the copy.
  ASSERT_FALSE(copy.EqualsNoCase(u"scan.icr"));
  EXPECT_TRUE(burned->GetRasterData()->IsPrivateCopy());
  EXPECT_TRUE(burned->GetRasterData()->IsModified());

  // The copy on disk holds the blanked pixels; the file and the other reference keep theirs.
  CColorRasterImage saved;
  // The reference's name is passed on as it is, without the folder, so a copy's name has to work
  // as a path by itself.
  ASSERT_TRUE(saved.LoadFromFile(copy.GetData(), nullptr, false, 1.0));
  ForBurnedPixels([&](int x, int y) { ASSERT_TRUE(IsLight(saved, x, y)) << x << "," << y; });
  EXPECT_TRUE(IsBlack(saved, 20, 10));
  EXPECT_EQ(ReadAll(folder_ / "scan.icr"), original_);
  EXPECT_TRUE(other->GetFileName().EqualsNoCase(u"scan.icr"));
  EXPECT_TRUE(IsBlack(*other->GetRasterData()->GetImageAtSize(1.0), 15, 10));

  // A second burn works on the same copy.
  EXPECT_EQ(burned->ClipOutRectangles(kAreas, 4, 0, DLRect(), page_.get(), changed, 0, kWhite), kClipOutUnchanged);
  EXPECT_TRUE(burned->GetFileName().EqualsNoCase(copy));

  // Copies go with the document's raster manager.
  DLString copyPath(copy);
  const std::string narrow = copyPath.ToMultiByte(true, DLString::EncUTF8);
  EXPECT_TRUE(std::filesystem::exists(narrow));
  // The references are released before the page, whose raster manager then deletes the copy. The
  // path was taken out beforehand because it has to outlive them.
  burned.reset();
  other.reset();
  page_.reset();
  EXPECT_FALSE(std::filesystem::exists(narrow));
}

TEST_F(ReferenceFiles, PagesThatLoadReducedImagesBurnAFullSizeCopy) {
  // Set before the reference is made, since resolving it is what loads the image. At 0.5 the 40
  // pixel wide file arrives 20 wide, which the next assertion makes sure of.
  page_->rasterLoadScale = 0.5;
  auto burned = Reference(u"scan.icr");
  ASSERT_EQ(burned->GetRasterData()->GetImageAtSize(0.5)->GetWidth(), 20);
  bool changed = false;
  EXPECT_EQ(burned->ClipOutRectangles(kAreas, 4, 4, DLRect(), page_.get(), changed, 0, kWhite), kClipOutUnchanged);
  CColorRasterImage saved;
  ASSERT_TRUE(saved.LoadFromFile(burned->GetFileName().GetData(), nullptr, false, 1.0));
  ASSERT_EQ(saved.GetWidth(), 40);
  ForBurnedPixels([&](int x, int y) { ASSERT_TRUE(IsLight(saved, x, y)) << x << "," << y; });
  EXPECT_TRUE(IsBlack(saved, 20, 10));
  // Column 35 exists only at full size, and it lies right of the area, so it has to come through
  // untouched.
  EXPECT_TRUE(IsBlack(saved, 35, 10));
  // The matrix still places the file's full size.
  EXPECT_DOUBLE_EQ(burned->GetImageMatrix().m00(), 1.0);
}

TEST_F(ReferenceFiles, AxesStretchTheFileOverThemOnceItsSizeIsKnown) {
  const DLVector across(20, 0), up(0, 20);
  auto flat = Reference(u"scan.icr", &across);
  EXPECT_FALSE(flat->IsAxesPending());
  // The x axis spreads 40 pixels over 20 units and the y axis 20 pixels over 10, so both scales
  // are 0.5. From the origin (10, 20) this reaches (30, 30).
  EXPECT_DOUBLE_EQ(flat->GetMatrix().m00(), 0.5);
  EXPECT_DOUBLE_EQ(flat->GetMatrix().m11(), 0.5);
  DLRect extents;
  flat->GetExtents(extents, nullptr);
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(10, 20, 30, 30)));
  // An x axis along y turns the image a quarter; the y axis lends only its length.
  auto turned = Reference(u"scan.icr", &up);
  EXPECT_NEAR(turned->GetMatrix().m01(), 0.5, 1e-6);
  // The given y axis (0, 10) runs parallel to this x axis and would flatten the image. Its length
  // of 10 over 20 rows gives 0.5, laid at a right angle to the x axis, towards negative x.
  EXPECT_NEAR(turned->GetMatrix().m10(), -0.5, 1e-6);
  EXPECT_NEAR(turned->GetMatrix().m00(), 0.0, 1e-6);
}

TEST_F(ReferenceFiles, OneFileIsCountedOnceAndFilesDoNotMakeReferencesUnequal) {
  auto a = Reference(u"scan.icr");
  auto b = Reference(u"SCAN.icr");
  // The two names differ only in case, so they share one loaded image: 2400 bytes, not 4800.
  EXPECT_EQ(page_->rasterMemoryTotal, 40 * 20 * 3);
  EXPECT_EQ(a->GetRasterData().Get(), b->GetRasterData().Get());
  auto missing = Reference(u"missing.icr");
  EXPECT_TRUE(a->IsEqual(missing.get()));
  ZODColorSet colors;
  EXPECT_TRUE(a->CollectColors(colors));  // too many colours to list
  EXPECT_TRUE(colors.empty());
}

TEST_F(ReferenceFiles, AReferenceWhoseFileIsMissingLeavesThePage) {
  auto missing = Reference(u"missing.icr");
  bool changed = false;
  // The areas would cover just a part of the image, yet the answer is removal: with no pixels to
  // blank, the reference cannot stay.
  EXPECT_EQ(missing->ClipOutRectangles(kAreas, 4, 4, DLRect(), page_.get(), changed, 0, kWhite), kClipOutRemove);
  EXPECT_TRUE(changed);
}

TEST_F(ReferenceFiles, NamesFromPageFilesStayInTheDocumentFolder) {
  // A parent folder, an absolute path and a subfolder: each name leads out of the document folder
  // itself.
  for (const char* name : {"../scan.icr", "/etc/scan.icr", "sub/scan.icr"}) {
    SCOPED_TRACE(name);
    StreamBytes payload(false);
    const size_t length = std::strlen(name);
    // The name goes in as a 16-bit length followed by one byte a character, with no terminator.
    payload.U8(1).U16(static_cast<uint16_t>(length));
    for (size_t i = 0; i < length; ++i) payload.U8(static_cast<uint8_t>(name[i]));
    for (float v : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) payload.F32(v);
    payload.U8(0).U8(0).U8(0).F32(1.0f).U32(kRopSourceCopy);
    StreamBytes stream(false);
    stream.U8(2).U8(17).U8(0).U32(0).U16(0x100B).Raw(payload.Bytes());
    std::unique_ptr<ZODElement> reference = ReadRecord(stream.Bytes());
    // The list is shared and outlives this pass, so it is emptied right before the call whose
    // single warning is counted.
    GetWarningList().Clear();
    reference->ResolveReferences(page_.get());
    EXPECT_FALSE(static_cast<ZODDrawRasterReference&>(*reference).GetRasterData());
    EXPECT_EQ(GetWarningList().TakeEntries().size(), 1u);
    // Nothing may be registered for a refused name, not even an empty entry.
    EXPECT_EQ(page_->rasterManager.GetCount(), 0);
    // The stream header is 1 + 1 + 1 + 4 = 7 bytes, as built above, so a reference without raster
    // data writes no record.
    EXPECT_EQ(WriteStream({reference.get()}, 0).size(), 7u);  // the header alone
  }
}

}  // namespace
}  // namespace OXU::testing
