// What undo events and log events ask of a markup document's list of measure categories:
// making a category, reading and replacing its values, deleting and restoring it, and telling
// the host that the list changed. Categories are named by their GUID.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "markup/model/CMeasureCategory.h"
#include "platform/wintypes.h"

namespace OXU {

// The values of one category; the unit settings hold kind (0 length, 1 area, 2 count), unit,
// system, fraction precision and decimal precision in that order.
struct MeasureCategoryValues {
  DLString name;
  MeasureUnitSettings units;
  DLColor color;
  bool editable = true;

  int32_t Type() const { return units.values[0]; }
  int32_t Unit() const { return units.values[1]; }
  int32_t System() const { return units.values[2]; }
  int32_t FractionPrecision() const { return units.values[3]; }
  int32_t DecimalPrecision() const { return units.values[4]; }
};

class IMeasureCategoryList {
 public:
  // A new category with the values; its GUID.
  virtual GUID CreateCategory(const MeasureCategoryValues& values) = 0;
  // False when no category has the GUID.
  virtual bool GetValues(const GUID& category, MeasureCategoryValues& out) const = 0;
  // Name, colour and unit settings (the editable flag stays).
  virtual void SetValues(const GUID& category, const MeasureCategoryValues& values) = 0;
  // Quietly only the flag changes; otherwise the deletion is logged and the category's
  // measurement markups are deleted or restored with it. Nothing for an unknown GUID.
  virtual void SetDeleted(const GUID& category, bool deleted, bool quiet) = 0;
  // Tells the host that the categories changed.
  virtual void NotifyChanged() = 0;
  // The category of the GUID, or null.
  virtual CMeasureCategory* FindByGuid(const GUID& category) const = 0;

 protected:
  ~IMeasureCategoryList() = default;
};

}  // namespace OXU
