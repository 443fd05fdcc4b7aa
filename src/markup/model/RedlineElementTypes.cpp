/*
 * Turns an XML element name, an old-format record keyword or a type id into what the program knows
 * about that kind of markup. Both name lookups walk one table and give an id, which
 * CreateRedlineElement turns into a new object and PropertyMaskForType into its property bits.
 * Their miss value 0 needs no special test: the factory gives null for it and the mask is 0. A new
 * type needs its own entry in the mask table, the name table and the switch, since none is derived
 * from another.
 */
#include "markup/model/RedlineElementTypes.h"

#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineCloudElement.h"
#include "markup/model/RedlineEllipseElements.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/RedlineLineElements.h"
#include "markup/model/RedlineMeasureElements.h"
#include "markup/model/RedlinePolylineElements.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/RedlineStampElement.h"
#include "markup/model/RedlineTextElement.h"

namespace OXU {

namespace {

// Index = type id; id 9 has a mask but no class, 26 and 30 have no properties.
constexpr PropertyMask kMaskByType[31] = {
    0,          0xC07,     0xC07,     0xC07,     0xC07,     0xC0F,     0xC0F,     0xC0F,
    0xC07,      0xC04,     0x1FF4,    0xC04,     0xC05,     0xC04,     0xC07,     0xC07,
    0x600C00,   0xC00,     0xC07,     0x1FEC07,  0x2800C00, 0x2800C00, 0x3800C00, 0x3800C00,
    0x3800C00,  0x800C00,  0,         0xC04,     0x4000C00, 0xC04,     0,
};

struct TypeNames {
  int32_t typeId;
  const char16_t* xmlName;
  const char16_t* legacyKeyword;  // null: the older text format has no record of the type
};

// The rows are searched from the top and the first match wins, so names and non-null keywords must
// stay unique. The names are matched against files, so a changed one no longer finds its type in
// files written before. Id 9 has no row, which leaves 29 rows for ids 1 to 30.
constexpr TypeNames kTypeNames[] = {
    {kRedlineLine, u"Line", nullptr},
    {kRedlinePolyline, u"Polyline", u"MLIN"},
    {kRedlineNonEditPolyline, u"NonEditPolyline", u"SKCH"},
    {kRedlineArc, u"Arc", u"ARC"},
    {kRedlineEllipse, u"Ellipse", u"ELPS"},
    {kRedlinePolygon, u"Polygon", u"PGON"},
    {kRedlineNonEditPolygon, u"NonEditPolygon", u"RECT"},
    {kRedlineGeometryGroup, u"GeometryGroup", u"XOUT"},
    {kRedlineText, u"Text", u"ASC"},
    {kRedlineChangemark, u"Changemark", u"POST"},
    {kRedlineCloud, u"Cloud", u"CLOUD"},
    {kRedlineRaster, u"Raster", nullptr},
    {kRedlineSquigle, u"Squigle", nullptr},
    {kRedlineNonEditSquigle, u"NonEditSquigle", nullptr},
    {kRedlineBlockout, u"Blockout", nullptr},
    {kRedlineStamp, u"Stamp", nullptr},
    {kRedlineArrowLine, u"ArrowLine", nullptr},
    {kRedlineByzantineArrowLine, u"ByzantineArrowLine", u"LINE"},
    {kRedlineMeasureLine, u"MeasureLine", nullptr},
    {kRedlineMeasurePolyline, u"MeasurePolyline", nullptr},
    {kRedlineMeasurePolygon, u"MeasurePolygon", nullptr},
    {kRedlineMeasureRectangle, u"MeasureRectangle", nullptr},
    {kRedlineMeasureCircle, u"MeasureCircle", nullptr},
    {kRedlineMeasureCount, u"MeasureCount", nullptr},
    {kRedlineChangemarkReply, u"ChangemarkReply", nullptr},
    {kRedlineHighlight, u"Highlight", nullptr},
    {kRedlineSignature, u"Signature", nullptr},
    {kRedlineCheckview, u"Checkview", nullptr},
    {kRedlineCheckviewReply, u"CheckviewReply", nullptr},
};

template <class T>
std::unique_ptr<CRedlineElement> Make() {
  return std::make_unique<T>();
}

}  // namespace

// Negative or larger ids would index outside the 31 entries, so they get 0. That result does not
// prove an id unknown: 26 and 30 get 0 as well, while 9 gets 0xC04 although no object can be made
// for it.
PropertyMask CRedlineElement::PropertyMaskForType(int32_t typeId) {
  return typeId >= 1 && typeId <= 30 ? kMaskByType[typeId] : 0;
}

// A failed name lookup hands over 0, which falls to the default branch, so one null test covers
// both an unknown name and an unknown id.
std::unique_ptr<CRedlineElement> CreateRedlineElement(int32_t typeId) {
  switch (typeId) {
    case kRedlineLine: return Make<CRedlineLineElement>();
    case kRedlinePolyline: return Make<CRedlinePolyLineElement>();
    case kRedlineNonEditPolyline: return Make<CRedlineNonEditPolylineElement>();
    case kRedlineArc: return Make<CRedlineArcElement>();
    case kRedlineEllipse: return Make<CRedlineEllipseElement>();
    case kRedlinePolygon: return Make<CRedlinePolygonElement>();
    case kRedlineNonEditPolygon: return Make<CRedlineNonEditPolygonElement>();
    case kRedlineGeometryGroup: return Make<CRedlineGeometryGroupElement>();
    case kRedlineText: return Make<CRedlineTextElement>();
    case kRedlineChangemark: return Make<CRedlineChangemarkElement>();
    case kRedlineCloud: return Make<CRedlineCloudElement>();
    case kRedlineRaster: return Make<CRedlineRasterElement>();
    case kRedlineSquigle: return Make<CRedlineSquigleElement>();
    case kRedlineNonEditSquigle: return Make<CRedlineNonEditSquigleElement>();
    case kRedlineBlockout: return Make<CRedlineBlockoutElement>();
    case kRedlineStamp: return Make<CRedlineStampElement>();
    case kRedlineArrowLine: return Make<CRedlineArrowLineElement>();
    case kRedlineByzantineArrowLine: return Make<CRedlineByzantineArrowLineElement>();
    case kRedlineMeasureLine: return Make<CRedlineMeasureLineElement>();
    case kRedlineMeasurePolyline: return Make<CRedlineMeasurePolylineElement>();
    case kRedlineMeasurePolygon: return Make<CRedlineMeasurePolygonElement>();
    case kRedlineMeasureRectangle: return Make<CRedlineMeasureRectangleElement>();
    case kRedlineMeasureCircle: return Make<CRedlineMeasureCircleElement>();
    case kRedlineMeasureCount: return Make<CRedlineMeasureCountElement>();
    case kRedlineChangemarkReply: return Make<CRedlineChangemarkReplyElement>();
    case kRedlineHighlight: return Make<CRedlineHighlightElement>();
    case kRedlineSignature: return Make<CRedlineSignatureElement>();
    case kRedlineCheckview: return Make<CRedlineCheckviewElement>();
    case kRedlineCheckviewReply: return Make<CRedlineCheckviewReplyElement>();
    default: return nullptr;
  }
}

// The word "line" gives kRedlineLine here but kRedlineByzantineArrowLine in the keyword lookup, so
// the two functions cannot stand in for each other.
int32_t RedlineTypeFromXmlName(const DLString& name) {
  for (const TypeNames& type : kTypeNames) {
    if (name.EqualsNoCase(type.xmlName)) return type.typeId;
  }
  return 0;
}

int32_t RedlineTypeFromLegacyKeyword(const DLString& keyword) {
  for (const TypeNames& type : kTypeNames) {
    // The null test must come first, as 18 of the 29 rows have no keyword to compare with.
    if (type.legacyKeyword != nullptr && keyword.EqualsNoCase(type.legacyKeyword)) return type.typeId;
  }
  return 0;
}

}  // namespace OXU
