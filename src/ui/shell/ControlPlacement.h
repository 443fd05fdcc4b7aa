// Where an Extension document puts a button it declares: the target container, the declaration,
// and a fixed position, an alignment zone, or a place before or after another widget.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/DLString.h"

namespace OXU {

struct ControlDeclaration {
  bool isButton = true;
  int32_t xid = 0;
  DLString text;
  DLString tooltip;
  int32_t paddingLeft = 0;
  int32_t paddingRight = 0;
};

struct ControlPlacement {
  enum class Kind { Fixed, Relative, Ordered };

  int32_t containerId = 0;
  std::optional<ControlDeclaration> control;
  Kind kind = Kind::Relative;
  int32_t x = 0, y = 0;       // fixed
  int32_t alignment = 0;      // relative: the zone
  int32_t pivotXid = 0;       // ordered
  bool preOrder = false;      // ordered: before the pivot
};

}  // namespace OXU
