// Straight markups between two points: the plain line, the arrow line with one fixed head, and
// the arrow line with two configurable heads (the only type with arrow properties).
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineLineElement : public CRedlineElement {
 public:
  CRedlineLineElement() : CRedlineElement(kRedlineLine, u"Line") {}
};

class CRedlineArrowLineElement : public CRedlineLineElement {
 public:
  CRedlineArrowLineElement() { BecomeType(kRedlineArrowLine, u"ArrowLine", true); }
  // The arrow line keeps a device rectangle of its own.
  RECT GetBounds() const override { return ownBounds_; }

 protected:
  RECT ownBounds_{0, 0, 0, 0};
};

class CRedlineByzantineArrowLineElement : public CRedlineLineElement {
 public:
  CRedlineByzantineArrowLineElement() { BecomeType(kRedlineByzantineArrowLine, u"ByzantineArrowLine", true); }
};

}  // namespace OXU
