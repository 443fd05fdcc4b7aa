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

template <class T>
std::unique_ptr<CRedlineElement> Make() {
  return std::make_unique<T>();
}

}  // namespace

PropertyMask CRedlineElement::PropertyMaskForType(int32_t typeId) {
  return typeId >= 1 && typeId <= 30 ? kMaskByType[typeId] : 0;
}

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

}  // namespace OXU
