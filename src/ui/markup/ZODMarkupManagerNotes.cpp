// The notes of changemarks: the note dialog for a changemark just made with the changemark tool,
// and for an existing one the user opened. The application's changemark list holds the
// changemark in question as its current entry.
#include "generator/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"
#include "ui/shell/ShellModule.h"
#include "view/IRedlineableController.h"

namespace OXU {

namespace {

constexpr unsigned kTitleProposalString = 752;

ChangemarkNoteFields NoteOf(const ZODChangemarkEditCtrl& dialog) {
  ChangemarkNoteFields fields;
  fields.title = dialog.GetTitle();
  fields.comment = dialog.GetText();
  fields.state = dialog.GetState();
  fields.category = dialog.GetType();
  fields.stateColor = DLColor::FromColorRef(dialog.GetStateColor());
  return fields;
}

}  // namespace

CRedlineableDisplayListApp* ZODMarkupManager::ChangemarkList() const {
  IRedlineableController* controller = owner_->GetMarkupController();
  if (!IsAttached() || controller == nullptr) return nullptr;
  return dynamic_cast<CRedlineableDisplayListApp*>(owner_->GetMarkupApplication());
}

void ZODMarkupManager::EditNewChangemarkNote() {
  CRedlineableDisplayListApp* list = ChangemarkList();
  const int index = list != nullptr ? list->GetCurrentChangemark() : -1;
  if (index < 0 || list->GetChangemarkElement(index) == nullptr) return;
  const int number = changemarkCounter_ + 1;
  DLString title = ShellString(kTitleProposalString);
  if (number < 10) title += u"0";
  title += number;
  ZODChangemarkEditCtrl dialog(dialogOwner_);
  dialog.SetTitle(title);
  dialog.SetTypeIndex(lastChangemarkState_);
  dialog.SetSelectTitle(true);
  IRedlineableController* controller = owner_->GetMarkupController();
  if (dialog.DoModal(DialogParent()) != IDOK) {
    controller->DeleteChangemarkByIndex(index);
    return;
  }
  list->UpdateChangemarkNote(index, NoteOf(dialog), dynamic_cast<IRedlineEventView*>(controller));
  changemarkCounter_ = number;
  lastChangemarkState_ = dialog.GetTypeIndex();
}

void ZODMarkupManager::EditChangemarkNote() {
  CRedlineableDisplayListApp* list = ChangemarkList();
  const int index = list != nullptr ? list->GetCurrentChangemark() : -1;
  ChangemarkInfo note;
  if (index < 0 || !list->GetChangemarkInfo(index, note)) return;
  ZODChangemarkEditCtrl dialog(dialogOwner_);
  dialog.SetTitle(note.title);
  dialog.SetText(note.comment);
  dialog.SetType(note.category);
  dialog.SetState(note.state);
  dialog.SetStateColor(note.stateColor.ToColorRef());
  if (dialog.DoModal(DialogParent()) != IDOK) return;
  list->UpdateChangemarkNote(index, NoteOf(dialog), dynamic_cast<IRedlineEventView*>(owner_->GetMarkupController()));
}

}  // namespace OXU
