// The grid shadings: the function-based shading (type 1), drawn as a grid of small
// quadrilaterals each in the function's colour at its centre, and the lattice-form triangle mesh
// (type 5), whose vertices come in rows of "VerticesPerRow" and make two triangles a cell.
#pragma once

#include "pdfengine/shade/mesh.h"

namespace pdfengine {

// The most cells along each side of a function-based grid, whatever the matrix.
constexpr int kMaxGridSteps = 1024;

class Functional : public Shader {
  GCO_CLASS(Functional)

 public:
  void Shade(const double* r) override;  // 5

 private:
  double fMatrix[6] = {1, 0, 0, 1, 0, 0};
};

class Lattice : public TriMesh {
  GCO_CLASS(Lattice)

 public:
  // Class operation 6: the mesh, then room for two rows. "VerticesPerRow" below 2 raises
  // SyntaxError (ShaderError); rows longer than the data make no room and no triangles.
  void Construct(ShaderSpec* spec);
  ~Lattice() override;
  // The cell at column c between the older row O and the newer N makes (O[c], N[c], O[c+1]) and
  // (O[c+1], N[c+1], N[c]).
  int Next() override;

 private:
  bool ReadRow();
  const double* Vertex(const double* row, int column) const { return row + column * (2 + fValues); }
  void SetCorner(int k, const double* vertex);

  int32_t fVerticesPerRow = 0;
  double* fRows = nullptr;  // owned: two rows
  double* fOlder = nullptr;
  double* fNewer = nullptr;
  int32_t fTriangleOfCell = 0;
  int32_t fColumn = 0;
  bool fStarted = false;
};

}  // namespace pdfengine
