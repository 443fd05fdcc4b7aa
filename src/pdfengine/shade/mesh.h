// The mesh shadings: free-form (type 4) and lattice-form (type 5, lattice.h) triangle meshes,
// Coons (type 6) and tensor-product (type 7) patch meshes. Each reads its primitives one after
// another from the decoded vertex data and subdivides each until it is small or its corner
// colours agree, then fills every piece with the mean of its corner colours. Data that ends
// inside a primitive ends the mesh.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/clr.h"
#include "pdfengine/shade/shader.h"

namespace pdfengine {

class ShaderData;
struct PatchNet;

class Mesh : public Shader {
  GCO_CLASS(Mesh)

 public:
  // Class operation 6: the spec's type, data and function count; reading starts at 0.
  void Construct(ShaderSpec* spec);
  void Shade(const double* r) override;  // 5
  virtual int Next() = 0;                // 6: reads the next primitive; 0 at the end
  virtual void Draw(ShaderEx* output) = 0;  // 7

 protected:
  bool Fits(int32_t count) const { return fCount - fPosition >= count; }
  // Copies count values at the read position and moves past them; the caller checked Fits.
  void Take(double* out, int32_t count);
  // Whether the colours (values each) agree within the tolerance: every value of the others
  // within it of the first's, and with a function also the colours the function gives them.
  bool Agree(const double* const* colours, int count);
  // The fill colour of a piece: the mean of its corner colours, or with a function its value at
  // the mean parameter.
  void MeanColour(const double* const* colours, int count, double* out);

  int32_t fType = 0;
  ShaderData* fData = nullptr;  // borrowed from the spec
  int32_t fPosition = 0;
  int32_t fCount = 0;
  int32_t fValues = 0;
  int32_t fFunctions = 0;
  double fThreshold = 0;
  double fTolerance = 0;
};

struct MeshTriangle {
  double points[6] = {};
  double colours[3][MAX_COLOR_COMPONENTS] = {};
};

class TriMesh : public Mesh {
  GCO_CLASS(TriMesh)

 public:
  void Draw(ShaderEx* output) override;                    // 7
  const MeshTriangle* Current() const { return &fTriangle; }  // 8
  // 9: the current triangle in device space, its colours converted to the family.
  void DeviceTriangle(MeshTriangle* out, int family);

 protected:
  // The vertex at the read position (x, y, colour values) into corner k; moves past it.
  void TakeVertex(int k);

  MeshTriangle fTriangle;
};

class FreeForm : public TriMesh {
  GCO_CLASS(FreeForm)

 public:
  // Flag 0 starts a triangle of three vertices, 1 continues with (B, C, new), 2 with (A, C, new);
  // any other flag ends the mesh.
  int Next() override;
};

// The 16 control points in boundary order (p00 p01 p02 p03 p13 p23 p33 p32 p31 p30 p20 p10) then
// the inner ones (p11 p12 p22 p21); the corner colours of p00, p03, p33, p30.
struct MeshPatch {
  double points[32] = {};
  double colours[4][MAX_COLOR_COMPONENTS] = {};
};

class TensorMesh : public Mesh {
  GCO_CLASS(TensorMesh)

 public:
  void Draw(ShaderEx* output) override;  // 7
  void CoonsInterior();                  // 8: the inner points of a Coons patch from its boundary

 protected:
  // Reads a patch of the given number of control points (12 or 16).
  int NextPatch(int points);

 private:
  void Subdivide(const PatchNet& net, int depth);

 protected:
  MeshPatch fPatch;
};

class Coons : public TensorMesh {
  GCO_CLASS(Coons)

 public:
  int Next() override;
};

class Tensor : public TensorMesh {
  GCO_CLASS(Tensor)

 public:
  int Next() override;
};

}  // namespace pdfengine
