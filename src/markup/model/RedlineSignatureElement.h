// The signature markup: a box that receives a signature image, initials, a name, a date, a
// seal or a title. Its stored view starts as a unit page shown fitted in a unit viewport.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineSignatureElement : public CRedlineElement {
 public:
  CRedlineSignatureElement();

  bool UsesHighlightFill() const override { return true; }
};

}  // namespace OXU
