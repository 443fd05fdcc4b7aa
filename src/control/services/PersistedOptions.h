// The options the parameter object keeps in the settings file for other parts of the viewer:
// the redaction options, the measurement categories and the compare options. Each keeps its
// values as named texts; their users read and write them through the accessors here.
#pragma once

#include <cstdint>

#include "control/services/NamedValuesObject.h"
#include "geometry/DLColor.h"

namespace OXU {

// The redaction options by option id 0 to 11; lists are entries joined by "<|>".
class CRedactionOptions : public NamedValuesObject {
 public:
  static constexpr int kOptionCount = 12;
  CRedactionOptions();
  // Another id reads as empty and is ignored on setting.
  DLString GetOption(int optionId) const;
  void SetOption(int optionId, const DLString& text);
};

// The measurement categories, seeded with the field values the viewer starts from.
class CMeasureCategorySettings : public NamedValuesObject {
 public:
  CMeasureCategorySettings();
};

// The compare view mode and the three colours of a compare (first, second, third).
class CCompareOptions : public NamedValuesObject {
 public:
  CCompareOptions();
  int32_t GetMode() const { return GetNumber(u"Mode"); }
  void SetMode(int32_t mode) { SetNumber(u"Mode", mode); }
  // Colours are kept as 32-bit numbers with red in the low byte.
  DLColor GetColor(int which) const;
  void SetColor(int which, DLColor color);
};

}  // namespace OXU
