// Three-part version numbers ("4.0.1") with their ordering.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU::System {

// A total order over T: each class says how it compares, and the six comparisons follow from
// that; they are virtual so that a class that changes equality changes both of its forms.
template <typename T>
class IOrderable {
 public:
  virtual ~IOrderable() = default;
  // Negative, 0 or positive as this orders before, with or after the other.
  virtual int Compare(const T& other) const = 0;

  virtual bool operator==(const T& other) const { return Compare(other) == 0; }
  virtual bool operator!=(const T& other) const { return !(*this == other); }
  virtual bool operator<(const T& other) const { return Compare(other) < 0; }
  virtual bool operator<=(const T& other) const { return Compare(other) <= 0; }
  virtual bool operator>(const T& other) const { return Compare(other) > 0; }
  virtual bool operator>=(const T& other) const { return Compare(other) >= 0; }
};

class versionT : public IOrderable<versionT> {
 public:
  versionT() = default;
  versionT(uint32_t major, uint32_t minor, uint32_t revision)
      : major(major), minor(minor), revision(revision) {}

  int Compare(const versionT& other) const override;
  // major.minor.revision in decimal.
  DLString ToString() const;
  // The first three decimal numbers of the text, whatever separates them; a number not found
  // stays 0, and a null text gives 0.0.0.
  static versionT Parse(const char16_t* text);

  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t revision = 0;
};

}  // namespace OXU::System
