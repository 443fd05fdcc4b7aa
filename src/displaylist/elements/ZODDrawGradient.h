// A smooth colour gradient drawn as a mesh of triangles whose corners carry their own colours.
// Under redaction every triangle is cut on its own and the colours of the pieces are
// interpolated, so that the gradient outside the areas stays as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/AreaCutting.h"

namespace OXU {

// What a loader inserts: vertices of 12 bytes (x, y, red, green, blue, one unused byte) and
// triangles of three vertex indices.
struct GradientLoaderVertex {
  float x;
  float y;
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t unused;
};
static_assert(sizeof(GradientLoaderVertex) == 12);

struct GradientLoaderRecord {
  const GradientLoaderVertex* vertices;
  int32_t vertexCount;
  const int32_t* triangles;
  int32_t triangleCount;
};

class ZODDrawGradient : public ZODElementDrawable {
 public:
  ZODDrawGradient() : ZODElementDrawable(TypeCode::kGradient) {}

  void Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) override;
  void Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) override;
  void Write(CDLIOOut& out) override;
  void Dump(ZODDumpList& dump) const override;
  int ComputeRecordSize(const CDLIOSizes& sizes) override;
  int GetObjectSize() const override { return static_cast<int>(sizeof(*this)); }
  // Positions within 1e-6; colours and indices are not compared.
  bool IsEqual(const ZODElement* other) const override;
  void Render(ZODRenderer& renderer, const ZODElement* block) override;
  bool HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) override;
  // A gradient has too many colours to collect: it adds none and answers true.
  bool CollectColors(ZODColorSet& colors) override;
  // Always stays (0), unless it lies wholly inside a single primary area (1).
  int ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount, const DLRect& bounds,
                        ZODPageContext* page, bool& changed, int option1, int option2) override;

  int32_t GetVertexCount() const { return static_cast<int32_t>(points_.size()); }
  int32_t GetTriangleCount() const { return static_cast<int32_t>(triangles_.size() / 3); }
  const DLPoint* GetPoints() const { return points_.data(); }
  const uint32_t* GetTriangles() const { return triangles_.data(); }
  DLColor GetColor(int32_t vertex) const;

 private:
  void AddVertex(const DLPoint& p, const DLColor& color);
  // Keeps a triangle only when all three indices name a vertex, so that drawing and cutting
  // never reach outside the vertex arrays.
  void AddTriangle(int32_t i0, int32_t i1, int32_t i2);
  void ResetExtents();
  void InsertKeptSpot(const std::vector<ShadedTriangle>& pieces, ZODPageContext* page) const;

  std::vector<DLPoint> points_;
  std::vector<uint8_t> red_;
  std::vector<uint8_t> green_;
  std::vector<uint8_t> blue_;
  // Three vertex indices per triangle.
  std::vector<uint32_t> triangles_;
};

}  // namespace OXU
