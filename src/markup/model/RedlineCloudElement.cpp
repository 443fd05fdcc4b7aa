/*
 * Turns a stored polygon into a bumpy outline and reserves the space its bumps need. One world
 * bump size, derived from the perimeter, feeds both Draw, which takes it on into device units, and
 * ComputeBounds, which uses it as a margin. The XML and legacy readers fill the same points and
 * the flag that decides whether they can be edited.
 */
#include "markup/model/RedlineCloudElement.h"

#include <cmath>

#include "foundation/XMLElement.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/RedlineDeviceBounds.h"
#include "markup/model/RedlinePolylineElements.h"
#include "markup/model/RedlineXmlValues.h"
#include "render/LineStrokePattern.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

float ZeroBelow(float value) { return std::fabs(value) < 1e-6f ? 0.0f : value; }

}  // namespace

float CRedlineCloudElement::GetWorldBumpSize() const {
  const int n = GetPointCount();
  if (n < 2) return 0.0f;
  const DLPoint* p = GetPoints();
  // Starts with the closing edge from last point to first. A 40 by 20 rectangle has a perimeter of
  // 120 and so a bump of 4; an element matrix that doubles lengths makes it 8.
  float perimeter = p[0].Distance(p[n - 1]);
  for (int i = 0; i + 1 < n; ++i) perimeter += p[i].Distance(p[i + 1]);
  const float bump = perimeter / 30.0f;
  return ZeroBelow(ZeroBelow(bump) * elementToWorld_.Get().TransformLength(1.0f));
}

void CRedlineCloudElement::Draw(ZODRenderer* renderer, float scale) {
  if (renderer == nullptr) return;
  DLRect drawn;
  // One point or none has no perimeter to size bumps from, so the cloud style is left out.
  if (GetPointCount() <= 1) {
    SetupRenderer(*renderer, scale);
    renderer->DrawPolyLine(GetPoints(), GetPointCount(), true, &drawn);
    deviceBounds_ = DeviceRectOf(drawn);
    return;
  }
  const float deviceBump = ZeroBelow(GetLastViewMatrix().TransformLength(GetWorldBumpSize()));
  SetupRenderer(*renderer, scale);
  renderer->SetLinestyleIndex(kLinestyleCloud);
  renderer->SetLinestyleJustificationMethod(2);
  // The GUID's first 32 bits: one cloud always looks the same, two clouds differ.
  renderer->SetMarkupHint(static_cast<int>(GetGuid().Data1));
  renderer->DrawPolyLine(GetPoints(), GetPointCount(), true, &drawn);
  deviceBounds_ = DeviceRectOf(drawn);
  // The casts cut after the bump is applied: a left edge of 10 with a bump of 2.5 becomes 7.
  ownBounds_ = RECT{static_cast<LONG>(deviceBounds_.left - deviceBump), static_cast<LONG>(deviceBounds_.top - deviceBump),
                    static_cast<LONG>(deviceBounds_.right + deviceBump),
                    static_cast<LONG>(deviceBounds_.bottom + deviceBump)};
}

void CRedlineCloudElement::ComputeBounds(DLRect& bounds) {
  CRedlineElement::ComputeBounds(bounds);
  const float margin = 1.2f * GetWorldBumpSize();
  bounds.minX -= margin;
  bounds.minY -= margin;
  bounds.maxX += margin;
  bounds.maxY += margin;
}

std::unique_ptr<CRedlineElement> CRedlineCloudElement::Clone() const {
  std::unique_ptr<CRedlineElement> copy = CRedlineElement::Clone();
  static_cast<CRedlineCloudElement&>(*copy).simple_ = simple_;
  return copy;
}

void CRedlineCloudElement::XmlWrite(CXMLElement& parent) const {
  WritePointShapeXml(*this, parent);
  // WritePointShapeXml has to run first: the flag goes into the parent's last child, which must be
  // the shape element just added.
  parent.GetChild(parent.GetChildCount() - 1)->AddChild(u"Simple", RedlineXml::BoolText(simple_));
}

bool CRedlineCloudElement::XmlRead(const CXMLElement& element) {
  ReadPointShapeXml(*this, element);
  // Without this child the flag keeps its value, false on a new cloud.
  if (const CXMLElement* simple = element.FindChild(u"Simple")) simple_ = RedlineXml::ReadBool(simple->GetValue());
  return true;
}

bool CRedlineCloudElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  DLRect r;
  ReadMrkExtents(record, r, false);
  MrkToWorldRect(r);
  // A 100 by 40 rectangle at the origin gives an inset of 4 and corners from (4, 4) to (96, 36).
  const float e = 0.1f * std::min(r.GetWidth(), r.GetHeight());
  const DLPoint corners[4] = {DLPoint(r.minX + e, r.minY + e), DLPoint(r.maxX - e, r.minY + e),
                              DLPoint(r.maxX - e, r.maxY - e), DLPoint(r.minX + e, r.maxY - e)};
  SetPoints(corners, 4);
  simple_ = true;
  return true;
}

}  // namespace OXU
