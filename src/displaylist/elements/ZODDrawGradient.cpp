#include "displaylist/elements/ZODDrawGradient.h"

#include <cmath>

#include "displaylist/elements/ZODAreaCutting.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "geometry/AreaCutting.h"
#include "geometry/DrawingGeometry.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr float kSamePosition = 1e-6f;

DLRect TriangleBox(const DLPoint corners[3]) {
  DLRect box(corners[0]);
  box.AddPoint(corners[1]);
  box.AddPoint(corners[2]);
  return box;
}

// One triangle of the mesh while it is cut: corners and their colours.
struct ShadedTriangle {
  DLPoint corners[3];
  DLColor colors[3];
};

// The pieces the clipper answered, their colours taken from the original triangle so that cuts
// in turn do not add rounding.
void AppendPieces(const std::vector<ShadedVertex>& vertices, const ShadedTriangle& original,
                  std::vector<ShadedTriangle>& out) {
  for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
    ShadedTriangle piece;
    for (int k = 0; k < 3; ++k) {
      piece.corners[k] = {vertices[i + k].x, vertices[i + k].y};
      piece.colors[k] = InterpolateTriangleColor(original.corners[0], original.corners[1], original.corners[2],
                                                 piece.corners[k], original.colors[0], original.colors[1],
                                                 original.colors[2]);
    }
    out.push_back(piece);
  }
}

// What is left of the triangle outside the primary quadrilaterals, each one cutting every piece
// that the ones before it left.
std::vector<ShadedTriangle> CutByPrimaries(const ShadedTriangle& triangle, const DLPoint* corners, int primaryCount,
                                           bool& cut) {
  std::vector<ShadedTriangle> pieces = {triangle};
  for (int q = primaryCount - 4; q >= 0; q -= 4) {
    const DLRect quadBox = QuadBounds(corners + q);
    std::vector<ShadedTriangle> next;
    for (const ShadedTriangle& piece : pieces) {
      if (!TriangleBox(piece.corners).Overlaps(quadBox)) {
        next.push_back(piece);
        continue;
      }
      std::vector<ShadedVertex> outside;
      ClipShadedTriangle(piece.corners, piece.colors, corners + q, outside, false);
      // Nothing outside: the piece lies wholly under the area.
      AppendPieces(outside, triangle, next);
      cut = true;
    }
    pieces = std::move(next);
  }
  return pieces;
}

}  // namespace

DLColor ZODDrawGradient::GetColor(int32_t vertex) const {
  const auto i = static_cast<size_t>(vertex);
  return DLColor(red_[i], green_[i], blue_[i]);
}

void ZODDrawGradient::AddVertex(const DLPoint& p, const DLColor& color) {
  if (points_.empty()) {
    extents_ = DLRect(p);
  } else {
    extents_.AddPoint(p);
  }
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
  if (in.CheckCount(vertexCount, CDLIOSizes::SizeOfPoint() + CDLIOSizes::SizeOfColor())) {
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
  out.WriteValue(GetTriangleCount());
  for (uint32_t index : triangles_) out.WriteValue(static_cast<int32_t>(index));
}

int ZODDrawGradient::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfValue(4) +
                         GetVertexCount() * (sizes.SizeOfPoint() + sizes.SizeOfColor()) +
                         GetTriangleCount() * 3 * sizes.SizeOfValue(4));
}

bool ZODDrawGradient::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& gradient = *static_cast<const ZODDrawGradient*>(other);
  if (gradient.GetVertexCount() != GetVertexCount() || gradient.GetTriangleCount() != GetTriangleCount())
    return false;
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
  if (!extents_.Overlaps(search)) return false;
  ZODSnapSearch snap(query, tolerance, snapKind);
  snap.OfferChain(points_.data(), GetVertexCount());
  return snap.Found();
}

bool ZODDrawGradient::CollectColors(ZODColorSet&) { return true; }

void ZODDrawGradient::InsertKeptSpot(const std::vector<DLPoint>& points, const std::vector<DLColor>& colors,
                                     ZODPageContext* page) const {
  if (!page || points.size() < 3) return;
  std::vector<GradientLoaderVertex> vertices;
  std::vector<int32_t> triangles;
  for (size_t i = 0; i < points.size(); ++i) {
    vertices.push_back({points[i].x, points[i].y, colors[i].red, colors[i].green, colors[i].blue, 0});
    triangles.push_back(static_cast<int32_t>(i));
  }
  const GradientLoaderRecord record{vertices.data(), static_cast<int32_t>(vertices.size()), triangles.data(),
                                    static_cast<int32_t>(triangles.size() / 3)};
  auto* spot = new ZODDrawGradient();
  spot->Initialize(&record, DLMatrix(), page);
  InsertBeforeCursor(spot, page);
}

int ZODDrawGradient::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                       const DLRect& bounds, ZODPageContext* page, bool&, int, int) {
  StoreRecordSize(0);
  if (!corners) return kClipOutUnchanged;
  const ZODBurnAreas areas{corners, primaryCount, secondaryCount, bounds};
  const int precheck = PrecheckAreaCut(extents_, areas, true);
  if (precheck != kCutFurther) return precheck;
  const DLPoint* secondary = areas.Secondary();

  std::vector<uint32_t> keptTriangles;
  for (size_t t = 0; t < triangles_.size(); t += 3) {
    ShadedTriangle triangle;
    for (int k = 0; k < 3; ++k) {
      const auto index = static_cast<int32_t>(triangles_[t + static_cast<size_t>(k)]);
      triangle.corners[k] = points_[static_cast<size_t>(index)];
      triangle.colors[k] = GetColor(index);
    }
    const DLRect box = TriangleBox(triangle.corners);

    // Spots under secondary areas keep their content: a triangle inside one stays whole, and
    // the part of a triangle inside one comes back as a gradient of its own before this one.
    bool spared = false;
    for (int q = secondaryCount - 4; q >= 0 && !spared; q -= 4) {
      const DLRect quadBox = QuadBounds(secondary + q);
      if (quadBox.ContainsRect(box, 0.0f)) {
        spared = true;
      } else if (quadBox.Overlaps(box)) {
        std::vector<ShadedVertex> inside;
        ClipShadedTriangle(triangle.corners, triangle.colors, secondary + q, inside, true);
        std::vector<ShadedTriangle> pieces;
        AppendPieces(inside, triangle, pieces);
        std::vector<DLPoint> points;
        std::vector<DLColor> colors;
        for (const ShadedTriangle& piece : pieces) {
          points.insert(points.end(), std::begin(piece.corners), std::end(piece.corners));
          colors.insert(colors.end(), std::begin(piece.colors), std::end(piece.colors));
        }
        InsertKeptSpot(points, colors, page);
      }
    }
    bool cut = false;
    const std::vector<ShadedTriangle> pieces =
        spared ? std::vector<ShadedTriangle>{} : CutByPrimaries(triangle, corners, primaryCount, cut);
    if (!cut) {
      keptTriangles.insert(keptTriangles.end(), triangles_.begin() + static_cast<long>(t),
                           triangles_.begin() + static_cast<long>(t) + 3);
      continue;
    }
    for (const ShadedTriangle& piece : pieces) {
      for (int k = 0; k < 3; ++k) {
        keptTriangles.push_back(static_cast<uint32_t>(points_.size()));
        AddVertex(piece.corners[k], piece.colors[k]);
      }
    }
  }
  triangles_ = std::move(keptTriangles);
  return kClipOutUnchanged;
}

}  // namespace OXU
