// The page passes that reshape embedded rasters: joining abutting strips, cropping to the
// visible part, clipping to a polygon, and the one colour that stands for a raster.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU::testing {
namespace {

// The defaults give an opaque black strip of 10 by 1 pixels at y 0, so a test names just the
// fields that matter to it. Designated initialisers must follow the declaration order, so
// reordering fields breaks the calls.
struct Strip {
  int width = 10;
  int height = 1;
  float y = 0;  // m21
  float opacity = 1;
  uint32_t rop = kRopSourceCopy;
  uint8_t shade = 0;
};

// The record points at the bits of a local image that is gone when the function returns. The tests
// read the pixels afterwards, so they rely on Initialize keeping its own copy.
std::unique_ptr<ZODDrawEmbeddedRaster> ColourStrip(const Strip& s) {
  CColorRasterImage pixels;
  pixels.Create(s.width, s.height);
  pixels.Fill(RGB(s.shade, s.shade, s.shade));
  DLInsertEmbeddedRaster record{};
  record.matrixGiven = 1;
  // Unit scale maps one pixel to one page unit, so a strip of height 1 at y 0 ends exactly where
  // one at y 1 begins.
  record.matrix[0] = record.matrix[3] = 1;
  record.matrix[5] = s.y;
  record.opacity = s.opacity;
  record.rop = s.rop;
  record.width = s.width;
  record.height = s.height;
  record.stride = pixels.GetStride();
  record.bytesPerPixel = 3;
  record.pixels = pixels.GetBits();
  auto raster = std::make_unique<ZODDrawEmbeddedRaster>();
  raster->Initialize(&record, DLMatrix(), nullptr);
  return raster;
}

std::unique_ptr<ZODDrawEmbeddedMonoRaster> MonoStrip(int width, float y, DLColor ink) {
  CMonochromeRasterImage pixels;
  pixels.Create(width, 1);
  pixels.Fill(0);
  DLInsertEmbeddedMonoRaster record{};
  record.matrixGiven = 1;
  record.matrix[0] = record.matrix[3] = 1;
  record.matrix[5] = y;
  // Only the red component is carried over; green and blue stay zero. That is enough to tell the
  // black ink from the red one used below.
  record.color[0] = ink.red;
  record.opacity = 1;
  record.width = width;
  record.height = 1;
  record.stride = pixels.GetStride();
  record.pixels = pixels.GetBits();
  auto raster = std::make_unique<ZODDrawEmbeddedMonoRaster>();
  raster->Initialize(&record, DLMatrix(), nullptr);
  return raster;
}

TEST(RasterJoining, AStripOneRowFurtherJoinsAndOneTwoRowsFurtherDoesNot) {
  auto first = ColourStrip({.shade = 10});
  auto second = ColourStrip({.y = 1, .shade = 200});
  ASSERT_TRUE(first->MergeAdjacent(second.get()));
  OXUSmartPtr<CRasterImage> joined = first->GetRaster();
  EXPECT_EQ(joined->GetWidth(), 10);
  EXPECT_EQ(joined->GetHeight(), 2);
  EXPECT_EQ(joined->GetBits()[0], 10);
  EXPECT_EQ(joined->GetBits()[joined->GetStride()], 200);
  EXPECT_DOUBLE_EQ(first->GetMatrix().m11(), 1.0);
  DLRect extents;
  first->GetExtents(extents, nullptr);
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(0, 0, 10, 2)));

  // The joined strip now ends at y 2, so a strip at y 4 leaves a gap of two units and is refused.
  auto third = ColourStrip({.y = 4});
  EXPECT_FALSE(first->MergeAdjacent(third.get()));
}

TEST(RasterJoining, WideStripsJoinSideBySideUpToTheReceiversLimit) {
  auto left = ColourStrip({.width = 600});
  auto right = ColourStrip({.width = 600});
  // Strip has no x offset, so the second strip is written out to a record, moved to x 600, where
  // the first one ends, and initialised again.
  DLInsertEmbeddedRaster moved{};
  right->ToInsertRecord(moved);
  moved.matrix[4] = 600;
  right->Initialize(&moved, DLMatrix(), nullptr);
  ASSERT_TRUE(left->MergeAdjacent(right.get()));
  EXPECT_EQ(left->GetRaster()->GetWidth(), 1200);
  EXPECT_DOUBLE_EQ(left->GetMatrix().m00(), 1.0);

  auto wide = ColourStrip({.width = 1000});
  auto next = ColourStrip({.width = 10, .y = 1});
  EXPECT_FALSE(wide->MergeAdjacent(next.get()));
}

TEST(RasterJoining, DifferentOpacityOperationOrInkNeverJoins) {
  auto base = ColourStrip({});
  // A difference of 0.01 is enough to refuse. The same base serves the next check, so a refused
  // merge has to leave it usable.
  auto fainter = ColourStrip({.y = 1, .opacity = 0.99f});
  auto anded = ColourStrip({.y = 1, .rop = 0x8800C6});
  EXPECT_FALSE(base->MergeAdjacent(fainter.get()));
  EXPECT_FALSE(base->MergeAdjacent(anded.get()));

  auto black = MonoStrip(16, 0, DLColor(0, 0, 0));
  auto red = MonoStrip(16, 1, DLColor(255, 0, 0));
  auto alsoBlack = MonoStrip(16, 1, DLColor(0, 0, 0));
  EXPECT_FALSE(black->MergeAdjacent(red.get()));
  ASSERT_TRUE(black->MergeAdjacent(alsoBlack.get()));
  auto& joined = static_cast<CMonochromeRasterImage&>(*black->GetRaster());
  EXPECT_EQ(joined.GetHeight(), 2);
  EXPECT_TRUE(joined.GetPixel(15, 1));
}

TEST(RasterCropping, KeepsNearlyWholeImagesAndCutsTheRestToTheVisiblePart) {
  bool inside = false, disjoint = false;
  auto almost = ColourStrip({.width = 100});
  // One column in a hundred lies beyond x 99. No pixels are cut; the x scale drops to 0.99
  // instead, which fits 100 pixels into 99 units and lets the raster count as inside.
  almost->TestVisibility(DLRect::FromBounds(-10, -10, 99, 10), inside, disjoint);
  EXPECT_TRUE(inside);
  EXPECT_EQ(almost->GetRaster()->GetWidth(), 100);
  EXPECT_NEAR(almost->GetMatrix().m00(), 0.99, 1e-6);

  auto half = ColourStrip({.width = 100});
  // Half the width lies outside, so pixels are cut: 50 columns remain and the origin moves to x
  // 50. What is left lies within the rectangle, hence inside.
  half->TestVisibility(DLRect::FromBounds(50, -10, 200, 10), inside, disjoint);
  EXPECT_TRUE(inside);
  EXPECT_EQ(half->GetRaster()->GetWidth(), 50);
  EXPECT_DOUBLE_EQ(half->GetMatrix().m20(), 50.0);

  auto turned = ColourStrip({.width = 100});
  DLInsertEmbeddedRaster record{};
  turned->ToInsertRecord(record);
  DLMatrix turn;
  DLMatrix::BuildTransform(turn, 1, 1, 30 * 3.14159265 / 180, 0, 0);
  turned->Initialize(&record, turn, nullptr);
  // Turned by 30 degrees, the strip reaches x = 100 * cos 30, about 86.6, so it straddles the edge
  // at x 50 and stays uncropped. inside is still true from the previous call, so this call has to
  // reset it.
  turned->TestVisibility(DLRect::FromBounds(50, -100, 200, 100), inside, disjoint);
  EXPECT_FALSE(inside);
  EXPECT_FALSE(disjoint);
  EXPECT_EQ(turned->GetRaster()->GetWidth(), 100);
}

TEST(RasterAverageColor, ColourAndOneBitRastersFollowTheirRules) {
  CColorRasterImage pixels;
  pixels.Create(2, 2);
  const uint8_t values[2][6] = {{0, 0, 0, 255, 255, 255}, {255, 0, 0, 0, 0, 255}};
  for (int y = 0; y < 2; ++y) std::memcpy(pixels.GetBits() + y * pixels.GetStride(), values[y], 6);
  DLInsertEmbeddedRaster record{};
  record.matrixGiven = 1;
  record.matrix[0] = record.matrix[3] = 1;
  record.opacity = 1;
  record.width = record.height = 2;
  record.stride = pixels.GetStride();
  record.bytesPerPixel = 3;
  record.pixels = pixels.GetBits();
  ZODDrawEmbeddedRaster colour;
  colour.Initialize(&record, DLMatrix(), nullptr);
  DLColor average;
  colour.GetAverageColor(average);
  // Each byte position is averaged and truncated: 510 / 4 = 127.5 gives 127, and 255 / 4 = 63.75
  // gives 63. The first and last sums are equal, so the result does not depend on the byte order.
  EXPECT_EQ(average, DLColor(127, 63, 127));

  CMonochromeRasterImage ink;
  ink.Create(8, 1);
  ink.Fill(0xFFFFFF);
  for (int x : {0, 2, 4, 6}) ink.SetPixel(x, 0, true);
  DLInsertEmbeddedMonoRaster monoRecord{};
  monoRecord.matrixGiven = 1;
  monoRecord.matrix[0] = monoRecord.matrix[3] = 1;
  monoRecord.opacity = 1;
  monoRecord.width = 8;
  monoRecord.height = 1;
  monoRecord.stride = ink.GetStride();
  monoRecord.pixels = ink.GetBits();
  ZODDrawEmbeddedMonoRaster mono;
  mono.Initialize(&monoRecord, DLMatrix(), nullptr);
  float coverage = 0;
  mono.GetAverageColor(average, &coverage);
  // The record's colour stays zero, so the ink is black. Half coverage over white gives 127.5,
  // truncated to 127.
  EXPECT_EQ(average, DLColor(127, 127, 127));
  EXPECT_FLOAT_EQ(coverage, 0.5f);
}

TEST(RasterClipping, PixelsOutsideThePolygonBecomeTransparent) {
  auto raster = ColourStrip({.width = 10, .height = 10});
  const DLPoint triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
  raster->ClipToPolygon(triangle, 3);
  // The record came in with 3 bytes per pixel; clipping adds a fourth for the alpha that marks the
  // outside.
  EXPECT_EQ(raster->GetBytesPerPixel(), 4);
  OXUSmartPtr<CRasterImage> image = raster->GetRaster();
  ASSERT_EQ(image->GetBytesPerPixel(), 4);
  // Memory row r lies at the page's y = r: the triangle keeps x + y <= 10.
  const auto alpha = [&](int x, int y) { return image->GetBits()[y * image->GetStride() + x * 4 + 3]; };
  // The sampled pixels keep clear of the slanted edge, so its rounding cannot matter: x + y is 2
  // and 7 inside, 16 and 12 outside.
  EXPECT_EQ(alpha(1, 1), 255);
  EXPECT_EQ(alpha(2, 5), 255);
  EXPECT_EQ(alpha(8, 8), 0);
  EXPECT_EQ(alpha(9, 3), 0);
}

}  // namespace
}  // namespace OXU::testing
