// The part of reading the older bracketed text format that every markup type shares: the
// common keywords, the point list with its fallback rectangle, and the mapping from the page's
// legacy units to world units.
//
// A record that lacks "LWID" or "COLOR" leaves the line width, boldness and colour as the
// type's constructor set them: such records do not come from the writers of the format.
#include <algorithm>
#include <vector>

#include "markup/model/CRedlineElement.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

using namespace RedlineMask;

namespace {

RedlineLineStyle LegacyLineStyle(int code) {
  switch (code) {
    case 0: return kLineDashDot;
    case 2: return kLineDash;
    case 3: return kLineDot;
    case 4: return kLineDashDot;
    default: return kLineSolid;
  }
}

}  // namespace

void CRedlineElement::ReadMrkAttributes(ILegacyMarkupRecord& record) {
  int time = 0;
  if (record.ReadIntegers(u"TIME", &time)) modificationTime_ = time;
  creationTime_ = modificationTime_;

  // Each keyword is read once: integer groups leave the record when read.
  double lineWidth = 0.0;
  const bool hasLineWidth = record.ReadReals(u"LWID", &lineWidth, nullptr, nullptr, nullptr, false);
  int lineStyle = 1;
  record.ReadIntegers(u"LSTYLE", &lineStyle);
  int colorIndex = 0;
  const bool hasColor = record.ReadIntegers(u"COLOR", &colorIndex);
  int fillColor = 0;
  const bool filled = record.ReadIntegers(u"FCOLOR", &fillColor);
  int highlight = 0;
  record.ReadIntegers(u"HIGHLT", &highlight);
  int hide = 0;
  record.ReadIntegers(u"HIDE", &hide);
  double slant = 0.0;
  record.ReadReals(u"SLANT", &slant, nullptr, nullptr, nullptr, false);
  DLString font;
  const bool hasFont = record.ReadText(u"FONT", font);

  const auto has = [this](PropertyMask bit) { return (mask_ & bit) != 0; };
  if (has(kLineWidth) && hasLineWidth) SetLineWidth(static_cast<float>(lineWidth * 60.0));
  if (has(kLineStyle)) SetLineStyle(LegacyLineStyle(lineStyle));
  if (has(kColor) && hasColor) {
    const ZODRedlineDocument* document = GetRedlineDocument();
    const std::vector<DLColor>* table = document != nullptr ? &document->GetLegacyColorTable() : nullptr;
    const bool inTable = table != nullptr && colorIndex >= 0 && colorIndex < static_cast<int>(table->size());
    SetColor(inTable ? (*table)[colorIndex] : DLColor());
  }
  if (has(kDrawStyle)) {
    RedlineDrawStyle style = filled ? kDrawSolid : kDrawHollow;
    if (highlight != 0) style = kDrawHighlight;
    if (hide != 0) style = kDrawHide;
    SetDrawStyle(style);
  }
  if (has(kItalic)) SetItalic(slant > 0.0);
  if (has(kBold) && hasLineWidth) SetBold(lineWidth > 0.0);
  if (has(kOpaque)) SetOpaque(filled ? kOpaqueHide : kOpaqueTransparent);
  if (has(kFontName) && hasFont) SetFontName(font.EqualsNoCase(u"Marlett") ? DLString(u"Arial") : font);
}

void CRedlineElement::ReadMrkPoints(ILegacyMarkupRecord& record, bool flag) {
  std::vector<DLPoint> points;
  if (record.ReadPoints(u"PTS", points) && !points.empty()) {
    SetPoints(points.data(), static_cast<int>(points.size()));
    return;
  }
  // No point list: a closed rectangle just inside the extents.
  DLRect extents;
  ReadMrkExtents(record, extents, flag);
  const float inset = std::min(extents.GetWidth(), extents.GetHeight()) * 0.1f;
  const float minX = extents.minX + inset, maxX = extents.maxX - inset;
  const float minY = extents.minY + inset, maxY = extents.maxY - inset;
  const DLPoint outline[5] = {DLPoint(minX, minY), DLPoint(maxX, minY), DLPoint(maxX, maxY), DLPoint(minX, maxY),
                              DLPoint(minX, minY)};
  SetPoints(outline, 5);
}

bool CRedlineElement::ReadMrkExtents(ILegacyMarkupRecord& record, DLRect& out, bool /*flag*/) {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  if (!record.ReadReals(u"EXT", &x1, &y1, &x2, &y2, false)) return false;
  out = DLRect::FromBounds(static_cast<float>(std::min(x1, x2)), static_cast<float>(std::min(y1, y2)),
                           static_cast<float>(std::max(x1, x2)), static_cast<float>(std::max(y1, y2)));
  return true;
}

int CRedlineElement::MrkToWorldPointArray(DLPoint* points, int count) {
  if (points == nullptr || count <= 0) return 0;
  if (page_ == nullptr) return count;
  const DLMatrix& toWorld = page_->GetMatrix();
  for (int i = 0; i < count; ++i) points[i] = toWorld.TransformPoint(points[i]);
  return count;
}

void CRedlineElement::MrkToWorldPoints() { MrkToWorldPointArray(points_.get(), pointCount_); }

void CRedlineElement::MrkToWorldRect(DLRect& rect) {
  if (page_ == nullptr) return;
  const DLMatrix& toWorld = page_->GetMatrix();
  const DLPoint a = toWorld.TransformPoint(DLPoint(rect.minX, rect.minY));
  const DLPoint b = toWorld.TransformPoint(DLPoint(rect.maxX, rect.maxY));
  rect = DLRect::FromBounds(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace OXU
