/*
 * Keeps a shaded triangle mesh as a display-list element and reads, writes, draws and cuts it.
 * Points and the three colour channels sit in parallel arrays under one vertex index, and
 * triangles_ is a flat list of three indices per triangle. Vertices must be added before the
 * triangles that use them, because AddTriangle checks indices against the current vertex count.
 * The later code relies on that check and uses the indices without testing them again. Cutting
 * rewrites the triangle list and may append vertices, and parts to be kept separately become new
 * gradients on the page.
 */
#include "displaylist/elements/ZODDrawGradient.h"

#include <cmath>

#include "displaylist/elements/ZODAreaCutting.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "geometry/AreaCutting.h"
#include "geometry/DrawingGeometry.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr float kSamePosition = 1e-6f;

}  // namespace

DLColor ZODDrawGradient::GetColor(int32_t vertex) const {
  const auto i = static_cast<size_t>(vertex);
  return DLColor(red_[i], green_[i], blue_[i]);
}

void ZODDrawGradient::AddVertex(const DLPoint& p, const DLColor& color) {
  if (points_.empty()) {
    // The first vertex starts the rectangle; growing a default one instead could bring in a point
    // that is not in the mesh.
    extents_ = DLRect(p);
  } else {
    extents_.AddPoint(p);
  }
  // All four arrays grow together, since GetColor and the renderer use one index for all of them.
  points_.push_back(p);
  red_.push_back(color.red);
  green_.push_back(color.green);
  blue_.push_back(color.blue);
}

void ZODDrawGradient::AddTriangle(int32_t i0, int32_t i1, int32_t i2) {
  const int32_t count = GetVertexCount();
  for (int32_t index : {i0, i1, i2})
    if (index < 0 || index >= count) return;
  triangles_.insert(triangles_.end(),
                    {static_cast<uint32_t>(i0), static_cast<uint32_t>(i1), static_cast<uint32_t>(i2)});
}

void ZODDrawGradient::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto* loader = static_cast<const GradientLoaderRecord*>(record);
  if (!loader) return;
  // A null vertex or triangle array counts as empty whatever its count says. Vertices are added to
  // those already present, so loader indices match only when the element starts empty.
  for (int32_t i = 0; loader->vertices && i < loader->vertexCount; ++i) {
    const GradientLoaderVertex& v = loader->vertices[i];
    AddVertex(matrix.TransformPoint({v.x, v.y}), DLColor(v.red, v.green, v.blue));
  }
  for (int32_t t = 0; loader->triangles && t < loader->triangleCount; ++t)
    AddTriangle(loader->triangles[3 * t], loader->triangles[3 * t + 1], loader->triangles[3 * t + 2]);
}

void ZODDrawGradient::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  int32_t vertexCount = 0;
  in.ReadValue(vertexCount);
  // The count is checked against the size of one vertex before the loop starts. If it is refused,
  // no vertex is added, and any triangle read afterwards fails the index check in AddTriangle.
  if (in.CheckCount(vertexCount, CDLIOSizes::SizeOfPoint() + CDLIOSizes::SizeOfColor()) && in.ChargePoints(vertexCount)) {
    for (int32_t i = 0; i < vertexCount && !in.IsBad(); ++i) {
      DLPoint p;
      DLColor color;
      in.ReadPoint(p);
      in.ReadColor(color);
      AddVertex(p, color);
    }
  }
  int32_t triangleCount = 0;
  in.ReadValue(triangleCount);
  if (in.CheckCount(triangleCount, 3 * CDLIOSizes::SizeOfValue(4))) {
    for (int32_t t = 0; t < triangleCount && !in.IsBad(); ++t) {
      int32_t index[3];
      for (int32_t& value : index) in.ReadValue(value);
      // All three indices have been read by now, so a dropped triangle does not shift the ones
      // after it.
      AddTriangle(index[0], index[1], index[2]);
    }
  }
}

void ZODDrawGradient::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(GetVertexCount());
  for (int32_t i = 0; i < GetVertexCount(); ++i) {
    out.WritePoint(points_[static_cast<size_t>(i)]);
    out.WriteColor(GetColor(i));
  }
  // Triangles dropped on loading are not counted, so a mesh read from a record can be written back
  // with fewer.
  out.WriteValue(GetTriangleCount());
  for (uint32_t index : triangles_) out.WriteValue(static_cast<int32_t>(index));
}

void ZODDrawGradient::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Gradient");
  dump.AddField(u"Vertex Count", GetVertexCount());
  for (int32_t i = 0; i < GetVertexCount(); ++i) {
    dump.AddField(u"Point", points_[static_cast<size_t>(i)]);
    dump.AddField(u"Color", GetColor(i));
  }
  dump.AddField(u"Triangle Count", GetTriangleCount());
}

int ZODDrawGradient::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Mirrors Write: two counts, a point and a colour per vertex, and three 4-byte indices per
  // triangle. Three vertices and one triangle give 2 counts, 3 point and colour pairs and 3
  // indices.
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfValue(4) +
                         GetVertexCount() * (sizes.SizeOfPoint() + sizes.SizeOfColor()) +
                         GetTriangleCount() * 3 * sizes.SizeOfValue(4));
}

bool ZODDrawGradient::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& gradient = *static_cast<const ZODDrawGradient*>(other);
  if (gradient.GetVertexCount() != GetVertexCount() || gradient.GetTriangleCount() != GetTriangleCount())
    return false;
  // Vertices are compared pairwise in stored order, so the same points in another order are not
  // equal. Only positions are looked at here; colours and triangle indices do not count.
  for (size_t i = 0; i < points_.size(); ++i) {
    if (std::fabs(points_[i].x - gradient.points_[i].x) > kSamePosition ||
        std::fabs(points_[i].y - gradient.points_[i].y) > kSamePosition)
      return false;
  }
  return true;
}

void ZODDrawGradient::Render(ZODRenderer& renderer, const ZODElement*) {
  if (renderer.IsCulled(&extents_, nullptr, nullptr, true)) return;
  renderer.DrawGradient(points_.data(), red_.data(), green_.data(), blue_.data(), GetVertexCount(),
                        triangles_.data(), GetTriangleCount(), nullptr);
}

bool ZODDrawGradient::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) {
  // A cheap rejection before the vertices are searched.
  if (!extents_.Overlaps(search)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  // The vertices are offered as one chain in stored order, without using the triangle list.
  snap.OfferChain(points_.data(), GetVertexCount());
  return snap.Found();
}

// Adds nothing to the set; the result alone answers for the gradient.
bool ZODDrawGradient::CollectColors(ZODColorSet&) { return true; }

void ZODDrawGradient::InsertKeptSpot(const std::vector<ShadedTriangle>& pieces, ZODPageContext* page) const {
  if (!page || pieces.empty()) return;
  std::vector<GradientLoaderVertex> vertices;
  std::vector<int32_t> triangles;
  for (const ShadedTriangle& piece : pieces) {
    for (int k = 0; k < 3; ++k) {
      // The index is taken before the vertex is added, so it names the one about to be stored.
      // Pieces share no vertices: two of them give 6 vertices and the indices 0 to 5.
      triangles.push_back(static_cast<int32_t>(vertices.size()));
      vertices.push_back({piece.corners[k].x, piece.corners[k].y, piece.colors[k].red, piece.colors[k].green,
                          piece.colors[k].blue, 0});
    }
  }
  // The record only points into the two local vectors. Initialize copies out of them, so they need
  // to live no longer than this call.
  const GradientLoaderRecord record{vertices.data(), static_cast<int32_t>(vertices.size()), triangles.data(),
                                    static_cast<int32_t>(triangles.size() / 3)};
  auto* spot = new ZODDrawGradient();
  // The corners come from points already transformed when this gradient was loaded, so no
  // placement matrix is passed on.
  spot->Initialize(&record, DLMatrix(), page);
  InsertBeforeCursor(spot, page);
}

int ZODDrawGradient::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                       const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  // Any other answer settles the matter for the whole mesh, and no triangle needs to be examined.
  if (precheck != kCutFurther) return precheck;

  std::vector<uint32_t> keptTriangles;
  // triangles_ is only read in this loop and the survivors are gathered in a second list, because
  // points_ may grow meanwhile. Corners and colours are copied into triangle, so that growth does
  // not affect them.
  for (size_t t = 0; t < triangles_.size(); t += 3) {
    ShadedTriangle triangle;
    for (int k = 0; k < 3; ++k) {
      const auto index = static_cast<int32_t>(triangles_[t + static_cast<size_t>(k)]);
      triangle.corners[k] = points_[static_cast<size_t>(index)];
      triangle.colors[k] = GetColor(index);
    }
    const TriangleBurn burn = BurnTriangle(triangle, corners, primaryCount, secondaryCount);
    // The parts under secondary areas come back as a gradient of their own before this one.
    for (const std::vector<ShadedTriangle>& spot : burn.spots) InsertKeptSpot(spot, page);
    // An uncut triangle keeps its old indices and shares its vertices as before. Its spots, if
    // there were any, have already been inserted.
    if (!burn.cut) {
      keptTriangles.insert(keptTriangles.end(), triangles_.begin() + static_cast<long>(t),
                           triangles_.begin() + static_cast<long>(t) + 3);
      continue;
    }
    for (const ShadedTriangle& piece : burn.outside) {
      for (int k = 0; k < 3; ++k) {
        // Each piece gets three new vertices at the end of the arrays. If a mesh of 3 vertices has
        // its triangle cut into 2 pieces, the new indices are 3 to 8 and the vertex count becomes
        // 9.
        keptTriangles.push_back(static_cast<uint32_t>(points_.size()));
        AddVertex(piece.corners[k], piece.colors[k]);
      }
    }
  }
  // Old vertices stay even if no triangle uses them now, which keeps the remaining indices valid.
  // extents_ does not shrink either.
  triangles_ = std::move(keptTriangles);
  return kClipOutUnchanged;
}

}  // namespace OXU
