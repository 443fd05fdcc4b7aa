// A measure category as a plain record: name, colour, unit settings (kind first), visibility,
// GUID and the measurement markups bound to it (never owned).
#pragma once

#include <vector>

#include "markup/model/CMeasureCategory.h"
#include "platform/wintypes.h"

namespace OXU {

class CMeasureCategoryRecord : public CMeasureCategory {
 public:
  CMeasureCategoryRecord(const GUID& guid, const DLString& name, const DLColor& color, const MeasureUnitSettings& units)
      : guid_(guid), name_(name), color_(color), units_(units) {}

  const DLString& GetName() const override { return name_; }
  const DLColor& GetColor() const override { return color_; }
  MeasureUnitSettings GetUnitSettings() const override { return units_; }
  bool IsVisible() const override { return visible_; }
  void RemoveElement(CRedlineElement* element) override;
  void AddElement(CRedlineElement* element) override;
  int CountLiveElements() const override;
  // The value in plain decimals: units and their names come with the unit settings' owner.
  DLString FormatMeasureValue(double value) const override;

  const GUID& GetGuid() const { return guid_; }
  void SetVisible(bool visible) { visible_ = visible; }
  const std::vector<CRedlineElement*>& GetElements() const { return elements_; }

 private:
  GUID guid_;
  DLString name_;
  DLColor color_;
  MeasureUnitSettings units_;
  bool visible_ = true;
  std::vector<CRedlineElement*> elements_;
};

}  // namespace OXU
