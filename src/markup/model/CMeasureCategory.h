// What a measurement markup asks of the measure category it is bound to. The category list of
// a markup document implements it; markups never own their category.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"

namespace OXU {

class CRedlineElement;

// The five settings that describe how a category's values read: the kind first (0 length,
// 1 area, 2 count), then unit, measuring system and the two precisions.
struct MeasureUnitSettings {
  int32_t values[5] = {0, 0, 0, 0, 0};

  static MeasureUnitSettings Of(int32_t kind, int32_t unit, int32_t system, int32_t fraction, int32_t decimals) {
    return MeasureUnitSettings{{kind, unit, system, fraction, decimals}};
  }
};

class CMeasureCategory {
 public:
  virtual ~CMeasureCategory() = default;

  virtual const DLString& GetName() const = 0;
  virtual const DLColor& GetColor() const = 0;
  virtual MeasureUnitSettings GetUnitSettings() const = 0;
  // Markups of a hidden category are neither drawn nor selectable.
  virtual bool IsVisible() const = 0;
  // Takes the markup off the category's list; nothing when it is not on it.
  virtual void RemoveElement(CRedlineElement* element) = 0;
  // Puts the markup on the category's list (once).
  virtual void AddElement(CRedlineElement* element) = 0;
  // The markups on the list that are not deleted.
  virtual int CountLiveElements() const = 0;
  // The text of a value by the category's kind, used when the host does not format it.
  virtual DLString FormatMeasureValue(double value) const = 0;
};

}  // namespace OXU
