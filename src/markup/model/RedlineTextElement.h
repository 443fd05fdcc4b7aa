// The text markup: a text box between two points.
#pragma once

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"

namespace OXU {

class CRedlineTextElement : public CRedlineElement {
 public:
  CRedlineTextElement() : CRedlineElement(kRedlineText, u"Text") { closed_ = true; }

  // The box is always told by two points.
  int GetPointCount() const override { return 2; }
  // A text being edited keeps its angle.
  bool CanRotate() const override { return !editing_; }
  // The text colour, and the background colour when the box is filled with it.
  bool CollectColors(RedlineColorSet& colors) const override;

  bool IsEditing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }
  bool IsCaretShown() const { return caretShown_; }

 protected:
  bool editing_ = false;
  bool caretShown_ = true;
};

}  // namespace OXU
