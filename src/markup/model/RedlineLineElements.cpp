#include "markup/model/RedlineLineElements.h"

#include <cmath>

#include "markup/model/DxfWriter.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlinePolylineElements.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

// A point of a head's own frame (tip at the origin, x along the head's direction) on the page.
DLPoint HeadPoint(const DLPoint& tip, float angle, float x, float y) {
  const float r = std::sqrt(x * x + y * y);
  const float phi = std::atan2(y, x);
  return DLPoint(tip.x + r * std::cos(angle + phi), tip.y + r * std::sin(angle + phi));
}

DLPoint Offset(const DLPoint& from, DLVector along, float length) {
  along.SetLength(length);
  return DLPoint(from.x + along.x, from.y + along.y);
}

DLVector Between(const DLPoint& from, const DLPoint& to) { return DLVector(to.x - from.x, to.y - from.y); }

bool IsShortenedHead(bool has, RedlineArrowType kind) { return has && (kind == kArrowNormal || kind == kArrowBarbed); }

}  // namespace

float ArrowHeadBaseWidth(float lineWidth) {
  if (lineWidth < 0.05f) return 0.125f;
  if (lineWidth < 0.15f) return 0.175f;
  if (lineWidth < 0.25f) return 0.25f;
  return lineWidth;
}

// --- The plain line ---

void CRedlineLineElement::AddPoint(const DLPoint& point) {
  if (GetPointCount() < 2) CRedlineElement::AddPoint(point);
}

void CRedlineLineElement::BeginRender(ZODRenderer& renderer) {
  if (const ZODViewState* view = renderer.GetViewState()) RememberViewMatrices(*view);
}

bool CRedlineLineElement::DrawableEnds(ZODRenderer* renderer, DLPoint& p0, DLPoint& p1) const {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || GetPointCount() < 2) return false;
  const DLPoint* points = GetPoints();
  if (std::fabs(points[0].x - points[1].x) < 1e-6f && std::fabs(points[0].y - points[1].y) < 1e-6f) return false;
  p0 = elementToWorld_.Get().TransformPoint(points[0]);
  p1 = elementToWorld_.Get().TransformPoint(points[1]);
  return true;
}

void CRedlineLineElement::DrawSegment(ZODRenderer& renderer, float scale, const DLPoint& start, const DLPoint& end) {
  SetupRenderer(renderer, scale);
  renderer.SetPenWidth(static_cast<float>(GetLineWidth() * LineUnit()) * scale);
  DLRect drawn;
  renderer.DrawLineSegment(&start, &end, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
}

void CRedlineLineElement::Draw(ZODRenderer* renderer, float scale) {
  DLPoint p0, p1;
  if (DrawableEnds(renderer, p0, p1)) DrawSegment(*renderer, scale, p0, p1);
}

void CRedlineLineElement::ComputeHeadedBounds(DLRect& bounds) {
  CRedlineElement::ComputeBounds(bounds);
  const bool hasHeight = page_ != nullptr && GetPageHeight() > 0.0f;
  const float a = hasHeight ? static_cast<float>(GetLineWidth() * LineUnit()) : 1.0f;
  bounds.minX -= 2.0f * a;
  bounds.minY -= 2.0f * a;
  bounds.maxX += 2.0f * a;
  bounds.maxY += 2.0f * a;
}

bool CRedlineLineElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  const bool first = record.ReadReals(u"PT", &x0, &y0, nullptr, nullptr, true);
  const bool second = record.ReadReals(u"PT", &x1, &y1, nullptr, nullptr, true);
  if (first && second) {
    const DLPoint ends[2] = {DLPoint(static_cast<float>(x0), static_cast<float>(y0)),
                             DLPoint(static_cast<float>(x1), static_cast<float>(y1))};
    SetPoints(ends, 2);
  }
  if (GetTypeId() == kRedlineLine) MrkToWorldPoints();
  return true;
}

void CRedlineLineElement::XmlWrite(CXMLElement& parent) const { WritePointShapeXml(*this, parent); }

bool CRedlineLineElement::XmlRead(const CXMLElement& element) { return ReadPointShapeXml(*this, element); }

void CRedlineLineElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  WriteDxfPoints(file, layerName);
}

void CRedlineLineElement::WriteDxfWithHead(OXU_FILE* file, const DLString& layerName, bool head) const {
  if (GetPointCount() < 1) return;
  const int color = DxfColorIndex(*GetColor());
  const char16_t* linetype = DxfLinetypeName(GetLineStyle());
  std::vector<DLPoint> world(GetPointCount());
  for (int i = 0; i < GetPointCount(); ++i) world[i] = elementToWorld_.Get().TransformPoint(GetPoints()[i]);
  DxfWritePolyline(file, layerName, color, closed_, world.data(), GetPointCount(), linetype);
  if (!head || world.size() < 2) return;
  const double p = GetLineWidth() * LineUnit();
  const double theta = std::atan2(world[1].y - world[0].y, world[1].x - world[0].x);
  constexpr double kQuarter = 0.7853981633974483;
  const DLPoint triangle[3] = {
      world[0],
      DLPoint(static_cast<float>(world[0].x + 1.5 * p * std::cos(theta + kQuarter)),
              static_cast<float>(world[0].y + 1.5 * p * std::sin(theta + kQuarter))),
      DLPoint(static_cast<float>(world[0].x + 1.5 * p * std::cos(theta - kQuarter)),
              static_cast<float>(world[0].y + 1.5 * p * std::sin(theta - kQuarter)))};
  DxfWriteSolid(file, layerName, color, triangle, 3, linetype);
}

// --- The arrow line: one fixed head at the first point ---

void CRedlineArrowLineElement::Draw(ZODRenderer* renderer, float scale) {
  DLPoint p0, p1;
  if (!DrawableEnds(renderer, p0, p1)) return;
  const float size = static_cast<float>(3.0 * ArrowHeadBaseWidth(GetLineWidth()) * LineUnit());
  DrawSegment(*renderer, scale, Offset(p0, Between(p0, p1), 0.75f * size), p1);
  const float angle = std::atan2(p0.y - p1.y, p0.x - p1.x);
  const DLPoint head[3] = {p0, HeadPoint(p0, angle, -size, size / 2), HeadPoint(p0, angle, -size, -size / 2)};
  renderer->SetBrushColor(GetColor());
  DLRect drawn;
  renderer->DrawPolygon(head, 3, false, &drawn);
  ownBounds_ = deviceBounds_;
  MergeDeviceRect(ownBounds_, DeviceRectOf(drawn));
}

bool CRedlineArrowLineElement::ReadMrk(ILegacyMarkupRecord& record, int flavour) {
  CRedlineLineElement::ReadMrk(record, flavour);
  SetHasArrow1(true);
  SetArrow1Type(kArrowNormal);
  SetArrow1Width(1.0f);
  SetArrow1Length(1.0f);
  MrkToWorldPoints();
  return true;
}

// --- The arrow line with two configurable heads ---

void CRedlineByzantineArrowLineElement::Draw(ZODRenderer* renderer, float scale) {
  DLPoint p0, p1;
  if (!DrawableEnds(renderer, p0, p1)) return;
  const float unit = 4.5f * static_cast<float>(ArrowHeadBaseWidth(GetLineWidth()) * LineUnit());
  const float w1 = GetArrow1Width() * unit, l1 = GetArrow1Length() * unit;
  const float w2 = GetArrow2Width() * unit, l2 = GetArrow2Length() * unit;
  const DLVector d1 = Between(p1, p0), d2 = Between(p0, p1);
  // The line stops inside filled heads instead of running through their tips.
  const DLPoint start = IsShortenedHead(GetHasArrow1(), GetArrow1Type()) ? Offset(p0, d2, 0.75f * l1) : p0;
  const DLPoint end = IsShortenedHead(GetHasArrow2(), GetArrow2Type()) ? Offset(p1, d1, 0.75f * l2) : p1;
  DrawSegment(*renderer, scale, start, end);
  const int lineStyle = renderer->GetRenderState().linestyleIndex;
  renderer->SetLinestyleIndex(-1);
  if (GetHasArrow1()) DrawArrowHead(*renderer, p0, d1, GetArrow1Type(), w1, l1);
  if (GetHasArrow2()) DrawArrowHead(*renderer, p1, d2, GetArrow2Type(), w2, l2);
  renderer->SetLinestyleIndex(lineStyle);
}

void CRedlineByzantineArrowLineElement::DrawArrowHead(ZODRenderer& renderer, const DLPoint& tip,
                                                      const DLVector& direction, RedlineArrowType kind, float width,
                                                      float length) {
  const float angle = std::atan2(direction.y, direction.x);
  const auto at = [&](float x, float y) { return HeadPoint(tip, angle, x, y); };
  std::vector<DLPoint> points;
  DLRect drawn;
  switch (kind) {
    case kArrowNormal:
      points = {at(0, 0), at(-length, width / 2), at(-length, -width / 2)};
      break;
    case kArrowBarbed:
      points = {at(0, 0), at(-length, width / 2), at(-2 * length / 3, 0), at(-length, -width / 2)};
      break;
    case kArrowLine:
      points = {at(-length, width / 2), at(0, 0), at(-length, -width / 2)};
      renderer.DrawPolyLine(points.data(), 3, false, &drawn);
      MergeDeviceRect(deviceBounds_, DeviceRectOf(drawn));
      return;
    case kArrowSlash: {
      const DLPoint from = at(length / 2, width / 2), to = at(-length / 2, -width / 2);
      renderer.DrawLineSegment(&from, &to, &drawn);
      MergeDeviceRect(deviceBounds_, DeviceRectOf(drawn));
      return;
    }
    case kArrowDiamond:
      points = {at(length / 2, 0), at(0, width / 2), at(-length / 2, 0), at(0, -width / 2)};
      break;
    case kArrowCircle:
      for (int i = 0; i < 32; ++i) {
        const float t = static_cast<float>(i) * 0.19634955f;
        points.push_back(at(std::cos(t) * length / 2, std::sin(t) * width / 2));
      }
      break;
    default:
      return;
  }
  renderer.SetBrushColor(GetColor());
  renderer.DrawPolygon(points.data(), static_cast<int>(points.size()), false, &drawn);
  MergeDeviceRect(deviceBounds_, DeviceRectOf(drawn));
}

bool CRedlineByzantineArrowLineElement::MrkArrowFits() const {
  // The record's own units (fractions of the page): the line must be long enough to hold a
  // head, measured on the page it lies on when the base document has that page.
  if (GetPointCount() < 2) return false;
  const double dx = GetPoints()[1].x - GetPoints()[0].x;
  const double dy = GetPoints()[1].y - GetPoints()[0].y;
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* base = document != nullptr ? document->GetPageTextSource() : nullptr;
  DLRect extents;
  if (base != nullptr && GetPage() != nullptr && GetPage()->GetPageIndex() >= 0 &&
      base->GetPageExtents(GetPage()->GetPageIndex(), extents)) {
    const double width = std::fabs(extents.GetWidth());
    const double height = std::fabs(extents.GetHeight());
    const double length = std::sqrt(width * dx * width * dx + height * dy * height * dy);
    return length >= 4.75 * ArrowHeadBaseWidth(GetLineWidth()) * height / 60.0;
  }
  return std::sqrt(dx * dx + dy * dy) >= 0.017;
}

bool CRedlineByzantineArrowLineElement::ReadMrk(ILegacyMarkupRecord& record, int flavour) {
  CRedlineLineElement::ReadMrk(record, flavour);
  SetHasArrow1(false);
  SetHasArrow2(false);
  int arrow = 0;
  if (record.ReadIntegers(u"ARROW", &arrow) && arrow > 0 && MrkArrowFits()) {
    SetHasArrow1(true);
    const float k = GetLineWidth() > 0.2f ? 1.0f / (5.0f * GetLineWidth()) : 1.0f;
    struct Head {
      RedlineArrowType kind;
      float width, length;
    };
    const Head heads[] = {{kArrowSlash, 0.75f, 0.75f},     {kArrowLine, 3 * k, 4.5f * k},
                          {kArrowNormal, 0.75f, 1.25f},    {kArrowNormal, 0.75f, 1.25f},
                          {kArrowBarbed, 0.75f, 1.25f},    {kArrowBarbed, 0.75f, 1.25f}};
    if (arrow <= 6) {
      SetArrow1Type(heads[arrow - 1].kind);
      SetArrow1Width(heads[arrow - 1].width);
      SetArrow1Length(heads[arrow - 1].length);
    }
    int count = 1;
    if (record.ReadIntegers(u"ARROWN", &count) && count > 1) {
      SetHasArrow2(true);
      SetArrow2Type(GetArrow1Type());
      SetArrow2Width(GetArrow1Width());
      SetArrow2Length(GetArrow1Length());
    }
  }
  MrkToWorldPoints();
  return true;
}

void CRedlineByzantineArrowLineElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  WriteDxfWithHead(file, layerName, GetHasArrow1());
}

}  // namespace OXU
