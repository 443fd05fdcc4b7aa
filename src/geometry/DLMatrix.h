// A 3x3 transform in the row-vector convention: (x, y, 1) times the matrix, so that
// x' = x*m00 + y*m10 + m20 and y' = x*m01 + y*m11 + m21; A x B applies A first, then B.
#pragma once

#include "geometry/DLPoint.h"
#include "geometry/DLVector.h"

namespace OXU {

// The length factor and the rotation angle are cached beside the coefficients. The
// coefficients change only through the setters, each of which marks both caches stale.
class DLMatrix {
 public:
  // The identity, with its caches valid (angle 0, scale 1).
  DLMatrix();
  // Copies take the nine coefficients only; their caches start stale.
  DLMatrix(const DLMatrix& other);
  DLMatrix& operator=(const DLMatrix& other);

  double m00() const { return m_[0]; }
  double m01() const { return m_[1]; }
  double m02() const { return m_[2]; }
  double m10() const { return m_[3]; }
  double m11() const { return m_[4]; }
  double m12() const { return m_[5]; }
  double m20() const { return m_[6]; }
  double m21() const { return m_[7]; }
  double m22() const { return m_[8]; }
  double At(int row, int column) const { return m_[row * 3 + column]; }

  void Set(int row, int column, double value);
  // An affine transform: m02 = m12 = 0, m22 = 1.
  void SetAffine(double m00, double m01, double m10, double m11, double m20, double m21);

  // out = a x b; out must be neither a nor b.
  static void Multiply(DLMatrix& out, const DLMatrix& a, const DLMatrix& b);
  // out = Scale(sx, sy) x Rotate(angle) x Translate(tx, ty).
  static void BuildTransform(DLMatrix& out, double sx, double sy, double angle, double tx, double ty);

  // Fills the inverse (read with Inverse()); false for a singular linear part, which leaves
  // the inverse as it was.
  bool ComputeInverse();
  // The inverse as last computed by ComputeInverse.
  double Inverse(int row, int column) const { return inverse_[row * 3 + column]; }
  // Replaces the coefficients by the inverse; false, coefficients unchanged, when singular.
  bool Invert();

  // The point through the matrix, computed in double and stored as float.
  DLPoint TransformPoint(const DLPoint& p) const;
  // The vector through the linear part, computed in double and stored as float.
  DLVector TransformVector(const DLVector& v) const;

  // The length scaled by the stretch of the matrix along the diagonal direction.
  float TransformLength(float length) const;
  // base + the direction of the matrix's x axis in [0, 2pi); flip mirrors the y axis.
  float GetRotationAngle(float base, bool flip) const;
  // True when the x axis turns by a multiple of a quarter turn.
  bool IsRightAngled() const;

  // Adjusts an axis-aligned device matrix so that a width x height source area starts on a
  // whole pixel and covers whole pixels.
  void SnapScaleToPixels(double width, double height);

 private:
  void MarkCachesStale() const { scaleValid_ = angleValid_ = false; }

  double m_[9];
  double inverse_[9];
  mutable bool scaleValid_;
  mutable bool angleValid_;
  mutable double angle_;
  mutable double scale_;
};

}  // namespace OXU
