// The control's default markup properties: the current record and the one before the last
// refresh, so that the control can tell whether a refresh changed anything, and the one entry
// through which panels change a default property.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "ui/markup/ZODMarkupProperties.h"

namespace OXU {

class IMarkupManagerOwner;

class MarkupPropertiesManager {
 public:
  explicit MarkupPropertiesManager(IMarkupManagerOwner* owner) : owner_(owner) {}
  virtual ~MarkupPropertiesManager() = default;

  // The current values move to the previous record and the controller's values become the
  // current ones; nothing without a controller. True when the two records now differ.
  bool LoadFromController();
  // Sets one default property (or the selection's, with `applyToSelection`) through the
  // controller: `number` carries sizes and widths, `value` choices, flags and colours (0x00BBGGRR),
  // `text` the font and the hyperlink. A property the controller keeps no default of (comment,
  // arrow widths and lengths, the blockout edge, measure category, inverted measurements,
  // leader) is ignored.
  void ApplyProperty(float number, uint32_t propertyBit, int value, const DLString& text, bool applyToSelection);

  const ZODMarkupProperties& GetCurrent() const { return current_; }
  const ZODMarkupProperties& GetPrevious() const { return previous_; }

 private:
  IMarkupManagerOwner* owner_;
  ZODMarkupProperties current_;
  ZODMarkupProperties previous_;
};

}  // namespace OXU
