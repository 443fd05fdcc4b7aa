// The markup type registry: type ids, and the one place that makes a markup of a type id.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DLString.h"

namespace OXU {

class CRedlineElement;

// Id 9 has a property mask but no class.
enum RedlineTypeId : int32_t {
  kRedlineLine = 1,
  kRedlinePolyline = 2,
  kRedlineNonEditPolyline = 3,
  kRedlineArc = 4,
  kRedlineEllipse = 5,
  kRedlinePolygon = 6,
  kRedlineNonEditPolygon = 7,
  kRedlineGeometryGroup = 8,
  kRedlineText = 10,
  kRedlineChangemark = 11,
  kRedlineCloud = 12,
  kRedlineRaster = 13,
  kRedlineSquigle = 14,
  kRedlineNonEditSquigle = 15,
  kRedlineBlockout = 16,
  kRedlineStamp = 17,
  kRedlineArrowLine = 18,
  kRedlineByzantineArrowLine = 19,
  kRedlineMeasureLine = 20,
  kRedlineMeasurePolyline = 21,
  kRedlineMeasurePolygon = 22,
  kRedlineMeasureRectangle = 23,
  kRedlineMeasureCircle = 24,
  kRedlineMeasureCount = 25,
  kRedlineChangemarkReply = 26,
  kRedlineHighlight = 27,
  kRedlineSignature = 28,
  kRedlineCheckview = 29,
  kRedlineCheckviewReply = 30,
};

// A new markup of the type with its constructor's defaults; null for 9 and ids outside 1 to 30.
std::unique_ptr<CRedlineElement> CreateRedlineElement(int32_t typeId);

// The type of a markup XML element name, of a record keyword of the older text format; both
// compare without regard to case; 0 for an unknown one.
int32_t RedlineTypeFromXmlName(const DLString& name);
int32_t RedlineTypeFromLegacyKeyword(const DLString& keyword);

}  // namespace OXU
