// The measurement categories the parameter object keeps in the settings file for the
// measurement settings, as named texts seeded with the field values the viewer starts from.
#pragma once

#include "control/services/NamedValuesObject.h"

namespace OXU {

class CMeasureCategorySettings : public NamedValuesObject {
 public:
  CMeasureCategorySettings();
};

}  // namespace OXU
