/*
 * Checks the matrix functions on small numbers that can be worked out by hand: inversion,
 * multiplication, comparison, rotation, and the mapping and bounding of points. Plain records are
 * passed by address or by value, while Matrix objects are counted and released by the test.
 * Singular input raises an error, which rt_Protect catches so that the untouched output can be
 * checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/matrix.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using MatrixTest = testsupport::EngineFixture;

// Compares exactly, without a tolerance, so it suits results that must come out with no rounding
// at all.
void ExpectMatrix(const MatrixRecord& m, const MatrixRecord& expected) {
  EXPECT_EQ(m.a, expected.a);
  EXPECT_EQ(m.b, expected.b);
  EXPECT_EQ(m.c, expected.c);
  EXPECT_EQ(m.d, expected.d);
  EXPECT_EQ(m.e, expected.e);
  EXPECT_EQ(m.f, expected.f);
}

TEST_F(MatrixTest, Inversion) {
  struct Case {
    MatrixRecord m;
    MatrixRecord inverse;
  } cases[] = {
      {{0, 1, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}},
      {{2, 0, 0, 4, 6, 8}, {0.5, 0, 0, 0.25, -3, -2}},
      {{1, 0, 0, 1e-300, 0, 0}, {1, 0, 0, 1e300, 0, 0}},
      {{0, 2, -2, 0, 4, 0}, {0, -0.5, 0.5, 0, 0, 2}},
  };
  for (const Case& c : cases) {
    MatrixRecord inverse;
    // In the second case the offsets are undone after scaling: -6 / 2 = -3 and -8 / 4 = -2.
    Matrix_Invert(&c.m, &inverse);
    const double got[] = {inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f};
    const double expected[] = {c.inverse.a, c.inverse.b, c.inverse.c, c.inverse.d, c.inverse.e, c.inverse.f};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
    MatrixRecord product;
    Matrix_Multiply(&product, &c.m, &inverse);
    EXPECT_NEAR(product.a, 1, 1e-12);
    EXPECT_NEAR(product.d, 1, 1e-12);
    EXPECT_NEAR(product.e, 0, 1e-12);
  }
  // The determinant of 1e-300 is too small for this check although Matrix_Invert accepts it, so a
  // 0 here does not mean that inverting would raise.
  MatrixRecord tiny{1, 0, 0, 1e-300, 0, 0};
  EXPECT_EQ(Matrix_IsInvertible(&tiny), 0);  // yet it inverts, as above
}

TEST_F(MatrixTest, SingularMatricesRaiseAndLeaveTheOutputAlone) {
  // The second matrix has no zero row but is still singular: 1 * 4 - 2 * 2 = 0.
  for (const MatrixRecord& singular : {MatrixRecord{2, 0, 0, 0, 0, 0}, MatrixRecord{1, 2, 2, 4, 0, 0}}) {
    MatrixRecord out{9, 9, 9, 9, 9, 9};
    rt_ErrorValues error;
    EXPECT_FALSE(rt_Protect(error, [&] { Matrix_Invert(&singular, &out); }));
    EXPECT_EQ(error.name, ErrorCode<Error>(Error::UndefinedResult));
    EXPECT_STREQ(error.Message(), "UndefinedResult: Divide by Zero or Other Undefined Error");
    EXPECT_EQ(error.file, "gfx/matrix.cpp");
    ExpectMatrix(out, {9, 9, 9, 9, 9, 9});
  }
  Matrix* singular = Matrix::New({0, 0, 0, 0, 1, 1});
  // Counted after the input is made, so a result object left behind by the failed inversion would
  // show.
  int32_t live = Matrix::gClass.liveCount;
  rt_ErrorValues error;
  EXPECT_FALSE(rt_Protect(error, [&] { Matrix_NewInverse(singular); }));
  EXPECT_EQ(Matrix::gClass.liveCount, live);
  singular->Release();
}

TEST_F(MatrixTest, IdentityMultipliesExactly) {
  MatrixRecord m{0.1, 0.7, -0.3, 1.9, 1e-7, 123.456};
  MatrixRecord out;
  Matrix_Multiply(&out, &kIdentityMatrix, &m);
  ExpectMatrix(out, m);
  Matrix_Multiply(&out, &m, &kIdentityMatrix);
  ExpectMatrix(out, m);
  MatrixRecord scale{2, 0, 0, 3, 1, 1};
  MatrixRecord shear{1, 0.5, 0.25, 1, 0, 0};
  // The output is also the first operand, so its old values must survive until they have been
  // used. The first operand applies first: e = 1 * 1 + 1 * 0.25 = 1.25.
  Matrix_Multiply(&scale, &scale, &shear);  // in place
  ExpectMatrix(scale, {2, 1, 0.75, 3, 1.25, 1.5});
}

TEST_F(MatrixTest, EqualityTolerance) {
  Matrix* one = Matrix::New(kIdentityMatrix);
  Matrix* near = Matrix::New({1 + 0.5e-6, 0, 0, 1, 0, 0});
  Matrix* off = Matrix::New({1, 0, 0, 1, 0, 0.5 + 1e-6});
  Matrix* base = Matrix::New({1, 0, 0, 1, 0, 0.5});
  EXPECT_EQ(Matrix_Equal(one, near), 1);
  EXPECT_EQ(Matrix_Equal(base, off), 0);  // exactly 1e-6 apart (as doubles, a hair more)
  auto* copy = static_cast<Matrix*>(near->Clone());
  EXPECT_EQ(Matrix_Equal(copy, near), 1);
  Matrix* product = Matrix::New();
  EXPECT_EQ(product->m.a, 0);  // New is zeroed, not the identity
  Matrix_MultiplyObj(product, near, one);
  EXPECT_EQ(Matrix_Equal(product, near), 1);
  for (Matrix* m : {one, near, off, base, copy, product}) m->Release();
}

TEST_F(MatrixTest, RotationUsesTheShortPi) {
  MatrixRecord m = kIdentityMatrix;
  // The result fits a pi of 3.141592654, about 4.1e-10 too large. Half of that excess shows up as
  // the cosine of 90 degrees, while the sine still rounds to exactly 1.
  Matrix_Rotate(&m, 90);
  EXPECT_NEAR(m.a, -2.05103e-10, 1e-14);
  EXPECT_NE(m.a, 0);
  EXPECT_EQ(m.a, m.d);
  EXPECT_EQ(m.b, 1);
  EXPECT_EQ(m.c, -1);
  MatrixRecord shifted{1, 0, 0, 1, 5, 7};
  // The turn comes before the existing translation, so 5 and 7 stay as they are.
  Matrix_Rotate(&shifted, 180);
  EXPECT_EQ(shifted.e, 5);
  EXPECT_EQ(shifted.f, 7);
}

TEST_F(MatrixTest, PointsAndBounds) {
  double infinity = std::numeric_limits<double>::infinity();
  // Multiplying the zero coefficient by infinity would make y a NaN, so zero terms have to be left
  // out: 2 * 3 + 1 = 7.
  PointRecord far = Matrix_TransformPoint({2, 0, 0, 2, 1, 1}, {infinity, 3});
  EXPECT_EQ(far.x, infinity);
  EXPECT_EQ(far.y, 7);  // no 0 · infinity term
  PointRecord turned = Matrix_TransformPoint({0, 1, -1, 0, 10, 0}, {2, 3});
  EXPECT_EQ(turned.x, 7);
  EXPECT_EQ(turned.y, 2);
  PointRecord quad[4] = {{3, 1}, {-2, 5}, {4, -1}, {0, 0}};
  RectRecord bounds;
  EXPECT_EQ(Matrix_QuadBounds(quad, &bounds), &bounds);
  EXPECT_EQ(bounds.x0, -2);
  EXPECT_EQ(bounds.y0, -1);
  EXPECT_EQ(bounds.x1, 4);
  EXPECT_EQ(bounds.y1, 5);
}

}  // namespace
}  // namespace pdfengine
