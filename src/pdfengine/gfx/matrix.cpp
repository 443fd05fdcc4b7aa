/*
 * Does the arithmetic on six-number affine records, with Matrix as a thin counted wrapper around
 * one. The functions that combine or invert records copy their inputs first, so a result may
 * overwrite an operand. Axis-aligned matrices take shorter branches, which also avoid products of
 * zero and infinity.
 */
#include "pdfengine/gfx/matrix.h"

#include <algorithm>
#include <cmath>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

namespace {

constexpr int32_t kMatricesPerPage = 32;
constexpr double kEqualTolerance = 1e-6;
constexpr double kSingularDeterminant = 1e-10;
constexpr double kRadiansPerDegree = 0.017453292522222223;  // 3.141592654 / 180

}  // namespace

GCO_DEFINE_CLASS(Matrix, Generic, kMatricesPerPage);

Matrix* Matrix::New(const MatrixRecord& m) {
  Matrix* matrix = gco_New<Matrix>();
  if (matrix) matrix->m = m;
  return matrix;
}

// Order matters: scaling by 2 and then moving by 10 gives e = 10, while moving first gives e = 20.
void Matrix_Multiply(MatrixRecord* out, const MatrixRecord* m1, const MatrixRecord* m2) {
  const MatrixRecord p = *m1;
  const MatrixRecord q = *m2;
  MatrixRecord r;
  if (p.b == 0 && p.c == 0) {
    r.a = p.a * q.a;
    r.d = p.d * q.d;
    r.e = p.e * q.a + q.e;
    r.f = p.f * q.d + q.f;
    // Skipping zero factors keeps an infinite e or f from turning the sum into NaN; r.b and r.c
    // otherwise keep their initial 0.
    if (q.b != 0) {
      r.b = p.a * q.b;
      r.f += p.e * q.b;
    }
    if (q.c != 0) {
      r.c = p.d * q.c;
      r.e += p.f * q.c;
    }
  } else {
    r.a = p.a * q.a + p.b * q.c;
    r.b = p.a * q.b + p.b * q.d;
    r.c = p.c * q.a + p.d * q.c;
    r.d = p.c * q.b + p.d * q.d;
    r.e = p.e * q.a + p.f * q.c + q.e;
    r.f = p.e * q.b + p.f * q.d + q.f;
  }
  *out = r;
}

void Matrix_MultiplyObj(Matrix* out, const Matrix* m1, const Matrix* m2) { Matrix_Multiply(&out->m, &m1->m, &m2->m); }

void Matrix_Invert(const MatrixRecord* in, MatrixRecord* out) {
  const MatrixRecord m = *in;
  // Divides by each scale separately, so two tiny scales whose product would underflow to 0 still
  // invert. [2 0 0 4 6 8] becomes [0.5 0 0 0.25 -3 -2].
  if (m.b == 0 && m.c == 0) {
    if (m.a == 0 || m.d == 0) RaiseError<Error>(Error::UndefinedResult);
    *out = MatrixRecord{1 / m.a, 0, 0, 1 / m.d, -m.e / m.a, -m.f / m.d};
    return;
  }
  double determinant = m.a * m.d - m.c * m.b;
  if (determinant == 0) RaiseError<Error>(Error::UndefinedResult);
  *out = MatrixRecord{m.d / determinant,
                      -m.b / determinant,
                      -m.c / determinant,
                      m.a / determinant,
                      (m.c * m.f - m.d * m.e) / determinant,
                      (m.b * m.e - m.a * m.f) / determinant};
}

void Matrix_InvertInPlace(MatrixRecord* m) { Matrix_Invert(m, m); }

Matrix* Matrix_NewInverse(const Matrix* m) {
  MatrixRecord inverse;
  Matrix_Invert(&m->m, &inverse);  // raises before anything is made
  return Matrix::New(inverse);
}

int Matrix_Equal(const Matrix* m1, const Matrix* m2) {
  const MatrixRecord& p = m1->m;
  const MatrixRecord& q = m2->m;
  // NaN is near nothing, and two equal infinities also differ, since their difference is NaN.
  auto near = [](double x, double y) { return std::fabs(x - y) < kEqualTolerance; };
  return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d) && near(p.e, q.e) && near(p.f, q.f);
}

// Stricter than Matrix_Invert: a uniform scale of 1e-6 has determinant 1e-12 and is refused here,
// yet inverts there.
int Matrix_IsInvertible(const MatrixRecord* m) {
  if (std::fabs(m->a * m->d - m->b * m->c) < kSingularDeterminant) return 0;
  // An infinite entry can make the determinant NaN, which passes the test above, so zero rows and
  // columns are looked for separately.
  if ((m->a == 0 && m->b == 0) || (m->c == 0 && m->d == 0)) return 0;
  if ((m->a == 0 && m->c == 0) || (m->b == 0 && m->d == 0)) return 0;
  return 1;
}

void Matrix_Rotate(MatrixRecord* m, double degrees) {
  double theta = degrees * kRadiansPerDegree;
  double s = std::sin(theta);
  double k = std::cos(theta);
  // Each new row mixes both old rows, hence the copy. Rotating the identity by 90 gives about [0 1
  // -1 0].
  const MatrixRecord p = *m;
  m->a = k * p.a + s * p.c;
  m->b = k * p.b + s * p.d;
  m->c = k * p.c - s * p.a;
  m->d = k * p.d - s * p.b;
}

RectRecord* Matrix_QuadBounds(const PointRecord points[4], RectRecord* out) {
  RectRecord r{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 0; i < 4; ++i) {
    r.x0 = std::min(r.x0, points[i].x);
    r.y0 = std::min(r.y0, points[i].y);
    r.x1 = std::max(r.x1, points[i].x);
    r.y1 = std::max(r.y1, points[i].y);
  }
  *out = r;
  return out;
}

}  // namespace pdfengine
