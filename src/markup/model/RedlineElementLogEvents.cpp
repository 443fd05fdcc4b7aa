/*
 * Writes markup and measure category changes to the activity log and reads the GUIDs back out of
 * it. A constructor opens its event and then adds properties to whatever event is open, so the
 * opening call has to come first; events about one markup leave that, and the leading GUID, to a
 * shared base constructor. Coded category values are turned into words through tables indexed by
 * the code. The readers at the end take the hexadecimal GUID texts from a log walker and leave the
 * caller's value alone when there is nothing usable.
 */
#include "markup/model/RedlineElementLogEvents.h"

#include <cmath>

#include "foundation/Guid.h"
#include "foundation/HexBytes.h"
#include "foundation/LogManager.h"
#include "foundation/LogWalker.h"
#include "geometry/GeometryTolerance.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// The returned pointer belongs to the caller's text, which must stay alive and unchanged until the
// property has been logged. A null GUID gives an empty text.
const char16_t* GuidTextOf(const GUID* guid, DLString& text) {
  text = guid != nullptr ? System::GuidToHexString(*guid) : DLString();
  return text.GetData();
}

// Callers pass GetData() of the returned temporary straight into a log call; it lives until that
// call's full expression ends, so the pointer must not be kept for later.
DLString RealText(double value) {
  DLString text;
  text.AppendReal(value);
  return text;
}

// In these tables the position is the stored code, so reordering or inserting entries changes what
// existing codes are logged as. Unit code 2 gives "meters"; code 9 is past the end and is logged
// as "9".
const char16_t* const kCategoryTypes[] = {u"length", u"area", u"count"};
const char16_t* const kCategoryUnits[] = {u"inches", u"feet", u"meters", u"mms", u"cms",
                                          u"miles", u"kms", u"unitless", u"yards"};
const char16_t* const kCategorySystems[] = {u"englishArch", u"english", u"metric", u"unitless"};
const char16_t* const kFractionPrecisions[] = {u"1", u"1/2", u"1/4", u"1/8", u"1/16"};
const char16_t* const kDecimalPrecisions[] = {u"1", u"0.1", u"0.01", u"0.001", u"0.0001", u"0.00001"};
// Must stay the index of "englishArch" in kCategorySystems, since it decides which precision table
// applies.
constexpr int kEnglishArchitectural = 0;

// The text of a coded value; a code outside the table is written as its number.
template <size_t N>
DLString CodeText(const char16_t* const (&table)[N], int32_t code) {
  return code >= 0 && static_cast<size_t>(code) < N ? DLString(table[code]) : DLString(code);
}

// Architectural English values are fractions of an inch; every other system counts decimals.
DLString PrecisionText(const MeasureCategoryValues& values) {
  // System 0 with fraction precision 3 gives "1/8"; system 2 with decimal precision 2 gives
  // "0.01".
  return values.System() == kEnglishArchitectural ? CodeText(kFractionPrecisions, values.FractionPrecision())
                                                  : CodeText(kDecimalPrecisions, values.DecimalPrecision());
}

void LogCategoryColor(const DLColor& color) { LogColorProperty(u"color", color.ToColorRef()); }

// The 32 hexadecimal digits of a property, as 16 bytes; a missing or short text leaves out as it is.
void ReadGuidProperty(const CLogWalker& walker, const char16_t* name, GUID& out) {
  // Characters after the first 32 are ignored.
  const DLString* text = walker.GetProperty(name);
  if (text == nullptr || text->GetLength() < 32) return;
  char narrow[33] = {};
  for (int i = 0; i < 32; ++i) {
    const char16_t c = text->GetData()[i];
    // A plain cast would keep only the low byte and could make a valid digit of a foreign
    // character: U+0141 would become "A". The question mark keeps the position filled without
    // posing as a digit.
    narrow[i] = c < 0x80 ? static_cast<char>(c) : '?';
  }
  // The bytes go over the GUID in memory order, which relies on the structure being exactly 16
  // bytes.
  System::HexToBytes16(narrow, reinterpret_cast<uint8_t*>(&out));
}

}  // namespace

// Runs before the body of a derived constructor, so the event is already open and has its GUID
// when the derived class adds its own properties.
CRedlineElementLogEvent::CRedlineElementLogEvent(const char16_t* eventName, const GUID* guid) {
  LogBeginEvent(eventName);
  DLString text;
  LogProperty(u"guid", GuidTextOf(guid, text));
}

CRedlineElement_Create_LogEvent::CRedlineElement_Create_LogEvent() { LogBeginEvent(u"RedlineElement_Create"); }

// Opens no event itself: the properties go to the event open at the time, so call it while the
// creation event is still in scope and after the markup has its GUID, page and points. A null
// element adds nothing.
void LogCreatedElement(CRedlineElement* element) {
  if (element == nullptr) return;
  LogProperty(u"redline_element_type", element->GetTypeName().GetData());
  DLString text;
  LogProperty(u"guid", GuidTextOf(&element->GetGuid(), text));
  if (element->GetPage() != nullptr) LogProperty(u"page", DLString(element->GetPage()->GetPageIndex()).GetData());
  DLRect extents;
  element->ComputeBounds(extents);
  LogRectProperty(u"location", extents.minX, extents.minY, extents.maxX, extents.maxY);
  // A blockout is logged with its redaction colour, other types with their ordinary one; a null
  // colour leaves the property out.
  const DLColor* color =
      element->GetTypeId() == kRedlineBlockout ? element->GetBlockoutColor() : element->GetColor();
  if (color != nullptr) LogColorProperty(u"color", color->ToColorRef());
}

// Both GUIDs share one text buffer, so the old one must be logged before the new one overwrites
// it.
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

// The category GUID arrives as text and is logged as it stands, without passing through
// GuidTextOf.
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
  // The base constructor has already opened the event, so with a matrix missing it still carries
  // the markup's GUID.
  if (from == nullptr || to == nullptr) return;
  // The axes and what follows from them are taken as floats.
  const auto length = [](double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    return std::sqrt(fx * fx + fy * fy);
  };
  // The direction of the transformed x axis. From the identity to a quarter turn with doubled
  // size, m00 is 0 and m01 is 2, which gives 90 degrees and a scale of 2 on both axes.
  const auto angle = [](const DLMatrix* m) {
    return std::atan2(static_cast<float>(m->m01()), static_cast<float>(m->m00()));
  };
  // Each angle lies within 180 degrees of zero, so the difference can approach a full turn either
  // way: from 170 to -170 degrees it is -340, the same turn as 20.
  const float turn = angle(to) - angle(from);
  if (!NearlyZero(turn)) LogProperty(u"degrees", RealText(turn * kDegreesPerRadian).GetData());
  const float scaleX = length(to->m00(), to->m01()) / length(from->m00(), from->m01());
  const float scaleY = length(to->m10(), to->m11()) / length(from->m10(), from->m11());
  if (!NearlyEqual(scaleX, 1.0) || !NearlyEqual(scaleY, 1.0)) LogPointProperty(scaleX, scaleY, u"scale");
  // This is the difference of the translation parts alone, so a turn or resize about a point away
  // from the origin also shows up as a move.
  const float dx = static_cast<float>(to->m20() - from->m20());
  const float dy = static_cast<float>(to->m21() - from->m21());
  if (!NearlyZero(dx) || !NearlyZero(dy)) LogPointProperty(dx, dy, u"move");
}

CRedlineElement_SetLogNote_LogEvent::CRedlineElement_SetLogNote_LogEvent(const GUID* guid, const DLString& logNote)
    : CRedlineElementLogEvent(u"RedlineElement_SetLogNote", guid) {
  LogProperty(u"lognote", logNote.GetData());
}

CRedlineElement_PerformRedaction_LogEvent::CRedlineElement_PerformRedaction_LogEvent(const GUID* guid,
                                                                                     int charactersRemoved,
                                                                                     bool rasterDataWasRemoved,
                                                                                     bool vectorDataWasRemoved)
    : CRedlineElementLogEvent(u"RedlineElement_PerformRedaction", guid) {
  // Zero characters leave the property out, while the two flags below are written whether true or
  // false.
  if (charactersRemoved > 0) LogProperty(u"textremoved", DLString(charactersRemoved).GetData());
  LogBoolProperty(u"rasterdatawasremoved", rasterDataWasRemoved);
  LogBoolProperty(u"vectordatawasremoved", vectorDataWasRemoved);
}

CRedlineElement_Paste_LogEvent::CRedlineElement_Paste_LogEvent() { LogBeginEvent(u"RedlineElement_Paste"); }

// Opens the event itself because the name comes before the GUID here, whereas the shared base
// constructor would write the GUID first.
CRedlineElement_CreateMeasureCategory_LogEvent::CRedlineElement_CreateMeasureCategory_LogEvent(
    const GUID* category, const MeasureCategoryValues& values) {
  LogBeginEvent(u"CRedlineElement_CreateMeasureCategory");
  LogProperty(u"name", values.name.GetData());
  DLString text;
  LogProperty(u"guid", GuidTextOf(category, text));
  LogCategoryColor(values.color);
  LogProperty(u"type", CodeText(kCategoryTypes, values.Type()).GetData());
  LogProperty(u"unit", CodeText(kCategoryUnits, values.Unit()).GetData());
  LogProperty(u"system", CodeText(kCategorySystems, values.System()).GetData());
  LogProperty(u"precision", PrecisionText(values).GetData());
  LogBoolProperty(u"editable", values.editable);
}

CRedlineElement_EditMeasureCategory_LogEvent::CRedlineElement_EditMeasureCategory_LogEvent(
    const GUID* category, const MeasureCategoryValues& now, const MeasureCategoryValues& before)
    : CRedlineElementLogEvent(u"CRedlineElement_EditMeasureCategory", category) {
  if (now.name.Compare(before.name.GetData()) != 0) LogProperty(u"name", now.name.GetData());
  if (!(now.color == before.color)) LogCategoryColor(now.color);
  if (now.Type() != before.Type()) LogProperty(u"type", CodeText(kCategoryTypes, now.Type()).GetData());
  if (now.Unit() != before.Unit()) LogProperty(u"unit", CodeText(kCategoryUnits, now.Unit()).GetData());
  if (now.System() != before.System())
    LogProperty(u"system", CodeText(kCategorySystems, now.System()).GetData());
  // Only the precision that the new system uses is compared. For a metric category a decimal
  // precision going from 2 to 3 is logged as "0.001", while a change of its fraction precision is
  // ignored.
  const bool precisionChanged = now.System() == kEnglishArchitectural
                                    ? now.FractionPrecision() != before.FractionPrecision()
                                    : now.DecimalPrecision() != before.DecimalPrecision();
  if (precisionChanged) LogProperty(u"precision", PrecisionText(now).GetData());
}

void ReadLogGuid(const CLogWalker* walker, GUID& out) {
  if (walker != nullptr) ReadGuidProperty(*walker, u"guid", out);
}

// The two are read independently: if one text is missing or short, only that GUID keeps its former
// value, so callers should initialise both.
void ReadLogGuidPair(const CLogWalker* walker, GUID& oldGuid, GUID& newGuid) {
  if (walker == nullptr) return;
  ReadGuidProperty(*walker, u"old_guid", oldGuid);
  ReadGuidProperty(*walker, u"new_guid", newGuid);
}

}  // namespace OXU
