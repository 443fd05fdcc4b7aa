/*
 * Reads triangles and patches one at a time from decoded vertex data and paints each as flat
 * pieces. Shade sets the tolerance and the size threshold, then alternates Next, which fills the
 * current primitive, with Draw, which splits it until a piece is small, its colours agree or a
 * bound is reached. The current primitive outlives its drawing, because a later record may
 * continue from one of its edges. Drawing therefore works on copies and leaves the stored
 * primitive alone.
 */
#include "pdfengine/shade/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdfengine/shade/shadeclip.h"
#include "pdfengine/shade/shaderdata.h"
#include "pdfengine/shade/shaderex.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Mesh, Shader);
GCO_DEFINE_CLASS(TriMesh, Mesh);
GCO_DEFINE_CLASS(FreeForm, TriMesh);
GCO_DEFINE_CLASS(TensorMesh, Mesh);
GCO_DEFINE_CLASS(Coons, TensorMesh);
GCO_DEFINE_CLASS(Tensor, TensorMesh);

namespace {

// Subdivision bounds: pending triangles, and patch levels (so at most 8192 pieces a patch).
constexpr int kMaxPendingTriangles = 13;
constexpr int kMaxPatchDepth = 13;

double L1(const double* a, const double* b) { return std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]); }

}  // namespace

void Mesh::Construct(ShaderSpec* spec) {
  Init(spec);
  fType = spec->Type();
  fData = spec->GetData();
  fCount = fData ? fData->Count() : 0;
  fFunctions = spec->FunctionCount();
  // With functions a vertex carries one parameter instead of colour components, and the functions
  // turn it into a colour when a piece is painted.
  fValues = fFunctions ? 1 : spec->NComponents();
  Shade_CheckLimit(fValues <= MAX_COLOR_COMPONENTS, "colour values a vertex");
  fPosition = 0;
}

void Mesh::Take(double* out, int32_t count) {
  fData->GetValues(fPosition, count, out);
  fPosition += count;
}

void Mesh::Shade(const double* r) {
  fOutput->Begin(r);
  fTolerance = fOutput->GetConvergence(fType);
  // The L1 length of the probe diagonal, 10000 + 10000, divided by its steps gives the L1 length
  // of one step: 100 steps make a threshold of 200 units.
  fThreshold = 20000.0 / fOutput->StepCount(fType, 0, 0, 10000, 10000);
  fPosition = 0;
  while (Next()) Draw(fOutput);
  fOutput->End();
}

// Each colour is compared with the first alone, so two others may differ by up to twice the
// tolerance: with 0.02, the values 0.500, 0.515 and 0.485 agree.
bool Mesh::Agree(const double* const* colours, int count) {
  for (int i = 1; i < count; ++i) {
    for (int k = 0; k < fValues; ++k) {
      if (std::fabs(colours[i][k] - colours[0][k]) > fTolerance) return false;
    }
  }
  // Close parameters can still lie on either side of a steep part of the function, so the
  // resulting colours are compared too.
  if (!fFunctions) return true;
  const int n = fSpec->NComponents();
  double first[kShadeColourValues] = {}, other[kShadeColourValues] = {};
  double t = colours[0][0];
  fSpec->EvalFunctions(&t, first);
  for (int i = 1; i < count; ++i) {
    t = colours[i][0];
    fSpec->EvalFunctions(&t, other);
    for (int k = 0; k < n && k < kShadeColourValues; ++k) {
      if (std::fabs(other[k] - first[k]) > fTolerance) return false;
    }
  }
  return true;
}

void Mesh::MeanColour(const double* const* colours, int count, double* out) {
  double mean[MAX_COLOR_COMPONENTS] = {};
  for (int k = 0; k < fValues; ++k) {
    for (int i = 0; i < count; ++i) mean[k] += colours[i][k];
    mean[k] /= count;
  }
  // The function is applied to the mean parameter, not averaged over the corners, so the fill is a
  // colour the function really yields.
  if (fFunctions) fSpec->EvalFunctions(mean, out);
  else std::copy(mean, mean + fValues, out);
}

// Triangles.

void TriMesh::TakeVertex(int k) {
  Take(fTriangle.points + 2 * k, 2);
  Take(fTriangle.colours[k], fValues);
}

// Splits depth first on a fixed stack instead of recursing. A popped triangle is replaced by two
// halves, so each split adds one entry; when the stack is nearly full the triangle is painted
// whole.
void TriMesh::Draw(ShaderEx* output) {
  MeshTriangle pending[kMaxPendingTriangles + 1];
  int count = 0;
  pending[count++] = fTriangle;
  const size_t colourBytes = sizeof(double) * fValues;
  while (count > 0) {
    const MeshTriangle t = pending[--count];
    const double* A = t.points;
    const double* B = t.points + 2;
    const double* C = t.points + 4;
    const double* colours[3] = {t.colours[0], t.colours[1], t.colours[2]};
    // B to C needs no test: by the triangle inequality it is at most twice the threshold when the
    // other two edges are within it.
    const bool large = L1(A, B) > fThreshold || L1(A, C) > fThreshold;
    if (count + 1 < kMaxPendingTriangles && large && !Agree(colours, 3)) {
      auto difference = [&](int i, int j) {
        double sum = 0;
        for (int k = 0; k < fValues; ++k) sum += std::fabs(t.colours[i][k] - t.colours[j][k]);
        return sum;
      };
      const double ab = difference(0, 1), bc = difference(1, 2), ac = difference(0, 2);
      // The edge to halve, as (from, to, other) corners; the halves keep the corner order.
      int from = 0, to = 2;
      // The edge with the greatest colour difference is halved, not the longest one. Differences
      // of 0.2 for AB, 0.5 for BC and 0.3 for AC split BC into (A, B, M) and (A, M, C); when all
      // three are equal AC is taken.
      if (bc >= ab && bc > ac) from = 1, to = 2;
      else if (ab > bc && ab > ac) from = 0, to = 1;
      MeshTriangle first = t, second = t;
      double middle[2] = {(t.points[2 * from] + t.points[2 * to]) / 2, (t.points[2 * from + 1] + t.points[2 * to + 1]) / 2};
      double colour[MAX_COLOR_COMPONENTS];
      for (int k = 0; k < fValues; ++k) colour[k] = (t.colours[from][k] + t.colours[to][k]) / 2;
      // The first half replaces the edge's end, the second its start, by the midpoint.
      first.points[2 * to] = middle[0], first.points[2 * to + 1] = middle[1];
      std::memcpy(first.colours[to], colour, colourBytes);
      second.points[2 * from] = middle[0], second.points[2 * from + 1] = middle[1];
      std::memcpy(second.colours[from], colour, colourBytes);
      pending[count++] = second;
      pending[count++] = first;
      continue;
    }
    double fill[kShadeColourValues] = {};
    MeanColour(colours, 3, fill);
    output->FillPolygon(t.points, 3, fill, 0);
  }
}

// Works on a copy, since the stored triangle must keep its own coordinates and raw values for the
// next record that continues from it.
void TriMesh::DeviceTriangle(MeshTriangle* out, int family) {
  *out = fTriangle;
  fSpec->TransformPoints(out->points, 3);
  for (auto& colour : out->colours) {
    double values[kShadeColourValues] = {};
    if (fFunctions) fSpec->EvalFunctions(colour, values);
    else std::copy(colour, colour + fValues, values);
    const int n = fSpec->GetColor(values, family);
    std::copy(values, values + std::min(n, MAX_COLOR_COMPONENTS), colour);
  }
}

int FreeForm::Next() {
  if (fPosition >= fCount) return 0;
  const double flag = fData->GetValue(fPosition);
  // A vertex record is a flag, x, y and the colour values. The flag is only peeked at above, so a
  // record that does not fit leaves the position unchanged.
  const int32_t vertex = 3 + fValues;
  if (flag == 0) {
    if (!Fits(3 * vertex)) return 0;
    for (int k = 0; k < 3; ++k) {
      ++fPosition;  // each vertex's own flag
      TakeVertex(k);
    }
    return 1;
  }
  if ((flag != 1 && flag != 2) || !Fits(vertex)) return 0;
  // 1: (B, C, new); 2: (A, C, new).
  if (flag == 1) {
    // B has to move to A before C moves to B below, or the old B would be lost. Flag 2 skips this
    // step and keeps A.
    std::memcpy(fTriangle.points, fTriangle.points + 2, 2 * sizeof(double));
    std::memcpy(fTriangle.colours[0], fTriangle.colours[1], sizeof fTriangle.colours[0]);
  }
  std::memcpy(fTriangle.points + 2, fTriangle.points + 4, 2 * sizeof(double));
  std::memcpy(fTriangle.colours[1], fTriangle.colours[2], sizeof fTriangle.colours[0]);
  ++fPosition;
  TakeVertex(2);
  return 1;
}

// Patches.

namespace {

// Slot of control point (i, j) of the 4 × 4 net in the boundary-first order.
constexpr int kSlot[4][4] = {{0, 1, 2, 3}, {11, 12, 13, 4}, {10, 15, 14, 5}, {9, 8, 7, 6}};

// Halves a cubic Bézier of four points at one half (de Casteljau).
void Halve(const double* const in[4], double* const left[4], double* const right[4]) {
  // Control values 0, 3, 3, 0 give 0, 1.5, 2.25, 2.25 on the left and 2.25, 2.25, 1.5, 0 on the
  // right; both halves share the midpoint, so neighbouring pieces meet without a gap.
  for (int c = 0; c < 2; ++c) {
    const double p01 = (in[0][c] + in[1][c]) / 2, p12 = (in[1][c] + in[2][c]) / 2, p23 = (in[2][c] + in[3][c]) / 2;
    const double p012 = (p01 + p12) / 2, p123 = (p12 + p23) / 2, mid = (p012 + p123) / 2;
    const double l[4] = {in[0][c], p01, p012, mid}, r[4] = {mid, p123, p23, in[3][c]};
    for (int k = 0; k < 4; ++k) left[k][c] = l[k], right[k][c] = r[k];
  }
}

}  // namespace

// One piece of a patch in grid order, which lets Subdivide halve rows and columns alike; the
// stored patch uses boundary order and kSlot maps between the two.
struct PatchNet {
  double p[4][4][2];
  double colours[4][MAX_COLOR_COMPONENTS];  // corners (0,0), (0,3), (3,3), (3,0)
};

// Paints the piece or halves it and recurses. The depth serves both as the bound on recursion and
// as the choice of direction, so halving alternates between u and v.
void TensorMesh::Subdivide(const PatchNet& net, int depth) {
  const double* colours[4] = {net.colours[0], net.colours[1], net.colours[2], net.colours[3]};
  const double* p00 = net.p[0][0];
  // Size is judged by the distances from p00 to the other three corners; a bulge of the edges
  // between them is not measured.
  const bool small = L1(p00, net.p[0][3]) <= fThreshold && L1(p00, net.p[3][3]) <= fThreshold &&
                     L1(p00, net.p[3][0]) <= fThreshold;
  if (depth >= kMaxPatchDepth || small || Agree(colours, 4)) {
    double colour[kShadeColourValues] = {};
    MeanColour(colours, 4, colour);
    // The boundary as four cubic edges, back to p00.
    double outline[26];
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        const int s = kSlot[i][j];
        // Slots 0 to 11 run round the boundary and 12 to 15 are interior, which an outline has no
        // use for. Twelve points and the repeated first one make the 13 that are filled as curves.
        if (s < 12) outline[2 * s] = net.p[i][j][0], outline[2 * s + 1] = net.p[i][j][1];
      }
    }
    outline[24] = outline[0];
    outline[25] = outline[1];
    fOutput->FillPolygon(outline, 13, colour, 1);
    return;
  }
  // u (the first index) at even depths, v at odd ones.
  PatchNet a = net, b = net;
  // A split along u varies the first index and keeps the second fixed, so the four lines are the
  // columns of the net; along v they are its rows.
  const bool alongU = depth % 2 == 0;
  for (int line = 0; line < 4; ++line) {
    const double* in[4];
    double* left[4];
    double* right[4];
    for (int k = 0; k < 4; ++k) {
      const int i = alongU ? k : line, j = alongU ? line : k;
      in[k] = net.p[i][j];
      left[k] = a.p[i][j];
      right[k] = b.p[i][j];
    }
    Halve(in, left, right);
  }
  // The new corners take the mean colour of the split edge's ends.
  for (int k = 0; k < fValues; ++k) {
    const double* c[4] = {net.colours[0], net.colours[1], net.colours[2], net.colours[3]};
    if (alongU) {
      // Along u the split edges join corners 0 and 3, and corners 1 and 2. The means become the
      // high-u corners of a and the low-u corners of b.
      const double at0 = (c[0][k] + c[3][k]) / 2, at3 = (c[1][k] + c[2][k]) / 2;
      a.colours[3][k] = at0, a.colours[2][k] = at3;
      b.colours[0][k] = at0, b.colours[1][k] = at3;
    } else {
      const double at0 = (c[0][k] + c[1][k]) / 2, at3 = (c[3][k] + c[2][k]) / 2;
      a.colours[1][k] = at0, a.colours[2][k] = at3;
      b.colours[0][k] = at0, b.colours[3][k] = at3;
    }
  }
  // All of a is painted before b, so where a folded patch overlaps itself the half with the higher
  // index is filled later.
  Subdivide(a, depth + 1);
  Subdivide(b, depth + 1);
}

// Converts boundary order to the net and starts at depth 0. The pieces go to fOutput, the same
// object that Shade passes in.
void TensorMesh::Draw(ShaderEx* /*output*/) {
  PatchNet net;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      net.p[i][j][0] = fPatch.points[2 * kSlot[i][j]];
      net.p[i][j][1] = fPatch.points[2 * kSlot[i][j] + 1];
    }
  }
  std::memcpy(net.colours, fPatch.colours, sizeof net.colours);
  Subdivide(net, 0);
}

// Needs all twelve boundary points in place and overwrites slots 12 to 15.
void TensorMesh::CoonsInterior() {
  auto P = [&](int slot, int c) { return fPatch.points[2 * slot + c]; };
  // Boundary slots: p00 0, p01 1, p02 2, p03 3, p13 4, p23 5, p33 6, p32 7, p31 8, p30 9, p20 10, p10 11.
  for (int c = 0; c < 2; ++c) {
    const double p00 = P(0, c), p01 = P(1, c), p02 = P(2, c), p03 = P(3, c), p13 = P(4, c), p23 = P(5, c),
                 p33 = P(6, c), p32 = P(7, c), p31 = P(8, c), p30 = P(9, c), p20 = P(10, c), p10 = P(11, c);
    // The weights add up to 9, so moving the boundary moves the inner points equally. On an even
    // net whose coordinate equals the first index this gives (6 - 6 + 12 - 3) / 9 = 1, the place
    // of p11.
    fPatch.points[2 * 12 + c] = (-4 * p00 + 6 * (p01 + p10) - 2 * (p03 + p30) + 3 * (p31 + p13) - p33) / 9;  // p11
    fPatch.points[2 * 13 + c] = (-4 * p03 + 6 * (p02 + p13) - 2 * (p00 + p33) + 3 * (p32 + p10) - p30) / 9;  // p12
    fPatch.points[2 * 14 + c] = (-4 * p33 + 6 * (p32 + p23) - 2 * (p30 + p03) + 3 * (p02 + p20) - p00) / 9;  // p22
    fPatch.points[2 * 15 + c] = (-4 * p30 + 6 * (p31 + p20) - 2 * (p33 + p00) + 3 * (p01 + p23) - p03) / 9;  // p21
  }
}

int TensorMesh::NextPatch(int points) {
  if (fPosition >= fCount) return 0;
  const double flag = fData->GetValue(fPosition);
  // A continued patch omits the four points and two colours it inherits. With 3 colour values a
  // Coons record has 1 + 24 + 12 = 37 numbers when it starts afresh and 1 + 16 + 6 = 23 when it
  // continues.
  const int32_t record = flag == 0 ? 1 + 2 * points + 4 * fValues : 1 + 2 * (points - 4) + 2 * fValues;
  if (!Fits(record)) return 0;
  ++fPosition;
  if (flag == 0) {
    Take(fPatch.points, 2 * points);
    for (int k = 0; k < 4; ++k) Take(fPatch.colours[k], fValues);
  } else {
    // The previous patch's edge D2, D3 or D4 (and its two corner colours) starts the new one.
    static constexpr int kEdge[3][6] = {{3, 4, 5, 6, 1, 2}, {6, 7, 8, 9, 2, 3}, {9, 10, 11, 0, 3, 0}};
    if (flag == 1 || flag == 2 || flag == 3) {
      // The copy is needed because source and target slots overlap: flag 3 writes slot 0 first and
      // reads the old slot 0 last.
      const MeshPatch previous = fPatch;
      const int* edge = kEdge[static_cast<int>(flag) - 1];
      for (int k = 0; k < 4; ++k) {
        fPatch.points[2 * k] = previous.points[2 * edge[k]];
        fPatch.points[2 * k + 1] = previous.points[2 * edge[k] + 1];
      }
      std::memcpy(fPatch.colours[0], previous.colours[edge[4]], sizeof fPatch.colours[0]);
      std::memcpy(fPatch.colours[1], previous.colours[edge[5]], sizeof fPatch.colours[0]);
    }
    // Slots 0 to 3 hold the shared edge, so reading resumes at slot 4, which is index 8 in the
    // coordinate array.
    Take(fPatch.points + 8, 2 * (points - 4));
    Take(fPatch.colours[2], fValues);
    Take(fPatch.colours[3], fValues);
  }
  // This applies to continued patches too: their boundary has changed, and the old inner points
  // belong to the previous patch.
  if (points == 12) CoonsInterior();
  return 1;
}

int Coons::Next() { return NextPatch(12); }
int Tensor::Next() { return NextPatch(16); }

}  // namespace pdfengine
