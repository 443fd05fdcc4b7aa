// The stamp: a group of markups from a stamp template placed as one.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineStampElement : public CRedlineElement {
 public:
  CRedlineStampElement() : CRedlineElement(kRedlineStamp, u"Stamp") {}

  // Legacy records place stamps through the document; every record is accepted.
  bool ReadMrk(ILegacyMarkupRecord& /*record*/, int /*flavour*/) override { return true; }
};

}  // namespace OXU
