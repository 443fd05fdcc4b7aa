/*
 * Keeps the application's list of changemarks and the state of the one being made or edited. An
 * entry holds a document and a GUID, and the element is looked up through them on each access, so
 * no element pointer is stored here. The usual path is BeginChangemarkGroup, which opens an undo
 * group, then the setting of a pending element and target, and at the end either
 * UpdateChangemarkNote, which closes the group, or DeleteChangemark, which discards it. Both of
 * these finish with ClearPending. Changes to the list are announced through the UI callback, and
 * the value of the current index at the time of each event matters.
 */
#include "markup/model/CRedlineableDisplayListApp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "displaylist/elements/CDLUICallback.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

bool SameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

}  // namespace

void CRedlineableDisplayListApp::Attach(CDLUICallback* callback, bool loadMacros) {
  CDisplayListApp::Attach(callback, loadMacros);
  // The defaults are loaded after the base class has attached, and only when LoadsMacros then says
  // so.
  if (LoadsMacros()) LoadDefaults();
}

// Without a callback the event is dropped and not kept for later.
void CRedlineableDisplayListApp::Notify(int code, intptr_t parameter) {
  if (CDLUICallback* callback = GetUICallback()) callback->NotifyEvent(code, parameter);
}

// The event goes out before the new state is stored, so a listener that asks during it still sees
// the old state. A call that does not change the state sends nothing, even with a different
// parameter.
void CRedlineableDisplayListApp::SetMarkupEditState(bool editing, int32_t parameter) {
  if (editing == markupEditState_) return;
  Notify(editing ? kEventMarkupEditOn : kEventMarkupEditOff, parameter);
  markupEditState_ = editing;
}

// --- Changemarks ---

const CRedlineableDisplayListApp::ChangemarkEntry* CRedlineableDisplayListApp::EntryAt(int index) const {
  // The pointer leads into the vector and is good only until an entry is added or removed.
  return index >= 0 && index < GetChangemarkCount() ? &changemarks_[static_cast<size_t>(index)] : nullptr;
}

// A null pointer is looked up as the zero GUID, the same key that AddChangemark stores for null.
int CRedlineableDisplayListApp::FindChangemark(const GUID* guid) {
  const GUID key = guid != nullptr ? *guid : GUID{};
  for (size_t i = 0; i < changemarks_.size(); ++i) {
    if (SameGuid(changemarks_[i].guid, key)) return static_cast<int>(i);
  }
  return -1;
}

void CRedlineableDisplayListApp::AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) {
  // The key is copied before the list grows, so a GUID that lies inside the list itself may be
  // passed.
  const GUID key = guid != nullptr ? *guid : GUID{};
  // GUIDs are unique in the list: a second add sends no event and leaves the current entry as it
  // is.
  if (FindChangemark(&key) >= 0) return;
  changemarks_.push_back(ChangemarkEntry{document, key, value});
  // The new entry becomes current before either event is sent, so listeners already find it
  // selected.
  currentChangemark_ = FindChangemark(&key);
  Notify(kEventChangemarksChanged, reinterpret_cast<intptr_t>(this));
  Notify(kEventChangemarkAdded, reinterpret_cast<intptr_t>(document));
}

void CRedlineableDisplayListApp::RemoveChangemark(const GUID* guid) {
  const int index = FindChangemark(guid);
  // Null removes nothing, although the search above would have looked for the zero GUID.
  if (guid == nullptr || index < 0) return;
  const ChangemarkEntry* current = EntryAt(currentChangemark_);
  const bool keepCurrent = current != nullptr && index != currentChangemark_;
  // Erasing shifts the later entries, so the current one is remembered by GUID and not by index.
  const GUID currentGuid = current != nullptr ? current->guid : GUID{};
  ZODRedlineDocument* document = changemarks_[static_cast<size_t>(index)].document;
  changemarks_.erase(changemarks_.begin() + index);
  Notify(kEventChangemarksChanged, reinterpret_cast<intptr_t>(this));
  // While the removal event runs, the current index is the position of the removed entry. That
  // position now holds the entry after it, or lies one past the end.
  currentChangemark_ = index;
  Notify(kEventChangemarkRemoved, reinterpret_cast<intptr_t>(document));
  // With three entries, the current one at 2 and entry 0 removed, the GUID is found again at 1.
  // When the current entry itself is removed the last one takes over, or -1 if the list is now
  // empty.
  currentChangemark_ = keepCurrent ? FindChangemark(&currentGuid) : GetChangemarkCount() - 1;
}

void CRedlineableDisplayListApp::SetChangemarkSource(int index, ZODRedlineDocument* document) {
  if (EntryAt(index) != nullptr) changemarks_[static_cast<size_t>(index)].document = document;
}

void CRedlineableDisplayListApp::SetChangemarkValue(int index, int32_t value) {
  if (EntryAt(index) != nullptr) changemarks_[static_cast<size_t>(index)].value = value;
}

// The entry keeps its place and its other values, and no event is sent. An old GUID that is not in
// the list is ignored.
void CRedlineableDisplayListApp::ReplaceChangemarkGuid(const GUID* oldGuid, const GUID* newGuid) {
  const int index = FindChangemark(oldGuid);
  if (index >= 0) changemarks_[static_cast<size_t>(index)].guid = newGuid != nullptr ? *newGuid : GUID{};
}

CRedlineElement* CRedlineableDisplayListApp::GetChangemarkElement(int index) const {
  const ChangemarkEntry* entry = EntryAt(index);
  return entry != nullptr && entry->document != nullptr ? entry->document->FindChangemarkByGuid(entry->guid) : nullptr;
}

// The answer comes from the page the element is on, not from the entry, so it is null when the
// element cannot be found even though the entry names a document.
ZODRedlineDocument* CRedlineableDisplayListApp::GetChangemarkDocument(int index) const {
  const CRedlineElement* element = GetChangemarkElement(index);
  return element != nullptr && element->GetPage() != nullptr ? element->GetPage()->GetRedlineDocument() : nullptr;
}

bool CRedlineableDisplayListApp::GetChangemarkGuid(int index, GUID* out) const {
  const CRedlineElement* element = GetChangemarkElement(index);
  if (element == nullptr || out == nullptr) return false;
  *out = element->GetGuid();
  return true;
}

void CRedlineableDisplayListApp::BeginChangemarkGroup(ZODRedlineDocument* document, int page, IRedlineEventView* view) {
  // Clearing this first means that a start that fails leaves no group for a later call to end or
  // discard.
  groupDocument_ = nullptr;
  if (document == nullptr || document->AddUndoEvent(kRedlineEventGroupStart, page, view, true) == nullptr) return;
  groupDocument_ = document;
  groupPage_ = page;
  groupView_ = view;
}

void CRedlineableDisplayListApp::DeleteChangemark(int index) {
  // The group is the changemark's own, or (no changemark) that of the gesture that made none;
  // a group remembered from another document is not touched.
  if (groupDocument_ != nullptr && (index < 0 || GetChangemarkDocument(index) == groupDocument_))
    groupDocument_->DiscardOpenUndoGroup();
  // The elements are looked up only after the undo group has been discarded, so no pointer from
  // before that step is used.
  if (CRedlineElement* element = GetChangemarkElement(index)) element->Delete();
  if (CRedlineElement* pending = GetPendingElement()) pending->Delete();
  // The target must be told before ClearPending, which forgets both the target and its id.
  if (pendingTarget_ != nullptr) pendingTarget_->OnPendingChangemarkDeleted(pendingTargetId_);
  ClearPending();
}

// Remembers document and GUID instead of the pointer. For an element that is on no page the
// document stays null, and GetPendingElement then returns null.
void CRedlineableDisplayListApp::SetPendingElement(CRedlineElement* element) {
  const ZODRedlinePage* page = element != nullptr ? element->GetPage() : nullptr;
  pendingDocument_ = page != nullptr ? page->GetRedlineDocument() : nullptr;
  pendingGuid_ = element != nullptr ? element->GetGuid() : GUID{};
}

CRedlineElement* CRedlineableDisplayListApp::GetPendingElement() const {
  return pendingDocument_ != nullptr ? pendingDocument_->FindElementByGuid(pendingGuid_) : nullptr;
}

void CRedlineableDisplayListApp::SetPendingTarget(IPendingChangemarkTarget* target, int32_t id) {
  // The target and id are stored before the notice, so a call back into this object from there
  // finds them set. A null target replaces the old one silently.
  pendingTarget_ = target;
  pendingTargetId_ = id;
  if (target != nullptr) target->OnPendingNotice(IPendingChangemarkTarget::kNoticeBecameTarget, id);
}

// Only forgets: the undo group is neither ended nor discarded here, so callers must do that first.
// The group's page may stay because it is not used without a group document.
void CRedlineableDisplayListApp::ClearPending() {
  groupDocument_ = nullptr;
  groupView_ = nullptr;
  pendingDocument_ = nullptr;
  pendingGuid_ = GUID{};
  pendingTarget_ = nullptr;
  pendingTargetId_ = -1;
}

bool CRedlineableDisplayListApp::GetChangemarkInfo(int index, ChangemarkInfo& out) const {
  const auto* changemark = dynamic_cast<const CRedlineChangemarkElement*>(GetChangemarkElement(index));
  // On failure out is left untouched. The index must lead to a changemark element that is on a
  // page with a document.
  if (changemark == nullptr || GetChangemarkDocument(index) == nullptr) return false;
  changemark->GetNoteFields(out.title, out.comment, out.state, out.category, out.stateColor);
  out.hyperlink = changemark->GetHyperlink();
  out.author = changemark->GetAuthor() != nullptr ? changemark->GetAuthor()->GetName() : DLString();
  out.time = changemark->GetModificationTime();
  out.own = false;  // markup documents here do not tell their own author's markups apart
  return true;
}

// A changemark still marked as new takes the fields directly, without an alter event. An existing
// one is changed through an undo event, which needs a view; without one its note stays as it is.
void CRedlineableDisplayListApp::UpdateChangemarkNote(int index, const ChangemarkNoteFields& fields,
                                                      IRedlineEventView* view) {
  auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(GetChangemarkElement(index));
  ZODRedlineDocument* document = GetChangemarkDocument(index);
  if (changemark != nullptr && document != nullptr) {
    if (changemark->NewElement) {
      changemark->NewElement = false;
      changemark->SetNoteFields(fields.title, fields.comment, fields.state, fields.category, fields.stateColor);
      if (view != nullptr) view->RequestRedraw();
      Notify(kEventMarkupGuid, reinterpret_cast<intptr_t>(&changemark->GetGuid()));
    } else if (view != nullptr) {
      auto* change = dynamic_cast<ZODRedlineAlterChangemarkEvent*>(
          document->AddUndoEvent(kRedlineEventAlterChangemark, changemark->GetPage()->GetPageIndex(), view, true));
      // The event is null when none was added or when it is of another type, and then the note is
      // not changed.
      if (change != nullptr) {
        change->AddElement(changemark->GetGuid());
        change->after = fields;
        // Redo is what puts the new fields into the changemark, so the element and the fields must
        // be given to the event first.
        change->Redo(true);
      }
    }
  }
  // The group is closed after the alter event, which therefore falls inside it, and only when it
  // belongs to the changemark's own document.
  if (groupDocument_ != nullptr && groupDocument_ == document)
    groupDocument_->AddUndoEvent(kRedlineEventGroupEnd, groupPage_, groupView_, true);
  // The target hears of the update even when no changemark was found, and again before
  // ClearPending forgets it.
  if (pendingTarget_ != nullptr) pendingTarget_->OnPendingNotice(IPendingChangemarkTarget::kNoticeNoteUpdated, pendingTargetId_);
  ClearPending();
}

}  // namespace OXU
