// Three-part version numbers ("4.0.1") with their ordering.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU::System {

template <typename T>
class IOrderable {
 public:
  virtual ~IOrderable() = default;
  // Negative, 0 or positive as this orders before, with or after the other.
  virtual int CompareTo(const T& other) const = 0;

  bool operator<(const T& other) const { return CompareTo(other) < 0; }
  bool operator>(const T& other) const { return CompareTo(other) > 0; }
  bool operator==(const T& other) const { return CompareTo(other) == 0; }
};

class versionT : public IOrderable<versionT> {
 public:
  versionT() = default;
  versionT(uint32_t major, uint32_t minor, uint32_t revision)
      : major(major), minor(minor), revision(revision) {}

  int CompareTo(const versionT& other) const override;
  // major.minor.revision in decimal.
  DLString ToString() const;

  uint32_t major = 0;
  uint32_t minor = 0;
  uint32_t revision = 0;
};

}  // namespace OXU::System
