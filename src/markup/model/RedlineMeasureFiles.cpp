// The measurement markups in files (XML, DXF) and their bounds.
#include "foundation/XMLElement.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlineEllipseElements.h"
#include "markup/model/RedlineMeasureElements.h"
#include "markup/model/RedlineXmlValues.h"

namespace OXU {

namespace {

// A leader point as "x" and "y" children, in world units.
void WriteXmlLeaderPoint(CXMLElement& parent, const char16_t* name, const DLPoint& world) {
  // The child is added under the given name, so the two leader points of one markup stay apart
  // only by the names the caller passes.
  CXMLElement& point = *parent.AddChild(name);
  point.AddChild(u"x", RedlineXml::RealText(world.x).GetData());
  point.AddChild(u"y", RedlineXml::RealText(world.y).GetData());
}

// Answers false and leaves the output untouched when the child is missing, which lets the caller
// keep or compute a value instead.
bool ReadXmlLeaderPoint(const CXMLElement& parent, const char16_t* name, DLPoint& out) {
  const CXMLElement* point = parent.FindChild(name);
  if (point == nullptr) return false;
  out = DLPoint(static_cast<float>(point->GetChildValue(u"x").ToDouble()),
                static_cast<float>(point->GetChildValue(u"y").ToDouble()));
  return true;
}

}  // namespace

void CRedlineMeasurePointsElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& written = *parent.NewChild(true);
  WriteXmlAttributes(written);
  WriteXmlPointList(written);
  // The leader points are kept in element units like the outline's points, so they go through the
  // same matrix. Written raw, the label would part from its outline once the markup had been moved
  // or scaled.
  WriteXmlLeaderPoint(written, u"LeaderPoint0", elementToWorld_.Get().TransformPoint(leaderAnchor_));
  WriteXmlLeaderPoint(written, u"LeaderPoint1", elementToWorld_.Get().TransformPoint(leaderPoint_));
  WriteXmlMultiplier(written);
}

bool CRedlineMeasurePointsElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  ReadXmlMultiplier(element);
  // The points must be read by now, because the fallback computes the leader from them. It sets
  // both leader points, and a stored LeaderPoint1 then replaces the computed one.
  if (!ReadXmlLeaderPoint(element, u"LeaderPoint0", leaderAnchor_)) ComputeLeaderPoints();
  ReadXmlLeaderPoint(element, u"LeaderPoint1", leaderPoint_);
  InvalidateCache();
  return true;
}

void CRedlineMeasureCountElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& written = *parent.NewChild(true);
  WriteXmlAttributes(written);
  WriteXmlPointList(written);
  WriteXmlMultiplier(written);
}

// Count markers show no leader, so none is looked for and none is computed.
bool CRedlineMeasureCountElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  ReadXmlMultiplier(element);
  return true;
}

void CRedlineMeasureCountElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  if (pointCount_ < 1) return;
  std::vector<DLPoint> world(pointCount_);
  // The points are mapped here because the polyline writer is handed bare coordinates without the
  // element matrix.
  for (int i = 0; i < pointCount_; ++i) world[i] = elementToWorld_.Get().TransformPoint(points_[i]);
  DxfWritePolyline(file, layerName, DxfColorIndex(*GetColor()), false, world.data(), pointCount_,
                   DxfLinetypeName(GetLineStyle()));
}

void CRedlineMeasureCircleElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  // A circle of centre and rim point is written through three points of its rim.
  if (pointCount_ == 2) {
    const DLPoint& c = points_[0];
    const DLPoint& p = points_[1];
    // The rim point, the same point a quarter turn on, and the one opposite. With centre (10, 10)
    // and rim point (13, 14) they are (13, 14), (6, 13) and (7, 6), each 5 from the centre.
    const DLPoint rim[3] = {p, DLPoint(c.x - (p.y - c.y), c.y + (p.x - c.x)), DLPoint(2 * c.x - p.x, 2 * c.y - p.y)};
    WriteArcDxf(*this, rim, file, layerName, true, false);
  } else if (pointCount_ == 3) {
    WriteArcDxf(*this, points_.get(), file, layerName, true, false);
  }
}

void CRedlineMeasureCircleElement::ComputeBounds(DLRect& bounds) {
  CEvaluatableElipticalArcSegment arc;
  // Exact extents need three rim points that form an arc; any other count, or points that give no
  // arc, goes to the base class.
  if (pointCount_ != 3 || !BuildThreePointArc(points_.get(), true, arc)) {
    CRedlineElement::ComputeBounds(bounds);
    return;
  }
  // The arc is built in element units and transformed before it is measured, since the extents of
  // a turned or stretched curve are not the transformed extents of the original.
  arc.Transform(elementToWorld_.Get());
  arc.GetExtents(bounds);
  // The full line width is added on each side: a box from 0 to 10 with width 2 becomes -2 to 12.
  const float width = GetLineWidth();
  bounds.minX -= width;
  bounds.minY -= width;
  bounds.maxX += width;
  bounds.maxY += width;
}

void CRedlineMeasureCircleElement::ExtendWorldBounds(DLRect& bounds, bool& started) {
  CEvaluatableElipticalArcSegment arc;
  if (pointCount_ != 3 || !BuildThreePointArc(points_.get(), true, arc)) {
    CRedlineElement::ExtendWorldBounds(bounds, started);
    return;
  }
  arc.Transform(elementToWorld_.Get());
  // The circle is measured into a box of its own, because the caller's box may already hold other
  // markups or, while not started, nothing usable.
  DLRect own;
  arc.GetExtents(own);
  ExtendBounds(bounds, started, own);
}

}  // namespace OXU
