// The tools that draw a markup and attach a changemark note to it in the same gesture: the
// rectangle cloud (the note 3 units inside its top left corner), the highlight and the two text
// tools (the note left of the markup's top left corner) and the Byzantine arrow (the note beyond
// its end). The markup and the note are each one undoable creation; the note's entry in the
// changemark list opens, waiting for its text.
#pragma once

#include "view/ZODRedlineCreateTools.h"

namespace OXU {

// Where the note goes, from the markup's bounds on the screen and the note size n.
enum class ChangemarkPlacement {
  kInsideTopLeft,  // inside the markup, 3 units in from its top left corner
  kLeftOfTopLeft,  // an n by n square ending 3 units left of the top left corner
  kBeyondEnd,      // an n by n square beyond the second point, clear of the arrow's head
};

// The device rectangle of the note for a markup; false when the markup gives none (an arrow
// without two points).
bool ChangemarkNoteRect(const CRedlineElement& markup, const ZODViewState& view, ChangemarkPlacement placement,
                        int size, RECT& out);

template <class Tool>
class CPlusChangemark : public Tool {
 public:
  CPlusChangemark(int toolId, int cursorId, int32_t elementType, ChangemarkPlacement placement)
      : Tool(toolId, cursorId, elementType), placement_(placement) {}

 protected:
  void AfterCreate(CRedlineElement& element) override {
    Tool::AfterCreate(element);
    RECT note{};
    if (element.GetTypeId() == this->GetElementType() && this->GetViewState() != nullptr &&
        ChangemarkNoteRect(element, *this->GetViewState(), placement_, this->DefaultChangemarkSize(), note))
      this->AddChangemarkForMarkup(note, element);
  }

 private:
  ChangemarkPlacement placement_;
};

}  // namespace OXU
