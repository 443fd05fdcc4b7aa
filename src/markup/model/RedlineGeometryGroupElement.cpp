/*
 * Keeps several polylines and polygons in one markup: their points sit in one list, and two
 * parallel lists give each geometry's kind and the number of points it takes. Where a geometry
 * starts is known only by adding up the counts before it, which ForEachGeometry does for drawing
 * and DXF output. The two lists must therefore stay equally long and in point order. Once Fix has
 * run, the group ignores the edits guarded here and cannot be cloned.
 */
#include "markup/model/RedlineGeometryGroupElement.h"

#include <algorithm>
#include <cmath>

#include "foundation/XMLElement.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "render/ZODRenderState.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

// Colour, hyperlink and comment: what property edits may still change on a fixed group.
constexpr PropertyMask kFixedGroupMask = 0xC04;

// A kind without a name is written as "invalid", which ReadKind takes for a polyline when the file
// is loaded again.
const char16_t* KindText(int32_t kind) {
  switch (kind) {
    case kGeometryPolyline: return u"polyline";
    case kGeometryPolygon: return u"polygon";
    case kGeometryInvisiblePolygon: return u"invispoly";
    case kGeometryHighlightPolygon: return u"highlightpolygon";
    default: return u"invalid";
  }
}

int32_t ReadKind(const DLString& text) {
  if (text.EqualsNoCase(u"polygon")) return kGeometryPolygon;
  if (text.EqualsNoCase(u"highlightpolygon")) return kGeometryHighlightPolygon;
  if (text.EqualsNoCase(u"invispoly")) return kGeometryInvisiblePolygon;
  return kGeometryPolyline;
}

// The tolerance is absolute and per axis. Above 16, neighbouring floats lie further apart than
// 1e-6, so there the values must be equal.
bool SamePoint(const DLPoint& a, const DLPoint& b) {
  return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f;
}

}  // namespace

int32_t CRedlineGeometryGroupElement::GetGeometryPointCount(int index) const {
  return index >= 0 && index < GetGeometryCount() ? pointCounts_[index] : 0;
}

int32_t CRedlineGeometryGroupElement::GetGeometryKind(int index) const {
  return index >= 0 && index < GetGeometryCount() ? kinds_[index] : -1;
}

// Adds only the description; the points go in separately, in the same order, and nothing here
// compares the two.
void CRedlineGeometryGroupElement::AddGeometry(int32_t kind, int32_t pointCount) {
  kinds_.push_back(kind);
  pointCounts_.push_back(pointCount);
}

template <typename Visit>
void CRedlineGeometryGroupElement::ForEachGeometry(Visit visit) const {
  // Counts that run past the points (a damaged file) are cut to the points there are.
  int first = 0;
  // With 10 points and counts 4 and 8, the visits get 4 and 6 points. A negative count becomes 0
  // and is still visited, so a visitor must accept 0 points; geometries after the last point is
  // used up are not visited.
  for (int i = 0; i < GetGeometryCount() && first < GetPointCount(); ++i) {
    const int count = std::clamp(pointCounts_[i], 0, GetPointCount() - first);
    visit(i, GetPoints() + first, count);
    first += count;
  }
}

void CRedlineGeometryGroupElement::Fix() {
  fixed_ = true;
  mask_ = kFixedGroupMask;
  // Written directly, because SetLineStyle does nothing once fixed_ is set.
  properties_.Edit().LineStyle = kLineSolid;
  copyable_ = false;
}

void CRedlineGeometryGroupElement::Reset() {
  // The counts must go too, or they would divide up points added later.
  kinds_.clear();
  pointCounts_.clear();
  CRedlineElement::Reset();
}

void CRedlineGeometryGroupElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || kinds_.empty()) return;
  bool first = true;
  const DLColor& color = *GetColor();
  ForEachGeometry([&](int i, const DLPoint* p, int c) {
    DLRect drawn;
    switch (kinds_[i]) {
      case kGeometryPolyline:
        // The pen is set up again for each polyline, because an invisible polygon drawn before it
        // leaves the invisible line style on the renderer.
        SetupRenderer(*renderer, scale);
        renderer->DrawPolyLine(p, c, false, &drawn);
        break;
      case kGeometryPolygon:
        renderer->SetBrushColor(&color);
        renderer->DrawPolygon(p, c, false, &drawn);
        break;
      case kGeometryInvisiblePolygon:
        // Only the pick image sees it; the invisible pen measures what it would cover.
        renderer->HitMapPolygon(p, c, false, true);
        renderer->SetLinestyleIndex(kLinestyleInvisible);
        renderer->DrawPolyLine(p, c, false, &drawn);
        break;
      case kGeometryHighlightPolygon:
        renderer->FillHighlightPolygon(p, c, color.red, color.green, color.blue, &drawn);
        break;
      default:
        // Leaves the visitor, not Draw: later geometries are still drawn, and this one adds
        // nothing to the bounds.
        return;
    }
    if (first) {
      deviceBounds_ = DeviceRectOf(drawn);
      first = false;
    } else {
      MergeDeviceRect(deviceBounds_, DeviceRectOf(drawn));
    }
  });
}

std::unique_ptr<CRedlineElement> CRedlineGeometryGroupElement::Clone() const {
  // Callers must expect null. Only a group that is not fixed gets further, so the copy can take
  // the full mask of its type.
  if (fixed_) return nullptr;
  auto copy = std::make_unique<CRedlineGeometryGroupElement>();
  CopyBaseTo(*copy);
  copy->fixed_ = fixed_;
  copy->kinds_ = kinds_;
  copy->pointCounts_ = pointCounts_;
  copy->mask_ = PropertyMaskForType(kRedlineGeometryGroup);
  copy->copyable_ = true;
  return copy;
}

// On a fixed group this and the guarded methods below do nothing and report nothing.
void CRedlineGeometryGroupElement::Move(float dx, float dy) {
  if (!fixed_) CRedlineElement::Move(dx, dy);
}

void CRedlineGeometryGroupElement::Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) {
  if (!fixed_) CRedlineElement::Resize(anchor, axis, cross);
}

void CRedlineGeometryGroupElement::Rotate(const DLPoint& centre, float radians) {
  if (!fixed_) CRedlineElement::Rotate(centre, radians);
}

void CRedlineGeometryGroupElement::MovePoint(const DLPoint& world, int index) {
  if (!fixed_) CRedlineElement::MovePoint(world, index);
}

void CRedlineGeometryGroupElement::SetElementToWorldMatrix(const DLMatrix& matrix) {
  if (!fixed_) CRedlineElement::SetElementToWorldMatrix(matrix);
}

void CRedlineGeometryGroupElement::SetLineWidth(float value) {
  if (!fixed_) CRedlineElement::SetLineWidth(value);
}

void CRedlineGeometryGroupElement::SetLineStyle(RedlineLineStyle value) {
  if (!fixed_) CRedlineElement::SetLineStyle(value);
}

void CRedlineGeometryGroupElement::SetDrawStyle(RedlineDrawStyle value) {
  if (!fixed_) CRedlineElement::SetDrawStyle(value);
}

// A single highlight polygon is enough, whatever the group's draw style.
bool CRedlineGeometryGroupElement::UsesHighlightFill() const {
  return std::find(kinds_.begin(), kinds_.end(), kGeometryHighlightPolygon) != kinds_.end();
}

// Rebuilds the points from a copy without the edge that two successive highlight rectangles share.
// Corners (0,0), (0,1), (1,1), (1,0) followed by (1,0), (1,1), (2,1), (2,0) become (0,0), (0,1),
// (2,1), (2,0), one entry of 4 points. Nothing changes if the two lists differ in length.
void CRedlineGeometryGroupElement::MergeAdjacentHighlightQuads() {
  if (GetPointCount() == 0 || kinds_.size() != pointCounts_.size()) return;
  const std::vector<DLPoint> copy(GetPoints(), GetPoints() + GetPointCount());
  ClearPoints();
  std::vector<int32_t> kinds, counts;
  size_t start = 0, previousStart = 0;
  for (size_t b = 0; b < kinds_.size(); ++b) {
    const size_t count = static_cast<size_t>(std::max(pointCounts_[b], 0));
    const bool quads = b > 0 && kinds_[b] == kGeometryHighlightPolygon &&
                       kinds_[b - 1] == kGeometryHighlightPolygon && pointCounts_[b] == 4 && pointCounts_[b - 1] == 4;
    if (quads && start + 3 < copy.size() && SamePoint(copy[previousStart + 2], copy[start + 1]) &&
        SamePoint(copy[previousStart + 3], copy[start])) {
      // The kept rectangle takes this one's far edge.
      points_[pointCount_ - 2] = copy[start + 2];
      points_[pointCount_ - 1] = copy[start + 3];
    } else {
      for (size_t i = start; i < std::min(start + count, copy.size()); ++i) AddPoint(copy[i]);
      kinds.push_back(kinds_[b]);
      counts.push_back(pointCounts_[b]);
    }
    // Moves on after a join as well, so a third rectangle is compared with the second as it was
    // read, and a whole row shrinks to one.
    previousStart = start;
    start += count;
  }
  kinds_ = std::move(kinds);
  pointCounts_ = std::move(counts);
}

void CRedlineGeometryGroupElement::XmlWrite(CXMLElement& parent) const {
  // A fixed group still writes every property of its type.
  auto& self = const_cast<CRedlineGeometryGroupElement&>(*this);
  // The mask affects what WriteXmlAttributes puts out, so the full one is lent for that call and
  // the live one put back right after; left in place, it would open a fixed group's other
  // properties to edits.
  const PropertyMask live = mask_;
  self.mask_ = PropertyMaskForType(kRedlineGeometryGroup);
  CXMLElement& written = *parent.NewChild(true);
  WriteXmlAttributes(written);
  self.mask_ = live;
  written.AddAttribute(u"Fixed", fixed_ ? u"true" : u"false");
  WriteXmlPointList(written, true);
  CXMLElement& list = *written.AddChild(u"GeometryList");
  list.AddAttribute(u"geometrycount", DLString(GetGeometryCount()).GetData());
  for (int i = 0; i < GetGeometryCount(); ++i) {
    CXMLElement& geometry = *list.AddChild(u"Geometry");
    geometry.AddChild(u"Type", KindText(kinds_[i]));
    geometry.AddChild(u"PointCount", DLString(pointCounts_[i]).GetData());
  }
}

bool CRedlineGeometryGroupElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  // Comes after the attributes, so that the solid line of a fixed group wins over a line style
  // read from the file.
  if (element.GetAttributeValue(u"Fixed").EqualsNoCase(u"true")) Fix();
  ReadXmlPointList(element);
  if (const CXMLElement* list = element.FindChild(u"GeometryList")) {
    const int n = list->GetAttributeValue(u"geometrycount").ToInt();
    // Ends at the stated count or the real number of children, whichever is smaller. A child of
    // another name is skipped but still uses up a turn.
    for (int i = 0; i < n && i < list->GetChildCount(); ++i) {
      const CXMLElement* geometry = list->GetChild(i);
      if (geometry == nullptr || !geometry->GetName().EqualsNoCase(u"Geometry")) continue;
      AddGeometry(ReadKind(geometry->GetChildValue(u"Type")), geometry->GetChildValue(u"PointCount").ToInt());
    }
  }
  // Needs points and counts both loaded; the group may end up with fewer geometries than its file
  // lists.
  MergeAdjacentHighlightQuads();
  return true;
}

// Makes two crossing lines from the record's rectangle: one from (0,0) to (10,5) gives the lines
// (0,0) to (10,5) and (10,0) to (0,5). The counts 2 and 2 must add up to the four points set.
bool CRedlineGeometryGroupElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  DLRect r;
  ReadMrkExtents(record, r, false);
  MrkToWorldRect(r);
  const DLPoint diagonals[4] = {DLPoint(r.minX, r.minY), DLPoint(r.maxX, r.maxY), DLPoint(r.maxX, r.minY),
                                DLPoint(r.minX, r.maxY)};
  SetPoints(diagonals, 4);
  kinds_ = {kGeometryPolyline, kGeometryPolyline};
  pointCounts_ = {2, 2};
  return true;
}

// Each geometry that has points goes out as a polyline of its own in world coordinates, invisible
// and highlight polygons included.
void CRedlineGeometryGroupElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  const int color = DxfColorIndex(*GetColor());
  const char16_t* linetype = DxfLinetypeName(GetLineStyle());
  ForEachGeometry([&](int, const DLPoint* p, int c) {
    std::vector<DLPoint> world(c);
    for (int k = 0; k < c; ++k) world[k] = elementToWorld_.Get().TransformPoint(p[k]);
    if (c > 0) DxfWritePolyline(file, layerName, color, false, world.data(), c, linetype);
  });
}

}  // namespace OXU
