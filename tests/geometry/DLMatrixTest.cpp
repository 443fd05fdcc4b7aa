/*
 * Checks the matrix used for points, vectors and lengths: composition, inverse, stretch, rotation
 * angle and snapping to whole pixels. Points are row vectors multiplied from the left, so the
 * translation sits in the third row and the left factor of a product acts first.
 */
#include <gtest/gtest.h>

#include "geometry/DLMatrix.h"

namespace OXU {
namespace {

// The first four values are the two rows of the linear part, and the last two are the translation.
DLMatrix Affine(double m00, double m01, double m10, double m11, double m20, double m21) {
  DLMatrix m;
  m.SetAffine(m00, m01, m10, m11, m20, m21);
  return m;
}

TEST(DLMatrix, RowVectorConventionAppliesTheLeftFactorFirst) {
  DLMatrix scaleThenMove;
  DLMatrix::Multiply(scaleThenMove, Affine(2, 0, 0, 2, 0, 0), Affine(1, 0, 0, 1, 5, 0));
  // (1, 1) is doubled to (2, 2) and then moved to (7, 2). The other order would give (12, 2). The
  // vector below ignores the move.
  const DLPoint p = scaleThenMove.TransformPoint(DLPoint(1, 1));
  EXPECT_EQ(p.x, 7.0f);
  EXPECT_EQ(p.y, 2.0f);
  const DLVector v = scaleThenMove.TransformVector(DLVector(1, 1));
  EXPECT_EQ(v.x, 2.0f);
  EXPECT_EQ(v.y, 2.0f);
}

TEST(DLMatrix, BuildTransformScalesTurnsThenMoves) {
  DLMatrix m;
  DLMatrix::BuildTransform(m, 1, 1, kPi / 2, 0, 0);
  const DLPoint p = m.TransformPoint(DLPoint(1, 0));
  EXPECT_NEAR(p.x, 0.0, 1e-7);
  EXPECT_NEAR(p.y, 1.0, 1e-7);
  DLMatrix::BuildTransform(m, 2, 3, 0, 10, 20);
  // (1, 1) scales to (2, 3), then moves by (10, 20) to (12, 23).
  const DLPoint q = m.TransformPoint(DLPoint(1, 1));
  EXPECT_EQ(q.x, 12.0f);
  EXPECT_EQ(q.y, 23.0f);
}

TEST(DLMatrix, InverseOfTranslationAndSingularMatrices) {
  DLMatrix move = Affine(1, 0, 0, 1, 4, -7);
  // ComputeInverse makes the result readable through Inverse, while Invert replaces the matrix's
  // own elements.
  ASSERT_TRUE(move.ComputeInverse());
  EXPECT_EQ(move.Inverse(2, 0), -4.0);
  EXPECT_EQ(move.Inverse(2, 1), 7.0);
  EXPECT_EQ(move.Inverse(2, 2), 1.0);
  ASSERT_TRUE(move.Invert());
  EXPECT_EQ(move.m20(), -4.0);

  DLMatrix singular = Affine(0, 0, 3, 4, 1, 1);
  EXPECT_FALSE(singular.ComputeInverse());
  // A failed Invert must leave the elements as they were, which the next two checks confirm.
  EXPECT_FALSE(singular.Invert());
  EXPECT_EQ(singular.m10(), 3.0);
  EXPECT_EQ(singular.m21(), 1.0);

  DLMatrix general = Affine(2, 1, -1, 3, 5, 6);
  DLMatrix inverse = general;
  ASSERT_TRUE(inverse.Invert());
  const DLPoint back = inverse.TransformPoint(general.TransformPoint(DLPoint(1.5f, -2.5f)));
  EXPECT_NEAR(back.x, 1.5, 1e-5);
  EXPECT_NEAR(back.y, -2.5, 1e-5);
}

TEST(DLMatrix, LengthFactorIsTheDiagonalStretch) {
  EXPECT_FLOAT_EQ(Affine(3, 0, 0, 3, 9, 9).TransformLength(2.0f), 6.0f);
  // The factor is the root of the mean of the squared axis lengths: (16 + 1) / 2 = 8.5. It is
  // neither the larger scale nor the average.
  EXPECT_NEAR(Affine(4, 0, 0, 1, 0, 0).TransformLength(2.0f), 2.0 * std::sqrt(8.5), 1e-5);
  // The tolerance is applied to the length put in: the stretched value would be about 1.46e-6, yet
  // the result is exactly 0.
  EXPECT_EQ(Affine(4, 0, 0, 1, 0, 0).TransformLength(0.5e-6f), 0.0f);
  EXPECT_EQ(DLMatrix().TransformLength(3.0f), 3.0f);
}

TEST(DLMatrix, CopiesRecomputeTheirCaches) {
  DLMatrix m = Affine(3, 0, 0, 3, 0, 0);
  EXPECT_FLOAT_EQ(m.TransformLength(1.0f), 3.0f);
  // A factor kept from the call above would still give 3, so changing an element has to discard
  // it.
  m.Set(0, 0, 5);
  m.Set(1, 1, 5);
  EXPECT_FLOAT_EQ(m.TransformLength(1.0f), 5.0f);
  DLMatrix copy(m);
  copy = Affine(2, 0, 0, 2, 0, 0);
  EXPECT_FLOAT_EQ(copy.TransformLength(1.0f), 2.0f);
}

TEST(DLMatrix, RotationAngleOfTheXAxis) {
  struct Case { DLMatrix m; bool flip; float expected; };
  // The angle is that of the first row. (0, 2) points a quarter turn up, and the flip takes it
  // from a full turn, giving three quarters. The mirrored matrix reads as a half turn because its
  // second row isn't considered.
  const Case cases[] = {
      {Affine(1, 0, 0, 1, 0, 0), false, 0.0f},
      {Affine(0, 2, -2, 0, 50, 50), false, static_cast<float>(kPi / 2)},
      {Affine(0, 2, -2, 0, 50, 50), true, static_cast<float>(3 * kPi / 2)},
      {Affine(-1, 0, 0, 1, 0, 0), false, static_cast<float>(kPi)},
      {Affine(1, -1, 1, 1, 0, 0), false, static_cast<float>(7 * kPi / 4)},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.m.GetRotationAngle(0.0f, c.flip), c.expected);
    // The first argument is added after folding: 7 * pi / 4 + 1 is more than a full turn and stays
    // so.
    EXPECT_FLOAT_EQ(c.m.GetRotationAngle(1.0f, c.flip), c.expected + 1.0f);
  }
  EXPECT_TRUE(Affine(0, 2, -2, 0, 50, 50).IsRightAngled());
  EXPECT_TRUE(Affine(-1, 0, 0, 1, 0, 0).IsRightAngled());
  EXPECT_FALSE(Affine(1, -1, 1, 1, 0, 0).IsRightAngled());
}

TEST(DLMatrix, SnapScaleToPixelsStartsOnAWholePixel) {
  DLMatrix m = Affine(1.004, 0, 0, 1, 3.3, 7.0);
  m.SnapScaleToPixels(100, 50);
  EXPECT_EQ(m.m20(), 3.0);
  // 100 units at 1.004 span 100.4 pixels from 3.3; after snapping they span 102 from 3. The other
  // axis already starts and ends on whole pixels and is left alone.
  EXPECT_NEAR(m.m00(), 1.004 * 102 / 100.4, 1e-12);
  EXPECT_NEAR(m.m00(), 1.02, 1e-12);
  EXPECT_EQ(m.m21(), 7.0);
  EXPECT_EQ(m.m11(), 1.0);

  m = Affine(1.004, 0, 0, 1, 3.3, 7.2);
  m.SnapScaleToPixels(100, 50);
  EXPECT_EQ(m.m21(), 7.0);
  EXPECT_DOUBLE_EQ(m.m11(), 51.0 / 50.0);

  // Quarter turn: the half pixel grows the span by at least one.
  m = Affine(0, 1, 1, 0, 2.0, 5.0);
  m.SnapScaleToPixels(40, 20);
  EXPECT_EQ(m.m20(), 2.0);
  EXPECT_DOUBLE_EQ(m.m10(), 21.0 / 20.0);
  EXPECT_DOUBLE_EQ(m.m01(), 41.0 / 40.0);

  // A negative scale rounds the start upwards.
  m = Affine(-1, 0, 0, 1, 30.4, 0);
  m.SnapScaleToPixels(20, 20);
  EXPECT_EQ(m.m20(), 31.0);
  EXPECT_DOUBLE_EQ(m.m00(), -21.0 / 20.0);

  // A letter page's scan at 72 dpi as single-precision matrices give it: millionths of a pixel
  // on its whole place and extent neither move its start nor widen it by a pixel.
  m = Affine(0.36 * (1 + 1e-7), 0, 0, -0.36, 0.000003, 792.00006);
  m.SnapScaleToPixels(1700, 2200);
  EXPECT_EQ(m.m20(), 0.0);
  EXPECT_NEAR(m.m00() * 1700, 612, 1e-9);
  EXPECT_EQ(m.m21(), 792.0);
  EXPECT_NEAR(m.m11() * 2200, -792, 1e-9);

  // Images of 10 by 10 keep their matrix unchanged in both cases, even with fractional starts.
  for (DLMatrix small : {Affine(1, 0, 0, 1, 3.3, 7.2), Affine(0.1, 0, 0, 5, 3.3, 7.2)}) {
    const DLMatrix before = small;
    small.SnapScaleToPixels(10, 10);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(small.At(i / 3, i % 3), before.At(i / 3, i % 3));
  }
}

}  // namespace
}  // namespace OXU
