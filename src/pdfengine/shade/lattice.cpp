/*
 * Draws a function over its domain as a grid of flat cells, and turns rows of mesh vertices into
 * triangles that the base class subdivides and paints. The triangle reader holds two rows in one
 * allocation and swaps the pointers to them instead of copying. Construct has to run before Next,
 * which returns 0 while there is no row buffer.
 */
#include "pdfengine/shade/lattice.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/shade/shaderex.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Functional, Shader);
GCO_DEFINE_CLASS(Lattice, TriMesh);

void Functional::Shade(const double* r) {
  fOutput->Begin(r);
  double domain[4];
  fSpec->GetArray("Domain", domain, 4);
  fSpec->GetArray("Matrix", fMatrix, 6);
  const MatrixRecord m{fMatrix[0], fMatrix[1], fMatrix[2], fMatrix[3], fMatrix[4], fMatrix[5]};
  const double xmin = domain[0], xmax = domain[1], ymin = domain[2], ymax = domain[3];
  const PointRecord P = Matrix_TransformPoint(m, {xmin, ymin}), Q = Matrix_TransformPoint(m, {xmax, ymax});
  // The steps are counted between the mapped corners, and the lower bound of 1 keeps the divisions
  // below from dividing by zero.
  const int nx = std::clamp(fOutput->StepCount(1, P.x, P.y, Q.x, P.y), 1, kMaxGridSteps);
  const int ny = std::clamp(fOutput->StepCount(1, P.x, P.y, P.x, Q.y), 1, kMaxGridSteps);
  const double dx = (xmax - xmin) / nx, dy = (ymax - ymin) / ny;
  double colour[kShadeColourValues] = {};
  for (int row = 0; row < ny; ++row) {
    const double y = ymin + row * dy;
    for (int column = 0; column < nx; ++column) {
      const double x = xmin + column * dx;
      const PointRecord corners[4] = {Matrix_TransformPoint(m, {x, y}), Matrix_TransformPoint(m, {x + dx, y}),
                                      Matrix_TransformPoint(m, {x + dx, y + dy}), Matrix_TransformPoint(m, {x, y + dy})};
      const double points[8] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                                corners[2].x, corners[2].y, corners[3].x, corners[3].y};
      // The function takes domain coordinates, so the centre stays unmapped while the corners go
      // through the matrix.
      const double centre[2] = {x + dx / 2, y + dy / 2};
      fSpec->EvalFunctions(centre, colour);
      fOutput->FillPolygon(points, 4, colour, 0);
    }
  }
  fOutput->End();
}

void Lattice::Construct(ShaderSpec* spec) {
  Mesh::Construct(spec);
  fVerticesPerRow = spec->GetInt("VerticesPerRow");
  if (fVerticesPerRow < 2) RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, "VerticesPerRow");
  const int32_t vertex = 2 + fValues;
  // Dividing the count avoids the overflow that multiplying a huge row length could cause. With 3
  // colour values a vertex takes 5 numbers, so 39 numbers give 39 / 5 / 2 = 3 and rows of 4 are
  // turned away.
  if (fVerticesPerRow > fCount / vertex / 2) return;  // not two rows of data: nothing to draw
  const int32_t row = fVerticesPerRow * vertex;
  fRows = static_cast<double*>(rt_allocX(2 * row, sizeof(double)));
  fOlder = fRows;
  fNewer = fRows + row;
}

Lattice::~Lattice() { rt_free(fRows); }

// Reads over the older row and then swaps, so the new row is fNewer and the former fNewer is
// fOlder. A partial row is not consumed.
bool Lattice::ReadRow() {
  const int32_t row = fVerticesPerRow * (2 + fValues);
  if (!Fits(row)) return false;
  Take(fOlder, row);
  std::swap(fOlder, fNewer);
  return true;
}

void Lattice::SetCorner(int k, const double* vertex) {
  fTriangle.points[2 * k] = vertex[0];
  fTriangle.points[2 * k + 1] = vertex[1];
  std::copy(vertex + 2, vertex + 2 + fValues, fTriangle.colours[k]);
}

int Lattice::Next() {
  if (!fRows) return 0;
  // Mesh::Shade rewinds by setting fPosition to 0; this is where the reader notices and loads two
  // fresh rows.
  if (fPosition == 0) fStarted = false;
  if (!fStarted) {
    if (!ReadRow() || !ReadRow()) return 0;
    fStarted = true;
    fColumn = fTriangleOfCell = 0;
  } else if (fColumn >= fVerticesPerRow - 1) {
    // A row of n vertices has n - 1 cells; past the last one a single new row is enough, since the
    // swap keeps the shared row.
    if (!ReadRow()) return 0;
    fColumn = fTriangleOfCell = 0;
  }
  const int c = fColumn;
  if (fTriangleOfCell == 0) {
    SetCorner(0, Vertex(fOlder, c));
    SetCorner(1, Vertex(fNewer, c));
    SetCorner(2, Vertex(fOlder, c + 1));
    fTriangleOfCell = 1;
  } else {
    SetCorner(0, Vertex(fOlder, c + 1));
    SetCorner(1, Vertex(fNewer, c + 1));
    SetCorner(2, Vertex(fNewer, c));
    fTriangleOfCell = 0;
    ++fColumn;
  }
  return 1;
}

}  // namespace pdfengine
