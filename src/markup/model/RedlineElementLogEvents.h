// Activity-log events of markup changes: each is a scoped object that begins its event with
// its properties when made and ends it when destroyed, so that what the change itself logs
// nests inside. Markups are named by their GUID as 32 upper-case hexadecimal digits.
#pragma once

#include "foundation/DLString.h"
#include "foundation/LogEvents.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "markup/model/IMeasureCategoryList.h"
#include "platform/wintypes.h"

namespace OXU {

class CLogWalker;
class CRedlineElement;

// Opened around the making of a markup by a reader, a copy or a tool; LogCreatedElement adds
// what was made.
class CRedlineElement_Create_LogEvent final : public CBaseLogEvent {
 public:
  CRedlineElement_Create_LogEvent();
};

// To the open "RedlineElement_Create": the markup's type name, "guid", "page" (when it has a
// page), its extents as "location" and its colour (a blockout's redaction colour) as "color".
void LogCreatedElement(CRedlineElement* element);

// "old_guid" and "new_guid" of a markup given a new GUID.
class CRedlineElement_RegenGUID_LogEvent final : public CBaseLogEvent {
 public:
  CRedlineElement_RegenGUID_LogEvent(const GUID* oldGuid, const GUID* newGuid);
};

// An event whose first property is a markup's "guid" (a null GUID gives an empty text).
class CRedlineElementLogEvent : public CBaseLogEvent {
 protected:
  CRedlineElementLogEvent(const char16_t* eventName, const GUID* guid);
};

class CRedlineElement_Delete_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_Delete_LogEvent(const GUID* guid)
      : CRedlineElementLogEvent(u"RedlineElement_Delete", guid) {}
};

class CRedlineElement_UnDelete_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_UnDelete_LogEvent(const GUID* guid)
      : CRedlineElementLogEvent(u"RedlineElement_UnDelete", guid) {}
};

class CRedlineElement_Undo_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_Undo_LogEvent(const GUID* guid) : CRedlineElementLogEvent(u"RedlineElement_Undo", guid) {}
};

class CRedlineElement_Redo_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_Redo_LogEvent(const GUID* guid) : CRedlineElementLogEvent(u"RedlineElement_Redo", guid) {}
};

class CRedlineElement_SetComment_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetComment_LogEvent(const GUID* guid, const DLString& comment);
};

class CRedlineElement_SetHyperlink_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetHyperlink_LogEvent(const GUID* guid, const DLString& hyperlink);
};

class CRedlineElement_SetBlockoutColor_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetBlockoutColor_LogEvent(const GUID* guid, const DLColor& color);
};

class CRedlineElement_SetBlockoutEdge_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetBlockoutEdge_LogEvent(const GUID* guid, bool edgesAreDrawn);
};

class CRedlineElement_SetMeasureCategory_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetMeasureCategory_LogEvent(const GUID* guid, const DLString& categoryGuid);
};

class CRedlineElement_Move_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_Move_LogEvent(const GUID* guid, double dx, double dy);
};

// "scale": the lengths of the two vectors of the resize.
class CRedlineElement_Resize_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_Resize_LogEvent(const GUID* guid, double scaleX, double scaleY);
};

class CRedlineElement_Rotate_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_Rotate_LogEvent(const GUID* guid, double degrees);
};

// Only what changed between the two matrices: "degrees", "scale" and "move".
class CRedlineElement_SetElementToWorldMatrix_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetElementToWorldMatrix_LogEvent(const GUID* guid, const DLMatrix* from, const DLMatrix* to);
};

class CRedlineElement_SetLogNote_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_SetLogNote_LogEvent(const GUID* guid, const DLString& logNote);
};

class CRedlineElement_AddPeekThrough_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_AddPeekThrough_LogEvent(const GUID* guid)
      : CRedlineElementLogEvent(u"RedlineElement_AddPeekThrough", guid) {}
};

class CRedlineElement_RemovePeekThrough_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_RemovePeekThrough_LogEvent(const GUID* guid)
      : CRedlineElementLogEvent(u"RedlineElement_RemovePeekThrough", guid) {}
};

// What a redaction removed: how many characters of text ("textremoved", only when some were),
// never the text itself, which must not outlive the redaction in the log; and whether raster
// and vector content went.
class CRedlineElement_PerformRedaction_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_PerformRedaction_LogEvent(const GUID* guid, int charactersRemoved, bool rasterDataWasRemoved,
                                            bool vectorDataWasRemoved);
};

// Opened around a paste of markups, whose own creation events nest inside.
class CRedlineElement_Paste_LogEvent final : public CBaseLogEvent {
 public:
  CRedlineElement_Paste_LogEvent();
};

// A category's fields: "name", "guid", "color", "type", "unit", "system", "precision",
// "editable".
class CRedlineElement_CreateMeasureCategory_LogEvent final : public CBaseLogEvent {
 public:
  CRedlineElement_CreateMeasureCategory_LogEvent(const GUID* category, const MeasureCategoryValues& values);
};

class CRedlineElement_DeleteMeasureCategory_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_DeleteMeasureCategory_LogEvent(const GUID* category)
      : CRedlineElementLogEvent(u"CRedlineElement_DeleteMeasureCategory", category) {}
};

class CRedlineElement_UnDeleteMeasureCategory_LogEvent final : public CRedlineElementLogEvent {
 public:
  explicit CRedlineElement_UnDeleteMeasureCategory_LogEvent(const GUID* category)
      : CRedlineElementLogEvent(u"CRedlineElement_UnDeleteMeasureCategory", category) {}
};

// "guid", then only the fields whose new value differs from the old.
class CRedlineElement_EditMeasureCategory_LogEvent final : public CRedlineElementLogEvent {
 public:
  CRedlineElement_EditMeasureCategory_LogEvent(const GUID* category, const MeasureCategoryValues& now,
                                               const MeasureCategoryValues& before);
};

// The "guid" of the walker's event as 16 bytes (nothing for a null walker); the "old_guid" and
// "new_guid" of a "RedlineElement_RegenGUID".
void ReadLogGuid(const CLogWalker* walker, GUID& out);
void ReadLogGuidPair(const CLogWalker* walker, GUID& oldGuid, GUID& newGuid);

}  // namespace OXU
