// The settings a new takeoff category starts from: colour, kind (0 length, 1 area, 2 count),
// measuring system, unit and the two precisions. The parameter object keeps them in the settings
// file as "TakeoffCategory"; values out of range are replaced as they are read, so the fields
// always hold a combination the category dialog can show.
#pragma once

#include <cstdint>

#include "geometry/DLColor.h"
#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class CMeasureCategorySettings : public IPersistedXMLObject {
 public:
  CMeasureCategorySettings() { SetDefaults(); }

  DLString GetSectionName() const override { return u"TakeoffCategory"; }
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  // Red, metres, metric, one decimal, halves, length.
  void SetDefaults() override;

  const DLColor& GetColor() const { return color_; }
  int32_t GetType() const { return type_; }
  int32_t GetSystem() const { return system_; }
  int32_t GetUnits() const { return units_; }
  int32_t GetDecimalPrecision() const { return decimalPrecision_; }
  int32_t GetFractionPrecision() const { return fractionPrecision_; }

 private:
  DLColor color_;
  int32_t type_ = 0;
  int32_t system_ = 2;
  int32_t units_ = 2;
  int32_t decimalPrecision_ = 1;
  int32_t fractionPrecision_ = 1;
};

}  // namespace OXU
