#include "markup/model/RedlinePolylineElements.h"

#include "foundation/XMLElement.h"
#include "markup/model/ILegacyMarkupRecord.h"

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

bool CRedlinePolyLineElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  ReadMrkPoints(record, false);
  MrkToWorldPoints();
  return true;
}

bool CRedlinePolygonElement::ReadMrk(ILegacyMarkupRecord& record, int /*flavour*/) {
  ReadMrkAttributes(record);
  if (record.GetKeyword().EqualsNoCase(u"RECT")) {
    DLRect r;
    ReadMrkExtents(record, r, false);
    const DLPoint corners[4] = {DLPoint(r.minX, r.minY), DLPoint(r.maxX, r.minY), DLPoint(r.maxX, r.maxY),
                                DLPoint(r.minX, r.maxY)};
    SetPoints(corners, 4);
  } else {
    ReadMrkPoints(record, false);
  }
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

}  // namespace OXU
