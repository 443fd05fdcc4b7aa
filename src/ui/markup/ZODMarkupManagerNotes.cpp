// The notes of changemarks: the note dialog for a changemark just made with the changemark tool,
// and for an existing one the user opened. The application's changemark list holds the
// changemark in question as its current entry.
#include <algorithm>

#include "foundation/Guid.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

// Shows the note dialog for the changemark list's current entry and writes the confirmed fields
// back to that list. An entry's index can shift or vanish while the dialog is open, so both
// methods remember the changemark's GUID and search for it again afterwards. For a new changemark,
// cancelling also removes the changemark and the undo step that created it.
constexpr unsigned kTitleProposalString = 752;

// The dialog's type goes into the category field, and EditChangemarkNote fills the dialog with the
// same pairing, so a change to one needs the same change in the other.
ChangemarkNoteFields NoteOf(const ZODChangemarkEditCtrl& dialog) {
  ChangemarkNoteFields fields;
  fields.title = dialog.GetTitle();
  fields.comment = dialog.GetText();
  fields.state = dialog.GetState();
  fields.category = dialog.GetType();
  fields.stateColor = DLColor::FromColorRef(dialog.GetStateColor());
  return fields;
}

// A changemark whose note was cancelled goes with the step that made it: redoing that step would
// bring the changemark back without a note.
void DropCreationStep(ZODRedlineDocument* document, const GUID& changemark) {
  const ZODRedlineEvent* last = document != nullptr ? document->GetLastUndoEvent() : nullptr;
  const int count = document != nullptr ? document->GetUndoEventCount() : 0;
  // The step is dropped when it is the newest one, is a creation, and the undo position stands on
  // it. With 5 steps that position is 4; any other state means later work that must stay.
  if (last == nullptr || last->GetKind() != kRedlineEventCreate || document->GetUndoPosition() != count - 1) return;
  const std::vector<GUID>& made = last->GetElementGuids();
  const auto same = [&](const GUID& guid) { return System::SameGuid(guid, changemark); };
  // The first argument is the number of steps kept and the second the new position: with 5 steps
  // the call is (4, 3), which leaves the position on the last remaining step.
  if (std::any_of(made.begin(), made.end(), same)) document->TruncateUndoList(count - 1, count - 2);
}

}  // namespace

// Gives null when no document is attached, there is no controller, or the application is of
// another type, so callers test just the one pointer.
CRedlineableDisplayListApp* ZODMarkupManager::ChangemarkList() const {
  IRedlineableController* controller = owner_->GetMarkupController();
  if (!IsAttached() || controller == nullptr) return nullptr;
  return dynamic_cast<CRedlineableDisplayListApp*>(owner_->GetMarkupApplication());
}

// Replaces the caller's list pointer as well, since the one from before the dialog may no longer
// be valid. It returns -1 when the list or the changemark is gone.
int ZODMarkupManager::FindChangemarkAfterDialog(GUID guid, CRedlineableDisplayListApp*& list) const {
  list = ChangemarkList();
  return list != nullptr ? list->FindChangemark(&guid) : -1;
}

void ZODMarkupManager::EditNewChangemarkNote() {
  CRedlineableDisplayListApp* list = ChangemarkList();
  const int index = list != nullptr ? list->GetCurrentChangemark() : -1;
  const CRedlineElement* changemark = index >= 0 ? list->GetChangemarkElement(index) : nullptr;
  if (changemark == nullptr) return;
  const GUID guid = changemark->GetGuid();
  const int number = changemarkCounter_ + 1;
  DLString title = ShellString(kTitleProposalString);
  // Pads to two digits: a counter of 4 proposes "05", a counter of 9 proposes "10".
  if (number < 10) title += u"0";
  title += number;
  ZODChangemarkEditCtrl dialog(dialogOwner_);
  dialog.SetTitle(title);
  dialog.SetTypeIndex(lastChangemarkState_);
  dialog.SetSelectTitle(true);
  const bool kept = dialog.DoModal(DialogParent()) == IDOK;
  const int entry = FindChangemarkAfterDialog(guid, list);
  if (entry < 0) return;
  IRedlineableController* controller = owner_->GetMarkupController();
  if (!kept) {
    // Fetched before the deletion, because afterwards the index no longer stands for this
    // changemark.
    ZODRedlineDocument* document = list->GetChangemarkDocument(entry);
    controller->DeleteChangemarkByIndex(entry);
    DropCreationStep(document, guid);
    return;
  }
  list->UpdateChangemarkNote(entry, NoteOf(dialog), dynamic_cast<IRedlineEventView*>(controller));
  // The counter advances just for a kept note, so a cancelled one has its number proposed again.
  changemarkCounter_ = number;
  lastChangemarkState_ = dialog.GetTypeIndex();
}

void ZODMarkupManager::EditChangemarkNote() {
  CRedlineableDisplayListApp* list = ChangemarkList();
  const int index = list != nullptr ? list->GetCurrentChangemark() : -1;
  ChangemarkInfo note;
  GUID guid{};
  // The GUID is read along with the note because it is what identifies the entry after the dialog.
  // If any of these reads fails, no dialog is shown.
  if (index < 0 || !list->GetChangemarkInfo(index, note) || !list->GetChangemarkGuid(index, &guid)) return;
  ZODChangemarkEditCtrl dialog(dialogOwner_);
  dialog.SetTitle(note.title);
  dialog.SetText(note.comment);
  dialog.SetType(note.category);
  dialog.SetState(note.state);
  dialog.SetStateColor(note.stateColor.ToColorRef());
  // Cancelling changes nothing here, because the changemark already existed with its note.
  if (dialog.DoModal(DialogParent()) != IDOK) return;
  const int entry = FindChangemarkAfterDialog(guid, list);
  if (entry >= 0)
    list->UpdateChangemarkNote(entry, NoteOf(dialog), dynamic_cast<IRedlineEventView*>(owner_->GetMarkupController()));
}

}  // namespace OXU
