// Affine transformations in the PDF order [a b c d e f]: a point (x, y) maps to
// (a·x + c·y + e, b·x + d·y + f). Plain records for arithmetic, and the engine class Matrix that
// wraps one as a reference-counted object.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

struct MatrixRecord {
  double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

struct PointRecord {
  double x = 0, y = 0;
};

// For a bounding box: left, bottom, right, top.
struct RectRecord {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

constexpr MatrixRecord kIdentityMatrix{1, 0, 0, 1, 0, 0};

// Instances come from a per-class pool. New gives a zeroed matrix, not the identity.
class Matrix : public Generic {
  GCO_CLASS(Matrix)

 public:
  static Matrix* New(const MatrixRecord& m = MatrixRecord());

  Matrix() = default;
  Matrix(const Matrix& source, int) : Generic(source, 0), m(source.m) {}

  MatrixRecord m;
};

// out = m1 × m2: m1 first, then m2. out may be m1 or m2.
void Matrix_Multiply(MatrixRecord* out, const MatrixRecord* m1, const MatrixRecord* m2);
void Matrix_MultiplyObj(Matrix* out, const Matrix* m1, const Matrix* m2);
// out = the inverse of in (out may be in); a singular matrix raises UndefinedResult (Error) and
// leaves out unchanged. No tolerance: a nearly singular matrix is inverted.
void Matrix_Invert(const MatrixRecord* in, MatrixRecord* out);
void Matrix_InvertInPlace(MatrixRecord* m);
Matrix* Matrix_NewInverse(const Matrix* m);  // a new reference
// 1 when each of the six numbers differs by less than 1e-6.
int Matrix_Equal(const Matrix* m1, const Matrix* m2);
// 0 when |a·d − b·c| < 1e-10, or a row or a column is entirely zero.
int Matrix_IsInvertible(const MatrixRecord* m);
// m = R × m with R the rotation by the angle in degrees; e and f stay.
void Matrix_Rotate(MatrixRecord* m, double degrees);
RectRecord* Matrix_QuadBounds(const PointRecord points[4], RectRecord* out);
// Maps a point, adding the c·y and b·x terms only when c and b are not zero, so that an infinite
// coordinate stays finite through an axis-aligned matrix.
// Inline, as glyph points are placed by the million; the same sums wherever it is called.
inline PointRecord Matrix_TransformPoint(const MatrixRecord& m, PointRecord p) {
  PointRecord r{m.a * p.x + m.e, m.d * p.y + m.f};
  if (m.c != 0) r.x += m.c * p.y;
  if (m.b != 0) r.y += m.b * p.x;
  return r;
}

}  // namespace pdfengine
