// The tools that draw a markup and attach a changemark note to it in the same gesture: the
// rectangle cloud (the note 3 units inside its top left corner), the highlight and the two text
// tools (the note left of the markup's top left corner) and the Byzantine arrow (the note beyond
// its end). The markup and the note are each one undoable creation; the note's entry in the
// changemark list opens, waiting for its text.
#pragma once

#include <type_traits>

#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "view/IRedlineableController.h"
#include "view/ZODController.h"
#include "view/ZODRedlineCreateTools.h"
#include "view/ZODRedlineSourceTextTools.h"
#include "view/ZODView.h"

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

// The gesture's steps, the markup's creation and the note's, form one undo group that the
// application opens at the start and closes when the note is completed; a gesture that keeps no
// markup discards it. The markup is the note's subject, which goes with a note abandoned. The
// tools over the page's text hand the selected text to the controller while the note is made.
template <class Tool>
class CPlusChangemark : public Tool {
 public:
  CPlusChangemark(int toolId, int cursorId, int32_t elementType, ChangemarkPlacement placement)
      : Tool(toolId, cursorId, elementType), placement_(placement) {}

  bool Cancel() override {
    const bool cancelled = Tool::Cancel();
    if (cancelled) AbandonGroup();
    return cancelled;
  }

 protected:
  static constexpr bool kMarksPageText = std::is_base_of_v<CRedlineCreate_SourceTextTool, Tool>;

  bool BeginCreate() override {
    ZODController* controller = this->GetController();
    IRedlineableDisplayListApp* app = Application();
    if (app != nullptr && controller != nullptr)
      app->BeginChangemarkGroup(this->ActiveDocument(), controller->GetCurrentPage(),
                                dynamic_cast<IRedlineEventView*>(controller));
    const bool begun = Tool::BeginCreate();
    if (!begun) AbandonGroup();
    return begun;
  }
  bool CompleteGeometry(CRedlineElement& element) override {
    const bool kept = Tool::CompleteGeometry(element);
    if (!kept) AbandonGroup();
    return kept;
  }
  void AfterCreate(CRedlineElement& element) override {
    Tool::AfterCreate(element);
    IRedlineableDisplayListApp* app = Application();
    IRedlineableController* markups =
        this->GetController() != nullptr ? this->GetController()->GetRedlineableControllerInterface() : nullptr;
    RECT note{};
    if (app == nullptr || markups == nullptr || element.GetTypeId() != this->GetElementType() ||
        this->GetViewState() == nullptr ||
        !ChangemarkNoteRect(element, *this->GetViewState(), placement_, this->DefaultChangemarkSize(), note))
      return;
    app->SetChangemarkSubject(&element);
    if constexpr (kMarksPageText) markups->SetChangemarkSourceText(SelectedText());
    this->AddChangemarkForMarkup(note, element);
    if constexpr (kMarksPageText) markups->SetChangemarkSourceText(DLString());
  }

 private:
  IRedlineableDisplayListApp* Application() const {
    const ZODRedlineDocument* document = this->ActiveDocument();
    return document != nullptr ? document->GetOwner() : nullptr;
  }
  void AbandonGroup() {
    if (IRedlineableDisplayListApp* app = Application()) app->AbandonChangemarkGroup(-1);
  }
  DLString SelectedText() const {
    DLString text;
    if (const ZODView* view = this->GetView(); view != nullptr && view->HasHighlights()) view->CollectHighlightText(text);
    return text;
  }

  ChangemarkPlacement placement_;
};

}  // namespace OXU
