// The markup controller as the views reach it; the markup controller implements it.
#pragma once

#include <cstdint>

namespace OXU {

// What a view asks of the markup controller.
class IRedlineableController {
 public:
  virtual ~IRedlineableController() = default;
  // Takes the markup with the 16-byte identifier out of the selection.
  virtual void DeselectMarkup(const uint8_t* id) = 0;
};

}  // namespace OXU
