/*
 * Builds, multiplies and inverts transforms, maps points, vectors and lengths through them, and
 * fits a scale to whole pixels. Whatever writes coefficients also marks the length factor and the
 * angle stale, and the next query for either computes it again. The stored inverse has no such
 * mark: it stays as last computed, so ComputeInverse must run again after a change before Inverse
 * is read. Const queries write the caches, so threads sharing a matrix need a lock.
 */
#include "geometry/DLMatrix.h"

#include <algorithm>
#include <cmath>

#include "geometry/GeometryTolerance.h"
#include "geometry/PixelNoise.h"

namespace OXU {
namespace {

constexpr double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// t rounded towards the start of the axis that the scale entry s points along.
double RoundByScale(double t, double s) { return s >= 0.0 ? std::floor(t) : std::ceil(t); }

}  // namespace

DLMatrix::DLMatrix() : scaleValid_(true), angleValid_(true), angle_(0.0), scale_(1.0) {
  std::copy(kIdentity, kIdentity + 9, m_);
  std::copy(kIdentity, kIdentity + 9, inverse_);
}

DLMatrix::DLMatrix(const DLMatrix& other)
    : scaleValid_(false), angleValid_(false), angle_(0.0), scale_(1.0) {
  std::copy(other.m_, other.m_ + 9, m_);
  // The source's inverse is not taken over; the copy holds the identity there until ComputeInverse
  // runs.
  std::copy(kIdentity, kIdentity + 9, inverse_);
}

DLMatrix& DLMatrix::operator=(const DLMatrix& other) {
  std::copy(other.m_, other.m_ + 9, m_);
  MarkCachesStale();
  return *this;
}

void DLMatrix::Set(int row, int column, double value) {
  m_[row * 3 + column] = value;
  MarkCachesStale();
}

void DLMatrix::SetAffine(double a00, double a01, double a10, double a11, double a20, double a21) {
  const double affine[9] = {a00, a01, 0.0, a10, a11, 0.0, a20, a21, 1.0};
  std::copy(affine, affine + 9, m_);
  MarkCachesStale();
}

void DLMatrix::Multiply(DLMatrix& out, const DLMatrix& a, const DLMatrix& b) {
  out.MarkCachesStale();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      double sum = 0.0;
      // Entries of out are stored while a and b are still being read, so an out that was also an
      // input would feed finished results back into later sums.
      for (int k = 0; k < 3; ++k) sum += a.m_[row * 3 + k] * b.m_[k * 3 + column];
      out.m_[row * 3 + column] = sum;
    }
  }
}

void DLMatrix::BuildTransform(DLMatrix& out, double sx, double sy, double angle, double tx, double ty) {
  DLMatrix scale;
  scale.SetAffine(sx, 0.0, 0.0, sy, 0.0, 0.0);
  DLMatrix rotation;
  rotation.SetAffine(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0.0, 0.0);
  DLMatrix translation;
  translation.SetAffine(1.0, 0.0, 0.0, 1.0, tx, ty);
  DLMatrix scaledAndTurned;
  // With sx = 2, a quarter turn and tx = 5, ty = 0, the point (1,0) goes to (2,0), then (0,2),
  // then (5,2).
  Multiply(scaledAndTurned, scale, rotation);
  Multiply(out, scaledAndTurned, translation);
}

bool DLMatrix::ComputeInverse() {
  MarkCachesStale();
  // This is the determinant of the linear part, equal to that of the whole matrix when the last
  // column is 0, 0, 1; the divisions below rely on that.
  const double d = m00() * m11() - m01() * m10();
  // The negated comparison also turns away a determinant that is no number.
  if (!(std::fabs(d) > 0.0)) return false;
  inverse_[0] = (m11() * m22() - m12() * m21()) / d;
  inverse_[1] = -(m01() * m22() - m02() * m21()) / d;
  inverse_[2] = (m01() * m12() - m02() * m11()) / d;
  inverse_[3] = -(m10() * m22() - m12() * m20()) / d;
  inverse_[4] = (m00() * m22() - m02() * m20()) / d;
  inverse_[5] = -(m00() * m12() - m02() * m10()) / d;
  inverse_[6] = (m10() * m21() - m11() * m20()) / d;
  inverse_[7] = -(m00() * m21() - m01() * m20()) / d;
  inverse_[8] = d / d;
  return true;
}

bool DLMatrix::Invert() {
  if (!ComputeInverse()) return false;
  // The caches were already marked stale by ComputeInverse. Afterwards inverse_ equals the new
  // coefficients, so Inverse does not lead back to the old matrix until it is recomputed.
  std::copy(inverse_, inverse_ + 9, m_);
  return true;
}

DLPoint DLMatrix::TransformPoint(const DLPoint& p) const {
  const double x = p.x;
  const double y = p.y;
  return DLPoint(static_cast<float>(x * m00() + y * m10() + m20()),
                 static_cast<float>(x * m01() + y * m11() + m21()));
}

DLVector DLMatrix::TransformVector(const DLVector& v) const {
  const double x = v.x;
  const double y = v.y;
  // The translation is left out because a vector is a difference of positions, in which it
  // cancels.
  return DLVector(static_cast<float>(x * m00() + y * m10()), static_cast<float>(x * m01() + y * m11()));
}

float DLMatrix::TransformLength(float length) const {
  if (NearlyZero(length)) return 0.0f;
  if (!scaleValid_) {
    // Sends a diagonal vector of length 1000 through the linear part and measures what comes out.
    // Scales 3 and 4 give sqrt((9 + 16) / 2), about 3.54; under a uniform scale with rotation the
    // factor is that scale.
    const float k = 1000.0f / std::sqrt(2.0f);
    const float vx = static_cast<float>(k * m00() + k * m10());
    const float vy = static_cast<float>(k * m01() + k * m11());
    scale_ = std::sqrt(vx * vx + vy * vy) / 1000.0f;
    scaleValid_ = true;
  }
  return static_cast<float>(length * scale_);
}

float DLMatrix::GetRotationAngle(float base, bool flip) const {
  if (!angleValid_) {
    // The axis is measured over a long stretch and through float, as the drawing code sees it.
    const float dx = (static_cast<float>(1000.0 * m00() + m20()) - static_cast<float>(m20())) / 1000.0f;
    float dy = (static_cast<float>(1000.0 * m01() + m21()) - static_cast<float>(m21())) / 1000.0f;
    if (flip) dy = -dy;
    // Axis directions get their exact angles here, so a tiny leftover in the other component
    // cannot tilt them.
    if (NearlyZero(dx)) {
      angle_ = dy > 0.0f ? kPi / 2.0 : 3.0 * kPi / 2.0;
    } else if (NearlyZero(dy)) {
      angle_ = dx > 0.0f ? 0.0 : kPi;
    } else {
      const float h = std::hypot(std::fabs(dx), std::fabs(dy));
      double angle = std::atan2(dy / h, dx / h);
      // atan2 answers in -pi..pi; adding a full turn brings -pi/4 to 7pi/4.
      if (angle < 0.0) angle += kTwoPi;
      angle_ = angle;
    }
    angleValid_ = true;
  }
  return static_cast<float>(base + angle_);
}

bool DLMatrix::IsRightAngled() const {
  const float x = static_cast<float>(1000.0 * m00());
  const float y = static_cast<float>(1000.0 * m01());
  // Only the x axis is examined, so a sheared matrix whose x axis is level passes. A zero axis
  // passes too, since atan2(0, 0) is 0.
  const double angle = std::atan2(y, x);
  for (double quarter : {0.0, kPi / 2.0, kPi, kTwoPi, -kPi / 2.0, -kPi}) {
    if (NearlyEqual(angle, quarter)) return true;
  }
  return false;
}

void DLMatrix::SnapScaleToPixels(double width, double height) {
  // Moves entry `offset` to a whole pixel by the rounding that `scale` picks, and stretches
  // `scale` so that the extent covers whole pixels, `grow` more when the start moved.
  auto snap = [this](int offset, int scale, double extent, double grow) {
    const double start = WithoutPixelNoise(m_[offset]);
    // With a negative scale the area runs backwards from the offset, so rounding up moves the
    // start outwards, as rounding down does for a positive one.
    m_[offset] = RoundByScale(start, m_[scale]);
    const double moved = std::fabs(m_[offset] - start);
    // If noise removal leaves the values alone, offset 10.4 and extent 20.6 give offset 10 and
    // extent 21 + 1 = 22, so 10..32 covers the former 10.4..31.
    m_[scale] = m_[scale] * (std::ceil(WithoutPixelNoise(extent)) + std::ceil(moved + grow)) / extent;
    MarkCachesStale();
  };
  constexpr int k00 = 0, k01 = 1, k10 = 3, k11 = 4, k20 = 6, k21 = 7;
  if (m00() != 0.0 && NearlyZero(m01())) {
    const double ex = std::fabs(m00() * width);
    const double ey = std::fabs(m11() * height);
    // Both axes are snapped or neither. The limit also keeps the division by the extent away from
    // zero.
    if (ex > 10.0 && ey > 10.0) {
      snap(k21, k11, ey, 0.0);
      snap(k20, k00, ex, 0.0);
    }
  } else if (NearlyZero(m00()) && m01() != 0.0) {
    // After a quarter turn device x comes from source y, so m10 pairs with the height and the x
    // offset.
    const double ex = std::fabs(m10() * height);
    const double ey = std::fabs(m01() * width);
    if (ex > 10.0 && ey > 10.0) {
      // The added 0.5 makes the extent grow by at least one pixel even when the start did not
      // move, and by two once it moved more than half a pixel.
      snap(k20, k10, ex, 0.5);
      snap(k21, k01, ey, 0.5);
    }
  }
}

}  // namespace OXU
