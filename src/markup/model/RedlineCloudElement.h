// The cloud: a closed outline stroked as a chain of bumps.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineCloudElement : public CRedlineElement {
 public:
  CRedlineCloudElement() : CRedlineElement(kRedlineCloud, u"Cloud") { closed_ = true; }

  // The cloud keeps a device rectangle of its own.
  RECT GetBounds() const override { return ownBounds_; }
  // A simple cloud (a rectangle) has no points to edit.
  bool CanEditPoints() const override { return !simple_; }

  bool IsSimple() const { return simple_; }
  void SetSimple(bool simple) { simple_ = simple; }

 protected:
  bool simple_ = false;
  RECT ownBounds_{0, 0, 0, 0};
};

}  // namespace OXU
