/*
 * Keeps a shading's clip rectangle, supplies default dictionary arrays and converts colours and
 * points for the rasterisers. The clip lives in shading space, so device rectangles pass through
 * the inverse matrix on the way in and the forward matrix on the way out. The clip array also
 * carries its own state: all zeros means not set and all -1 means empty, and both setters and
 * getters test for these patterns. Subclasses supply the matrix and the dictionary entries that
 * these methods build on.
 */
#include "pdfengine/shade/shaderspec.h"

#include <algorithm>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ShaderSpec, Generic);

namespace {

bool AllEqual(const double r[4], double value) {
  return r[0] == value && r[1] == value && r[2] == value && r[3] == value;
}

MatrixRecord Record(const double m[6]) { return MatrixRecord{m[0], m[1], m[2], m[3], m[4], m[5]}; }

struct ArrayDefault {
  int type;  // 0: types 2 and 3
  const char* name;
  int count;
  double values[6];
};

// A row applies only when type, name and count all match, since Domain has four numbers for type 1
// but two for types 2 and 3.
constexpr ArrayDefault kDefaults[] = {
    {1, "Domain", 4, {0, 1, 0, 1}},
    {1, "Matrix", 6, {1, 0, 0, 1, 0, 0}},
    {0, "Domain", 2, {0, 1}},
    {0, "Extend", 2, {0, 0}},
};

}  // namespace

ShaderSpec::~ShaderSpec() { gco_Release(fColorSpace); }

const double* ShaderSpec::GetBBox() const { return AllEqual(fBBox, 0) ? nullptr : fBBox; }

int ShaderSpec::SetClip(const double* r) {
  if (!r) {
    // Reorders the bounding box itself, so GetBBox also answers minimum before maximum from here
    // on. The intersection below relies on that order.
    if (fBBox[0] > fBBox[2]) std::swap(fBBox[0], fBBox[2]);
    if (fBBox[1] > fBBox[3]) std::swap(fBBox[1], fBBox[3]);
    std::memcpy(fClip, fBBox, sizeof fClip);
    return 1;
  }
  // With no clip yet there is nothing to intersect, so the first rectangle is taken as it stands.
  if (AllEqual(fClip, 0)) {
    std::memcpy(fClip, r, sizeof fClip);
    return 1;
  }
  // An empty clip stays empty whatever is added; only a null argument starts over from the
  // bounding box.
  if (AllEqual(fClip, -1)) return 0;
  fClip[0] = std::max(fClip[0], r[0]);
  fClip[1] = std::max(fClip[1], r[1]);
  fClip[2] = std::min(fClip[2], r[2]);
  fClip[3] = std::min(fClip[3], r[3]);
  // Rectangles that merely touch count as empty: [0 0 10 10] with [10 0 20 10] leaves x from 10 to
  // 10, so the -1 marker is stored.
  if (fClip[0] < fClip[2] && fClip[1] < fClip[3]) return 1;
  std::fill(fClip, fClip + 4, -1.0);
  return 0;
}

// Under rotation or skew the rectangle becomes a tilted quad in shading space, and its bounds
// cover more than the quad, so the clip may be larger than asked but not smaller.
int ShaderSpec::SetDeviceClip(const double r[4]) {
  double inverse[6], quad[8], box[4];
  GetInverseMatrix(inverse);
  Shade_RectQuad(inverse, r, quad);
  Shade_Bounds(quad, 4, box);
  return SetClip(box);
}

int ShaderSpec::GetClip(double out[4]) const {
  std::memcpy(out, fClip, sizeof fClip);
  if (AllEqual(fClip, 0)) return kClipNotSet;
  if (AllEqual(fClip, -1)) return kClipEmpty;
  return kClipSet;
}

int ShaderSpec::GetDeviceClipBox(double out[4]) {
  int status = GetClip(out);
  // The markers are not rectangles and must not go through the matrix; out then holds the marker
  // itself.
  if (status != kClipSet) return status;
  double m[6], quad[8];
  GetMatrix(m);
  Shade_RectQuad(m, fClip, quad);
  Shade_Bounds(quad, 4, out);
  return status;
}

int ShaderSpec::GetDeviceClipQuad(double out[8]) {
  double clip[4];
  int status = GetClip(clip);
  double m[6];
  GetMatrix(m);
  Shade_RectQuad(m, clip, out);
  return status;
}

void ShaderSpec::GetArray(const char* name, double* out, int count) {
  if (GetNumbers(name, out, count)) return;
  for (const ArrayDefault& d : kDefaults) {
    const bool typeMatches = d.type ? d.type == fType : (fType == 2 || fType == 3);
    if (typeMatches && std::strcmp(d.name, name) == 0 && d.count == count) {
      std::copy(d.values, d.values + count, out);
      return;
    }
  }
  RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, name);
}

void ShaderSpec::GetInverseMatrix(double out[6]) {
  double m[6];
  GetMatrix(m);
  MatrixRecord record = Record(m), inverse;
  Matrix_Invert(&record, &inverse);
  const double values[6] = {inverse.a, inverse.b, inverse.c, inverse.d, inverse.e, inverse.f};
  std::copy(values, values + 6, out);
}

void ShaderSpec::TransformPoints(double* points, int count) {
  double m[6];
  GetMatrix(m);
  const MatrixRecord record = Record(m);
  for (int i = 0; i < count; ++i) {
    PointRecord p = Matrix_TransformPoint(record, PointRecord{points[2 * i], points[2 * i + 1]});
    points[2 * i] = p.x;
    points[2 * i + 1] = p.y;
  }
}

int ShaderSpec::GetColor(double* values, int family) {
  // The inputs go to the colour space before the getters overwrite the same buffer. The caller's
  // array must have room for the larger of input and output, plus one when alpha is on.
  fColorSpace->SetValues(fNComponents, values);
  int count = 0;
  switch (family) {
    case kClrGray: fColorSpace->GetGray(values), count = 1; break;
    case kClrRgb: fColorSpace->GetRgb(values), count = 3; break;
    case kClrCmyk: fColorSpace->GetCmyk(values), count = 4; break;
    default: count = fColorSpace->GetBaseValues(values); break;
  }
  if (fHasAlpha) values[count++] = 1.0;
  return count;
}

void Shade_RectQuad(const double m[6], const double r[4], double quad[8]) {
  const double corners[8] = {r[0], r[1], r[2], r[1], r[2], r[3], r[0], r[3]};
  const MatrixRecord record = Record(m);
  for (int i = 0; i < 4; ++i) {
    PointRecord p = Matrix_TransformPoint(record, PointRecord{corners[2 * i], corners[2 * i + 1]});
    quad[2 * i] = p.x;
    quad[2 * i + 1] = p.y;
  }
}

// Needs at least one point, because the first one seeds both corners of the box.
void Shade_Bounds(const double* points, int count, double box[4]) {
  box[0] = box[2] = points[0];
  box[1] = box[3] = points[1];
  for (int i = 1; i < count; ++i) {
    box[0] = std::min(box[0], points[2 * i]);
    box[2] = std::max(box[2], points[2 * i]);
    box[1] = std::min(box[1], points[2 * i + 1]);
    box[3] = std::max(box[3], points[2 * i + 1]);
  }
}

}  // namespace pdfengine
