// The ellipse (closed) and the arc built on it (open: always an outline in its colour).
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineEllipseElement : public CRedlineElement {
 public:
  CRedlineEllipseElement() : CRedlineElement(kRedlineEllipse, u"Ellipse") { closed_ = true; }

  // Only a true ellipse can be a hide area or a highlight; an arc is neither.
  bool IsDrawnAsMarkup() const override { return !IsHideArea(); }
  bool IsHideArea() const override { return GetTypeId() == kRedlineEllipse && GetDrawStyle() == kDrawHide; }
  bool CollectColors(RedlineColorSet& colors) const override;
  bool UsesHighlightFill() const override {
    return GetTypeId() == kRedlineEllipse && GetDrawStyle() == kDrawHighlight;
  }
};

class CRedlineArcElement : public CRedlineEllipseElement {
 public:
  CRedlineArcElement() {
    BecomeType(kRedlineArc, u"Arc", true);
    closed_ = false;
  }

  bool CollectColors(RedlineColorSet& colors) const override {
    colors.insert(*GetColor());
    return false;
  }
};

}  // namespace OXU
