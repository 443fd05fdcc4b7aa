/*
 * Checks the tolerance of a millionth shared by the comparisons, the length and angle operations
 * of vectors, and the folding of angles into one turn.
 */
#include <gtest/gtest.h>

#include "geometry/DLPoint.h"
#include "geometry/DLVector.h"
#include "geometry/GeometryTolerance.h"

namespace OXU {
namespace {

TEST(DLPoint, EqualityUsesTheMillionthTolerance) {
  EXPECT_TRUE(DLPoint(1.0f, 2.0f).IsEqual(DLPoint(1.0f + 0.9e-6f, 2.0f)));
  EXPECT_TRUE(DLPoint(0.0f, 0.0f).IsEqual(DLPoint(0.9e-6f, 0.0f)));
  EXPECT_FALSE(DLPoint(0.0f, 0.0f).IsEqual(DLPoint(1.1e-6f, 0.0f)));
  EXPECT_TRUE(DLPoint(0.0f, 0.0f).IsNotEqual(DLPoint(0.0f, 1.1e-6f)));
  EXPECT_FLOAT_EQ(DLPoint(0, 0).Distance(DLPoint(3, 4)), 5.0f);
}

TEST(DLVector, LengthFollowsEveryChange) {
  DLVector v(3.0f, 4.0f);
  EXPECT_FLOAT_EQ(v.GetLength(), 5.0f);
  v.SetLength(10.0f);
  EXPECT_FLOAT_EQ(v.x, 6.0f);
  EXPECT_FLOAT_EQ(v.y, 8.0f);
  v.x = 0.0f;  // a direct change is seen at once
  EXPECT_FLOAT_EQ(v.GetLength(), 8.0f);
  // Turning keeps the current length, which is 8 since x was set to 0.
  v.SetAngle(0.0);
  EXPECT_FLOAT_EQ(v.x, 8.0f);
  EXPECT_NEAR(v.y, 0.0f, 1e-6);
  v.Rotate(static_cast<float>(kPi / 2));
  EXPECT_NEAR(v.x, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(v.y, 8.0f);
}

TEST(DLVector, ZeroVectorTakesTheRequestedLengthAlongX) {
  DLVector v;
  // A zero vector has no direction to scale, so the length is laid along x.
  v.SetLength(2.5f);
  EXPECT_EQ(v.x, 2.5f);
  EXPECT_EQ(v.y, 0.0f);
  const DLVector half = DLVector(0.0f, 4.0f).Scaled(0.5f);
  EXPECT_FLOAT_EQ(half.y, 2.0f);
  EXPECT_EQ(half.x, 0.0f);
}

TEST(NormalizeAngle, FoldsIntoOneTurnWithoutReachingTwoPi) {
  EXPECT_NEAR(NormalizeAngle(-kPi / 2), 3 * kPi / 2, 1e-12);
  // An angle within the tolerance of a full turn folds to just below zero, not to just below two
  // pi, so results can be slightly negative.
  EXPECT_NEAR(NormalizeAngle(kTwoPi - 1e-7), -1e-7, 1e-12);
  EXPECT_NEAR(NormalizeAngle(5 * kPi), kPi, 1e-12);
  EXPECT_TRUE(NearlyZero(0.9e-6));
  EXPECT_FALSE(NearlyZero(-1.1e-6));
  EXPECT_TRUE(NearlyEqual(1.0, 1.0 + 0.9e-6));
}

}  // namespace
}  // namespace OXU
