#include <gtest/gtest.h>

#include <vector>

#include "raster/RasterImageDC.h"
#include "view/ZODCompareRaster.h"

namespace OXU::compare {
namespace {

const DLColor kWhite{255, 255, 255};
const DLColor kInk{30, 30, 60};

// A raster of one row holding the colours.
void Fill(CColorRasterImageDC& raster, const std::vector<DLColor>& row) {
  ASSERT_TRUE(raster.Create(static_cast<int>(row.size()), 1));
  uint8_t* p = raster.GetBits();
  for (const DLColor& c : row) {
    *p++ = c.blue;
    *p++ = c.green;
    *p++ = c.red;
  }
}

DLColor At(const CColorRasterImageDC& raster, int x) {
  const uint8_t* p = raster.GetBits() + 3 * x;
  return DLColor(p[2], p[1], p[0]);
}


struct Classified {
  DLColor primary, compare, expected;
};

TEST(CompareRasterTest, EachPixelIsPaperUnchangedDeletedAddedOrChanged) {
  const DifferencePalette palette = BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 0.5f, {});
  const std::vector<Classified> cases = {
      {kWhite, kWhite, kWhite},                  // paper in both
      {kInk, kInk, {170, 170, 170}},             // the same ink
      {kInk, kWhite, {255, 0, 0}},               // only in the primary drawing
      {kWhite, kInk, {0, 255, 128}},             // only in the compare drawing
      {kInk, {200, 40, 40}, {255, 224, 0}},      // ink in both, recoloured
  };
  std::vector<DLColor> first, second;
  for (const Classified& c : cases) {
    first.push_back(c.primary);
    second.push_back(c.compare);
  }
  CColorRasterImageDC p, c, out;
  Fill(p, first);
  Fill(c, second);
  ASSERT_TRUE(out.Create(static_cast<int>(cases.size()), 1));
  ASSERT_TRUE(ClassifyDifferences(out, p, c, 0, palette, 0));
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_TRUE(At(out, static_cast<int>(i)) == cases[i].expected) << i;
}

TEST(CompareRasterTest, ScanningNoiseWithinTheToleranceIsTheSameInk) {
  const DifferencePalette palette = BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 0.5f, {});
  CColorRasterImageDC p, c, out;
  Fill(p, {{100, 100, 100}, {239, 239, 239}, {100, 100, 100}});
  Fill(c, {{116, 84, 100}, {255, 255, 255}, {117, 100, 100}});
  ASSERT_TRUE(out.Create(3, 1));
  ASSERT_TRUE(ClassifyDifferences(out, p, c, 0, palette, 16));
  EXPECT_TRUE(At(out, 0) == (DLColor{170, 170, 170}));
  EXPECT_TRUE(At(out, 1) == kWhite);                      // noise on paper is paper
  EXPECT_TRUE(At(out, 2) == (DLColor{255, 224, 0}));      // 17 counts apart is another colour
  ASSERT_TRUE(ClassifyDifferences(out, p, c, 0, palette, 0));
  EXPECT_TRUE(At(out, 0) == (DLColor{255, 224, 0}));
}

TEST(CompareRasterTest, PaletteFollowsPaperKindAndMixture) {
  const DifferenceColours colours;
  // A dark paper shows unchanged ink in the darker grey.
  EXPECT_TRUE(UnchangedGrey({128, 128, 129}) == (DLColor{170, 170, 170}));
  EXPECT_TRUE(UnchangedGrey({128, 128, 128}) == (DLColor{85, 85, 85}));
  // Mixture 0 fades additions into the paper and keeps deletions; 1 the reverse.
  DifferencePalette p = BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 0.0f, colours);
  EXPECT_TRUE(p.added == kWhite);
  EXPECT_TRUE(p.deleted == colours.deleted);
  p = BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 1.0f, colours);
  EXPECT_TRUE(p.deleted == kWhite);
  EXPECT_TRUE(p.added == colours.added);
  // Levels outside [0, 1] act as the nearest bound.
  EXPECT_TRUE(BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 7.0f, colours).deleted == kWhite);
  // The single kinds hide the other classes whatever the level.
  p = BuildDifferencePalette(kWhite, false, DifferenceKind::kAdditions, 0.0f, colours);
  EXPECT_TRUE(p.added == colours.added && p.deleted == kWhite && p.changed == kWhite && p.unchanged == kWhite);
  p = BuildDifferencePalette(kWhite, false, DifferenceKind::kUnchanged, 0.5f, colours);
  EXPECT_TRUE(p.unchanged == (DLColor{170, 170, 170}) && p.added == kWhite && p.deleted == kWhite);
  // Monochrome output uses greys.
  p = BuildDifferencePalette(kWhite, true, DifferenceKind::kAll, 0.5f, colours);
  EXPECT_TRUE(p.added == (DLColor{0, 0, 0}) && p.deleted == (DLColor{85, 85, 85}) && p.changed == (DLColor{43, 43, 43}));
}

TEST(CompareRasterTest, BlendMixesByTheLevelFromTheOffset) {
  CColorRasterImageDC p, c, out;
  Fill(p, {{200, 100, 0}});
  Fill(c, {{0, 100, 200}});
  ASSERT_TRUE(out.Create(2, 1));
  out.Fill(RGB(1, 2, 3));
  ASSERT_TRUE(BlendRasters(out, p, c, 1, 0.0f));
  EXPECT_TRUE(At(out, 1) == (DLColor{200, 100, 0}));
  EXPECT_TRUE(At(out, 0) == (DLColor{1, 2, 3}));  // left of the offset untouched
  ASSERT_TRUE(BlendRasters(out, p, c, 1, 1.5f));
  EXPECT_TRUE(At(out, 1) == (DLColor{0, 100, 200}));
  ASSERT_TRUE(BlendRasters(out, p, c, 1, 0.5f));
  // The weight is int(0.5 x 255) = 127 and each term is truncated: red 200 x 128/255, green
  // 100 x 128/255 + 100 x 127/255, blue 200 x 127/255.
  EXPECT_TRUE(At(out, 1) == (DLColor{100, 99, 99}));
}

TEST(CompareRasterTest, RastersThatDoNotFitAreLeftAlone) {
  CColorRasterImageDC p, c, out, empty;
  Fill(p, {kInk, kInk});
  Fill(c, {kInk, kInk});
  ASSERT_TRUE(out.Create(3, 1));
  out.Fill(RGB(1, 2, 3));
  const DifferencePalette palette = BuildDifferencePalette(kWhite, false, DifferenceKind::kAll, 0.5f, {});
  EXPECT_FALSE(BlendRasters(out, p, c, 2, 0.5f));  // beyond the output's width
  EXPECT_FALSE(ClassifyDifferences(out, p, empty, 0, palette, 0));
  CColorRasterImageDC narrow;
  Fill(narrow, {kInk});
  EXPECT_FALSE(BlendRasters(out, p, narrow, 0, 0.5f));
  EXPECT_TRUE(At(out, 0) == (DLColor{1, 2, 3}));
}

}  // namespace
}  // namespace OXU::compare
