/*
 * Draws markups made of a point list and restores them from XML and legacy records. Drawing notes
 * in deviceBounds_ where the markup landed on the device, and a Draw that returns early leaves the
 * previous value. Legacy points are read first and then mapped to world units, while XML goes
 * through one shared pair of functions. The squiggle also keeps a curve beside its points, so
 * every path that sets, reads, maps or clones the points has to rebuild it.
 */
#include "markup/model/RedlinePolylineElements.h"

#include "foundation/XMLElement.h"
#include "geometry/CEvaluatableBezierSegment.h"
#include "geometry/CPathifier.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "render/ZODRenderer.h"

namespace OXU {

void WritePointShapeXml(const CRedlineElement& element, CXMLElement& parent) {
  CXMLElement& written = *parent.NewChild(true);
  element.WriteXmlAttributes(written);
  element.WriteXmlPointList(written, true);
}

bool ReadPointShapeXml(CRedlineElement& element, const CXMLElement& xml) {
  element.ReadXmlAttributes(xml);
  element.ReadXmlPointList(xml);
  return true;
}

bool ShowsHideOutline(const CRedlineElement& element, ZODRenderer& renderer) {
  // While printing, the selection has no say; on screen, the print option has none.
  return renderer.IsPrinting() ? renderer.GetOutlineHideAreas() : element.IsSelected();
}

// --- Polylines ---

void CRedlinePolyLineElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr) return;
  SetupRenderer(*renderer, scale);
  DLRect drawn;
  renderer->DrawPolyLine(GetPoints(), GetPointCount(), false, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
}

bool CRedlinePolyLineElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  ReadMrkPoints(record, false);
  // Maps the points just read, so it has to follow ReadMrkPoints.
  MrkToWorldPoints();
  return true;
}

// --- Squiggles ---

void CRedlineSquigleElement::BuildCurve(const DLPoint* points, int count) {
  // Starting from an empty loop keeps a rebuild from adding to the previous curve.
  curve_ = CEvaluatableLoop();
  // Neighbouring pieces share an end point. Eight points give two pieces, from points 0 to 3 and 3
  // to 6, and point 7 is left over; fewer than four points give none.
  for (int k = 0; 3 * k < count - 3; ++k) {
    auto piece = std::make_unique<CEvaluatableBezierSegment>();
    piece->SetPoints(points + 3 * k, 4);
    curve_.AddSegment(std::move(piece));
  }
}

void CRedlineSquigleElement::SetControlPoints(const DLPoint* points, int count) {
  // The curve keeps repeated points; the stored list drops them.
  const std::vector<DLPoint> given(points, points + count);
  // An equal count overwrites the array in place; only the other branch rebuilds the list and
  // removes repeats.
  if (count == GetPointCount()) {
    std::copy(given.begin(), given.end(), points_.get());
  } else {
    FreePoints();
    InitPoints();
    for (const DLPoint& point : given) AddPoint(point);
    RemoveConsecutiveDuplicatePoints(true);
  }
  // Built from the given points because a dropped repeat would shift the groups of three. Seven
  // points make two pieces, but with one repeat removed the remaining six would make only one.
  BuildCurve(given.data(), count);
}

void CRedlineSquigleElement::MrkToWorldPoints() {
  // The base class maps the points first; a curve built before that would stay in the record's
  // units.
  CRedlineElement::MrkToWorldPoints();
  BuildCurve(GetPoints(), GetPointCount());
}

void CRedlineSquigleElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr || curve_.GetSegments().empty()) return;
  SetupRenderer(*renderer, scale);
  CPathifier* path = renderer->GetPathifier();
  if (path == nullptr) return;
  DLRect extents;
  curve_.GetExtents(extents);
  // The tolerance is asked for with the curve's extents, so they are measured before any of it is
  // emitted.
  const float tolerance = renderer->GetCurveTolerance(&extents);
  // The collector stands between the curve and the path and tracks the emitted points through the
  // element and view matrices together, which gives the bounds in device units.
  DeviceBoundsCollector collector(*path, Concatenate(elementToWorld_.Get(), GetLastViewMatrix()));
  path->BeginPath(nullptr, false);
  curve_.Emit(collector, tolerance);
  path->EndFigure(false);
  path->EndPath(false, true, false, ClipOperation::Set);
  if (collector.HasPoints()) deviceBounds_ = collector.GetDeviceRect();
}

std::unique_ptr<CRedlineElement> CRedlineSquigleElement::Clone() const {
  std::unique_ptr<CRedlineElement> copy = CRedlineElement::Clone();
  // The cast relies on the base Clone returning an element of this same class. Setting the points
  // again gives the copy a curve of its own.
  static_cast<CRedlineSquigleElement&>(*copy).SetControlPoints(GetPoints(), GetPointCount());
  return copy;
}

bool CRedlineSquigleElement::XmlRead(const CXMLElement& element) {
  ReadPointShapeXml(*this, element);
  // The count passed on equals the stored one, so the points stay as read and the call serves to
  // build the curve.
  const std::vector<DLPoint> read(GetPoints(), GetPoints() + GetPointCount());
  SetControlPoints(read.data(), static_cast<int>(read.size()));
  return true;
}

// --- Polygons ---

void CRedlinePolygonElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr) return;
  DLRect drawn;
  const RedlineDrawStyle style = GetDrawStyle();
  // Two points or fewer enclose no area, so they are drawn as an outline whatever the style, hide
  // included.
  if (GetPointCount() <= 2 || style == kDrawHollow) {
    SetupRenderer(*renderer, scale);
    renderer->DrawPolyLine(GetPoints(), GetPointCount(), true, &drawn);
  } else if (style == kDrawSolid) {
    // A filled polygon: its own line settings play no part.
    renderer->SetBrushColor(GetColor());
    renderer->DrawPolygon(GetPoints(), GetPointCount(), false, &drawn);
  } else if (style == kDrawHighlight) {
    const DLColor& color = *GetColor();
    renderer->FillHighlightPolygon(GetPoints(), GetPointCount(), color.red, color.green, color.blue, &drawn);
  } else if (style == kDrawHide) {
    renderer->SetBrushColor(GetColor());
    // Hide mode is a state of the renderer, so it is switched off right after the fill; left on,
    // it would also apply to the outline and to later markups.
    renderer->SetHide(true);
    renderer->DrawPolygon(GetPoints(), GetPointCount(), false, &drawn);
    renderer->SetHide(false);
    if (ShowsHideOutline(*this, *renderer)) {
      SetupRenderer(*renderer, scale);
      // Width and line style replace what SetupRenderer has just set, so they must come after it.
      renderer->SetPenWidth(0.0f);
      renderer->SetLinestyleIndex(-3);
      renderer->DrawPolyLine(GetPoints(), GetPointCount(), true, &drawn);
    }
  } else {
    // An unknown style draws nothing.
    return;
  }
  deviceBounds_ = DeviceRectOf(drawn);
}

bool CRedlinePolygonElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  if (record.GetKeyword().EqualsNoCase(u"RECT")) {
    DLRect r;
    ReadMrkExtents(record, r, false);
    // The corners go round the rectangle; in another order the sides would cross.
    const DLPoint corners[4] = {DLPoint(r.minX, r.minY), DLPoint(r.maxX, r.minY), DLPoint(r.maxX, r.maxY),
                                DLPoint(r.minX, r.maxY)};
    SetPoints(corners, 4);
  } else {
    ReadMrkPoints(record, false);
  }
  // Both forms are still in the record's units here, so one mapping serves the rectangle and the
  // point list.
  MrkToWorldPoints();
  return true;
}

bool CollectShapeColors(const CRedlineElement& element, RedlineColorSet& colors) {
  switch (element.GetDrawStyle()) {
    case kDrawHollow:
    case kDrawSolid:
      colors.insert(*element.GetColor());
      return false;
    case kDrawHighlight:
      return true;
    default:
      return false;
  }
}

bool CRedlinePolygonElement::CollectColors(RedlineColorSet& colors) const { return CollectShapeColors(*this, colors); }

// --- Highlights ---

void CRedlineHighlightElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  // With fewer than three points nothing is drawn, where a polygon would fall back to its outline.
  if (renderer == nullptr || GetPointCount() < 3) return;
  const DLColor& color = *GetColor();
  DLRect drawn;
  renderer->FillHighlightPolygon(GetPoints(), GetPointCount(), color.red, color.green, color.blue, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
}

}  // namespace OXU
