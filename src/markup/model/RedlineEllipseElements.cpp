/*
 * Draws, measures, loads and saves the ellipse and the arc, both held as three points on a circle
 * plus the element matrix. BuildThreePointArc turns the points into a curve in element
 * coordinates; drawing, bounds and DXF output start from that curve and then apply the matrix.
 * IsFullTurn tells the closed curve from the open arc, so the arc reuses the ellipse's drawing and
 * output. For old-format records ReadMrkCircle must set the matrix first, because the arc then
 * works out its points through the inverse.
 */
#include "markup/model/RedlineEllipseElements.h"

#include <cmath>
#include <vector>

#include "geometry/CPathifier.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlinePolylineElements.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Collects flattened points (a highlight fill needs the outline as a polygon).
class PointVector : public CPointCollector {
 public:
  void AddPoint(const DLPoint& p) override { points.push_back(p); }
  std::vector<DLPoint> points;
};

}  // namespace

// A full turn keeps the radius and centre found from the points but replaces the angles, so the
// points no longer mark where the curve starts. The array must hold at least three points, as no
// count comes with it.
bool BuildThreePointArc(const DLPoint* points, bool fullTurn, CEvaluatableElipticalArcSegment& out) {
  if (!out.SetThreePointArc(points[0], points[1], points[2])) return false;
  if (fullTurn) {
    const DLMatrix& m = out.GetArcMatrix();
    const double radius = out.GetScale();
    out.SetArc(radius, radius, 0.0, 0.0, 0.0, false, m.m20(), m.m21());
  }
  return true;
}

void WriteArcDxf(const CRedlineElement& element, const DLPoint* points, OXU_FILE* file, const DLString& layerName,
                 bool fullTurn, bool solid) {
  CEvaluatableElipticalArcSegment arc;
  BuildThreePointArc(points, fullTurn, arc);
  const double start = arc.GetStartAngle(), end = arc.GetEndAngle();
  const double sweep = end - start;
  const bool wholeTurn = std::fabs(sweep - kTwoPi) <= 1e-6 || std::fabs(sweep) <= 1e-6;
  // The samples lie on the unit circle; the arc matrix brings in radius and centre before the
  // element matrix places them. For an arc from 0 to pi, step 50 takes the angle pi/2, the point
  // (0, 1).
  const DLMatrix toWorld = Concatenate(arc.GetArcMatrix(), *element.GetElementToWorldMatrix());
  std::vector<DLPoint> curve(101);
  for (int i = 0; i <= 100; ++i) {
    const double e = i / 100.0;
    double a;
    if (fullTurn) {
      // Both ends at angle 0, so that the curve closes exactly.
      a = i == 0 || i == 100 ? 0.0 : kTwoPi * e;
    } else if (i == 0 || i == 100) {
      a = i == 0 ? start : end;
    } else {
      a = wholeTurn ? kTwoPi * e : start + e * sweep;
    }
    curve[i] = toWorld.TransformPoint(DLPoint(static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))));
  }
  const int color = DxfColorIndex(*element.GetColor());
  const char16_t* linetype = DxfLinetypeName(element.GetLineStyle());
  if (solid) {
    DxfWriteSolid(file, layerName, color, curve.data(), 101, linetype);
  } else {
    DxfWritePolyline(file, layerName, color, false, curve.data(), 101, linetype);
  }
}

// --- The ellipse ---

void CRedlineEllipseElement::ComputeBounds(DLRect& bounds) {
  CEvaluatableElipticalArcSegment arc;
  if (GetPointCount() != 3 || !BuildThreePointArc(GetPoints(), IsFullTurn(), arc)) {
    CRedlineElement::ComputeBounds(bounds);
    return;
  }
  // The curve is measured, not its points: a circle through (5000, 0), (-5000, 0) and (0, -5000)
  // also reaches y = 5000.
  arc.Transform(elementToWorld_.Get());
  arc.GetExtents(bounds);
  // With a page, the line width counts in sixtieths of the page height: width 0.5 on a page 120
  // high is 1 unit, so each side grows by 0.5.
  const float half = page_ != nullptr ? static_cast<float>(GetLineWidth() * (GetPageHeight() / 60.0)) / 2.0f
                                      : GetLineWidth() / 2.0f;
  bounds.minX -= half;
  bounds.minY -= half;
  bounds.maxX += half;
  bounds.maxY += half;
}

void CRedlineEllipseElement::ExtendWorldBounds(DLRect& bounds, bool& started) {
  DLRect own;
  ComputeBounds(own);
  ExtendBounds(bounds, started, own);
}

void CRedlineEllipseElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr) return;
  // An open arc has no inside to fill, so it is drawn hollow whatever style is stored.
  const RedlineDrawStyle style = IsFullTurn() ? GetDrawStyle() : kDrawHollow;
  CEvaluatableElipticalArcSegment arc;
  if (GetPointCount() != 3 || !BuildThreePointArc(GetPoints(), IsFullTurn(), arc)) {
    if (GetPointCount() < 2) return;
    // Collinear points: the straight segment from start to end.
    SetupRenderer(*renderer, scale);
    DLRect drawn;
    renderer->DrawLineSegment(&GetPoints()[0], &GetPoints()[GetPointCount() - 1], &drawn);
    deviceBounds_ = DeviceRectOf(drawn);
    return;
  }
  CPathifier* path = renderer->GetPathifier();
  if (path == nullptr) return;
  DLRect extents;
  arc.GetExtents(extents);
  DLRect mapped(elementToWorld_.Get().TransformPoint(DLPoint(extents.minX, extents.minY)));
  mapped.AddPoint(elementToWorld_.Get().TransformPoint(DLPoint(extents.maxX, extents.maxY)));
  // The curve is emitted in element units, so on the pages tested below the tolerance is divided
  // by the matrix's scale: 0.5 under a matrix that doubles lengths becomes 0.25. The mapped
  // rectangle serves this tolerance only.
  float tolerance = 0.25f * renderer->GetCurveTolerance(&mapped);
  if (page_ != nullptr && (page_->GetDriverFormatVersion() == 0 || page_->IsNormalised()))
    tolerance /= elementToWorld_.Get().TransformLength(1.0f);
  const DLMatrix toDevice = Concatenate(elementToWorld_.Get(), GetLastViewMatrix());

  if (style == kDrawHighlight) {
    PointVector outline;
    arc.Emit(outline, tolerance);
    const DLColor& color = *GetColor();
    DLRect drawn;
    renderer->FillHighlightPolygon(outline.points.data(), static_cast<int>(outline.points.size()), color.red,
                                   color.green, color.blue, &drawn);
    deviceBounds_ = DeviceRectOf(drawn);
    return;
  }
  // Builds one figure and records its device bounds, leaving EndPath to the caller because fill
  // and outline end it differently. If no point came out, the previous deviceBounds_ stay.
  const auto emit = [&] {
    DeviceBoundsCollector collector(*path, toDevice);
    path->BeginPath(nullptr, false);
    arc.Emit(collector, tolerance);
    path->EndFigure(IsFullTurn());
    if (collector.HasPoints()) deviceBounds_ = collector.GetDeviceRect();
  };
  switch (style) {
    case kDrawHollow:
      SetupRenderer(*renderer, scale);
      emit();
      path->EndPath(false, true, false, ClipOperation::Set);
      break;
    case kDrawSolid:
      renderer->SetBrushColor(GetColor());
      emit();
      path->EndPath(true, false, false, ClipOperation::Set);
      break;
    case kDrawHide:
      renderer->SetBrushColor(GetColor());
      // The hide state stays on the renderer, so it must be switched off before the outline and
      // whatever is drawn next.
      renderer->SetHide(true);
      emit();
      path->EndPath(true, false, false, ClipOperation::Set);
      renderer->SetHide(false);
      if (ShowsHideOutline(*this, *renderer)) {
        SetupRenderer(*renderer, scale);
        // These two settings must follow SetupRenderer, which applies the element's own pen. The
        // fill has ended its path, so emit builds the figure again.
        renderer->SetPenWidth(0.0f);
        renderer->SetLinestyleIndex(-3);
        emit();
        path->EndPath(false, true, false, ClipOperation::Set);
      }
      break;
    default:
      break;
  }
}

bool CRedlineEllipseElement::CollectColors(RedlineColorSet& colors) const { return CollectShapeColors(*this, colors); }

void CRedlineEllipseElement::ReadMrkCircle(ILegacyMarkupRecord& record) {
  ReadMrkAttributes(record);
  DLRect r;
  ReadMrkExtents(record, r, false);
  MrkToWorldRect(r);
  const DLPoint circle[3] = {DLPoint(5000, 0), DLPoint(-5000, 0), DLPoint(0, -5000)};
  SetPoints(circle, 3);
  const double w = r.GetWidth(), h = r.GetHeight();
  DLMatrix placed;
  // A rectangle 200 by 100 with minX 10 gives scales 0.02 and 0.01 and a centre at x = 110, so
  // (5000, 0) lands on x = 210, the right edge.
  DLMatrix::BuildTransform(placed, w / 10000.0, h / 10000.0, 0.0, r.minX + w / 2.0, r.minY + h / 2.0);
  elementToWorld_.Edit() = placed;
}

bool CRedlineEllipseElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkCircle(record);
  return true;
}

void CRedlineEllipseElement::MrkToWorldPoints() {
  if (page_ == nullptr) return;
  const DLMatrix joined = Concatenate(elementToWorld_.Get(), page_->GetMatrix());
  elementToWorld_.Edit() = joined;
}

void CRedlineEllipseElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& written = *parent.NewChild(true);
  WriteXmlAttributes(written);
  WriteXmlPointList(written, false);
  WriteXmlMatrix(written);
}

bool CRedlineEllipseElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  ReadXmlMatrix(element);
  return true;
}

void CRedlineEllipseElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  // Only a solid ellipse becomes a filled shape; highlight and hide ellipses go out as outlines.
  if (GetPointCount() == 3)
    WriteArcDxf(*this, GetPoints(), file, layerName, IsFullTurn(), IsFullTurn() && GetDrawStyle() == kDrawSolid);
}

// --- The arc ---

void CRedlineArcElement::AddPoint(const DLPoint& point) {
  // Further points are dropped without notice, because drawing, bounds and DXF output accept
  // exactly three.
  if (GetPointCount() < 3) CRedlineElement::AddPoint(point);
}

bool CRedlineArcElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkCircle(record);
  // Without "SPAN" a full turn; it stops a hundredth of a degree short so that its ends stay
  // two points and the three still make a circle.
  double start = 0.0, end = 359.99;
  record.ReadReals(u"SPAN", &start, &end, nullptr, nullptr, true);
  // Brings an angle into one turn: -90 becomes 270 and 360 becomes 0. Values that are not finite
  // are caught first, since fmod would give NaN for them.
  const auto intoRange = [](double& angle) {
    if (!std::isfinite(angle)) angle = 0.0;
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0) angle += 360.0;
  };
  intoRange(start);
  intoRange(end);
  // The end must not lie before the start, or the middle falls on the wrong side: 270 to 90
  // becomes 270 to 450 with its middle at 360, where the plain mean would be 180.
  if (start > end) end += 360.0;
  start *= kRadiansPerDegree;
  end *= kRadiansPerDegree;
  const double middle = start + (end - start) / 2.0;
  DLMatrix inverse = elementToWorld_.Get();
  if (!inverse.Invert()) inverse = elementToWorld_.Get();
  DLPoint points[3];
  const double angles[3] = {start, middle, end};
  for (int i = 0; i < 3; ++i) {
    // The angles are directions in the placed ellipse, while the points lie on the unscaled
    // circle, so each direction goes back through the matrix and is stretched to the radius. With
    // scales 0.02 and 0.01, 45 degrees becomes about (2236, 4472), which the matrix maps to equal
    // x and y offsets again.
    DLVector v = inverse.TransformVector(
        DLVector(static_cast<float>(std::cos(angles[i])), static_cast<float>(std::sin(angles[i]))));
    v.SetLength(5000.0f);
    points[i] = DLPoint(v.x, v.y);
  }
  SetPoints(points, 3);
  return true;
}

}  // namespace OXU
