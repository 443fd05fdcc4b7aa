#include "markup/model/RedlineElementLogEvents.h"

#include <cmath>

#include "foundation/Guid.h"
#include "foundation/LogManager.h"
#include "geometry/GeometryTolerance.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

const char16_t* GuidTextOf(const GUID* guid, DLString& text) {
  text = guid != nullptr ? System::GuidToHexString(*guid) : DLString();
  return text.GetData();
}

DLString RealText(double value) {
  DLString text;
  text.AppendReal(value);
  return text;
}

}  // namespace

CRedlineElementLogEvent::CRedlineElementLogEvent(const char16_t* eventName, const GUID* guid) {
  LogBeginEvent(eventName);
  DLString text;
  LogProperty(u"guid", GuidTextOf(guid, text));
}

CRedlineElement_Create_LogEvent::CRedlineElement_Create_LogEvent() { LogBeginEvent(u"RedlineElement_Create"); }

void LogCreatedElement(CRedlineElement* element) {
  if (element == nullptr) return;
  LogProperty(u"redline_element_type", element->GetTypeName().GetData());
  DLString text;
  LogProperty(u"guid", GuidTextOf(&element->GetGuid(), text));
  if (element->GetPage() != nullptr) LogProperty(u"page", DLString(element->GetPage()->GetPageIndex()).GetData());
  DLRect extents;
  element->ComputeBounds(extents);
  LogRectProperty(u"location", extents.minX, extents.minY, extents.maxX, extents.maxY);
  const DLColor* color =
      element->GetTypeId() == kRedlineBlockout ? element->GetBlockoutColor() : element->GetColor();
  if (color != nullptr) LogColorProperty(u"color", color->ToColorRef());
}

CRedlineElement_RegenGUID_LogEvent::CRedlineElement_RegenGUID_LogEvent(const GUID* oldGuid, const GUID* newGuid) {
  LogBeginEvent(u"RedlineElement_RegenGUID");
  DLString text;
  LogProperty(u"old_guid", GuidTextOf(oldGuid, text));
  LogProperty(u"new_guid", GuidTextOf(newGuid, text));
}

CRedlineElement_SetComment_LogEvent::CRedlineElement_SetComment_LogEvent(const GUID* guid, const DLString& comment)
    : CRedlineElementLogEvent(u"RedlineElement_SetComment", guid) {
  LogProperty(u"comment", comment.GetData());
}

CRedlineElement_SetHyperlink_LogEvent::CRedlineElement_SetHyperlink_LogEvent(const GUID* guid,
                                                                             const DLString& hyperlink)
    : CRedlineElementLogEvent(u"RedlineElement_SetHyperlink", guid) {
  LogProperty(u"hyperlink", hyperlink.GetData());
}

CRedlineElement_SetBlockoutColor_LogEvent::CRedlineElement_SetBlockoutColor_LogEvent(const GUID* guid,
                                                                                     const DLColor& color)
    : CRedlineElementLogEvent(u"RedlineElement_SetBlockoutColor", guid) {
  LogColorProperty(u"blockoutcolor", color.ToColorRef());
}

CRedlineElement_SetBlockoutEdge_LogEvent::CRedlineElement_SetBlockoutEdge_LogEvent(const GUID* guid,
                                                                                   bool edgesAreDrawn)
    : CRedlineElementLogEvent(u"RedlineElement_SetBlockoutEdge", guid) {
  LogBoolProperty(u"edgesaredrawn", edgesAreDrawn);
}

CRedlineElement_SetMeasureCategory_LogEvent::CRedlineElement_SetMeasureCategory_LogEvent(
    const GUID* guid, const DLString& categoryGuid)
    : CRedlineElementLogEvent(u"RedlineElement_SetMeasureCategory", guid) {
  LogProperty(u"measureCategory", categoryGuid.GetData());
}

CRedlineElement_Move_LogEvent::CRedlineElement_Move_LogEvent(const GUID* guid, double dx, double dy)
    : CRedlineElementLogEvent(u"RedlineElement_Move", guid) {
  LogPointProperty(dx, dy, u"move");
}

CRedlineElement_Resize_LogEvent::CRedlineElement_Resize_LogEvent(const GUID* guid, double scaleX, double scaleY)
    : CRedlineElementLogEvent(u"RedlineElement_Resize", guid) {
  LogPointProperty(scaleX, scaleY, u"scale");
}

CRedlineElement_Rotate_LogEvent::CRedlineElement_Rotate_LogEvent(const GUID* guid, double degrees)
    : CRedlineElementLogEvent(u"RedlineElement_Rotate", guid) {
  LogProperty(u"degrees", RealText(degrees).GetData());
}

CRedlineElement_SetElementToWorldMatrix_LogEvent::CRedlineElement_SetElementToWorldMatrix_LogEvent(
    const GUID* guid, const DLMatrix* from, const DLMatrix* to)
    : CRedlineElementLogEvent(u"RedlineElement_SetElementToWorldMatrix", guid) {
  if (from == nullptr || to == nullptr) return;
  // The axes and what follows from them are taken as floats.
  const auto length = [](double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return std::sqrt(fx * fx + fy * fy);
  };
  const auto angle = [](const DLMatrix* m) {
    return std::atan2(static_cast<float>(m->m01()), static_cast<float>(m->m00()));
  };
  const float turn = angle(to) - angle(from);
  if (!NearlyZero(turn)) LogProperty(u"degrees", RealText(turn * kDegreesPerRadian).GetData());
  const float scaleX = length(to->m00(), to->m01()) / length(from->m00(), from->m01());
  const float scaleY = length(to->m10(), to->m11()) / length(from->m10(), from->m11());
  if (!NearlyEqual(scaleX, 1.0) || !NearlyEqual(scaleY, 1.0)) LogPointProperty(scaleX, scaleY, u"scale");
  const float dx = static_cast<float>(to->m20() - from->m20());
  const float dy = static_cast<float>(to->m21() - from->m21());
  if (!NearlyZero(dx) || !NearlyZero(dy)) LogPointProperty(dx, dy, u"move");
}

}  // namespace OXU
