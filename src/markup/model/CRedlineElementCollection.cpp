// The element collection: making markups, taking them from elsewhere, and the updates that
// run over every markup.
#include "markup/model/CRedlineElementCollection.h"

#include <algorithm>

#include "foundation/SystemTime.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineTextElement.h"
#include "platform/kernel/guid.h"

namespace OXU {

namespace {

int32_t Now() { return static_cast<int32_t>(System::GetTime32()); }

// Changemarks and checkviews open a conversation of their own.
void StartConversation(CRedlineElement& element) {
  // One GUID is made and handed to whichever of the two casts succeeds; an element of any other
  // type passes through unchanged.
  GUID conversation{};
  CoCreateGuid(&conversation);
  if (auto* changemark = dynamic_cast<CRedlineChangemarkElement*>(&element)) changemark->ConversationGuid = conversation;
  if (auto* checkview = dynamic_cast<CRedlineCheckviewElement*>(&element)) checkview->ConversationGuid = conversation;
}

}  // namespace

// Runs before the members are destroyed, so each markup can still be unregistered while the list
// and the GUID index exist.
CRedlineElementCollection::~CRedlineElementCollection() { DeleteAll(); }

// Builds the markup in a fixed order: times, page, hook, properties, list, id, GUID, conversation,
// registration. With a creation time of 500 and a modification time of 0, both become 500; with
// both 0, both become the current time.
CRedlineElement* CRedlineElementCollection::CreateElement(int32_t typeId, const CRedlineElementProperties* properties,
                                                          ZODRedlinePage* page, const GUID* guid,
                                                          int32_t creationTime, int32_t modificationTime,
                                                          bool detached) {
  std::unique_ptr<CRedlineElement> made = CreateRedlineElement(typeId);
  if (made == nullptr) return nullptr;
  CRedlineElement* element = made.get();
  // Taken after the type check, so an unknown type uses up no id, and before Enter, so the scan in
  // TakeElementId does not see the half-made markup.
  const int32_t id = TakeElementId();
  element->SetCreationTime(creationTime != 0 ? creationTime : Now());
  element->SetModificationTime(modificationTime != 0 ? modificationTime : element->GetCreationTime());
  element->SetOwner(page);
  // An override of this hook sees the page and the times, but not yet the properties passed in,
  // the new id or the final GUID.
  AttachElement(element);
  if (properties != nullptr) element->SetProperties(*properties);
  // Enter files the markup under the GUID it holds at this moment; the final one is set below,
  // when the markup already knows its collection.
  Enter(std::move(made));
  element->SetSequenceId(id);
  GUID identity{};
  if (guid != nullptr) {
    identity = *guid;
  } else {
    CoCreateGuid(&identity);
  }
  element->SetGuid(&identity);
  if (typeId == kRedlineChangemark || typeId == kRedlineCheckview) StartConversation(*element);
  // Comes last, when id, GUID and conversation are settled. The argument is true for a markup that
  // is to stay out of the host's managers, hence the negated RegistersElements.
  element->Register(detached || !RegistersElements());
  return element;
}

// The markup must not be null. Its times and GUID stay as they are and it is not registered here;
// a caller that wants a fresh identity sets it afterwards, as CopyElementsFrom does.
CRedlineElement* CRedlineElementCollection::Adopt(std::unique_ptr<CRedlineElement> element, ZODRedlinePage* page) {
  CRedlineElement* adopted = element.get();
  adopted->SetOwner(page);
  AttachElement(adopted);
  adopted->SetSequenceId(TakeElementId());
  Enter(std::move(element));
  return adopted;
}

// The index entry and the back pointer are set while the parameter still owns the markup, because
// the move into the list empties it.
void CRedlineElementCollection::Enter(std::unique_ptr<CRedlineElement> element) {
  guids_.Add(element.get(), element->GetGuid());
  element->SetIndexingCollection(this);
  elements_.push_back(std::move(element));
}

// Leaves a null slot in the list, which the caller has to remove: Detach erases it, Release
// replaces the whole list. The markup keeps its id and its registration.
std::unique_ptr<CRedlineElement> CRedlineElementCollection::Leave(std::unique_ptr<CRedlineElement>& element) {
  guids_.Remove(element.get(), element->GetGuid());
  element->SetIndexingCollection(nullptr);
  return std::move(element);
}

// Must run once the markup already holds its new GUID: the entry under the former one is removed
// and the new one is read from the markup itself.
void CRedlineElementCollection::NoteGuidChanged(CRedlineElement& element, const GUID& former) {
  guids_.Remove(&element, former);
  guids_.Add(&element, element.GetGuid());
}

void CRedlineElementCollection::NoteElementId(const CRedlineElement& element) {
  const int32_t id = element.GetSequenceId();
  // With the counter at 5, an id of 9 raises it to 10 and an id of 3 leaves it at 5. The cap keeps
  // the addition from overflowing.
  if (id >= nextElementId_) nextElementId_ = id < INT32_MAX ? id + 1 : INT32_MAX;
}

int32_t CRedlineElementCollection::TakeElementId() {
  // The counter stays at the top once it is there, so each later call searches the list again.
  if (nextElementId_ < INT32_MAX) return nextElementId_++;
  // A file's ids took the counter to the top of the range: the lowest id no markup of the
  // collection holds, so that ids stay unique without wrapping round to negative ones.
  std::vector<int32_t> held;
  held.reserve(elements_.size());
  for (const std::unique_ptr<CRedlineElement>& element : elements_)
    if (element != nullptr && element->GetSequenceId() >= 0) held.push_back(element->GetSequenceId());
  std::sort(held.begin(), held.end());
  // Over the sorted ids 0, 1, 1, 3 the candidate rises to 1 and then 2, the repeated 1 is passed
  // over, and 3 ends the loop with 2 as the result. An empty list gives 0.
  int32_t free = 0;
  for (const int32_t id : held) {
    if (id > free) break;
    if (id == free) ++free;
  }
  return free;
}

// Splits the list in one pass, so both parts keep their order. Null slots are never put to the
// test and stay in the kept part.
CRedlineElementCollection::ElementList CRedlineElementCollection::Release(
    const std::function<bool(const CRedlineElement&)>& which) {
  ElementList released;
  ElementList kept;
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && which(*element)) {
      released.push_back(Leave(element));
    } else {
      kept.push_back(std::move(element));
    }
  }
  elements_ = std::move(kept);
  return released;
}

void CRedlineElementCollection::AppendFrom(CRedlineElementCollection& source, int32_t typeId, ZODRedlinePage* page) {
  // Taking from itself would move the matching markups to the end of the list and so change the
  // drawing order.
  if (&source == this) return;
  for (std::unique_ptr<CRedlineElement>& element :
       source.Release([typeId](const CRedlineElement& e) { return typeId == 0 || e.GetTypeId() == typeId; })) {
    element->SetOwner(page);
    AttachElement(element.get());
    Enter(std::move(element));
  }
}

std::unique_ptr<CRedlineElement> CRedlineElementCollection::Detach(const CRedlineElement* element) {
  const auto at = std::find_if(elements_.begin(), elements_.end(),
                               [element](const std::unique_ptr<CRedlineElement>& e) { return e.get() == element; });
  // The null check matters because the search for a null pointer would match an empty slot.
  if (element == nullptr || at == elements_.end()) return nullptr;
  // Leave has to come before the erase, which would otherwise destroy the markup along with its
  // slot.
  std::unique_ptr<CRedlineElement> detached = Leave(*at);
  elements_.erase(at);
  return detached;
}

// Every markup is unregistered and cut off from the index before the first one is destroyed, and
// the index is emptied before its pointers go stale.
void CRedlineElementCollection::DeleteAll() {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr) continue;
    element->Unregister();
    element->SetIndexingCollection(nullptr);
  }
  guids_.Clear();
  elements_.clear();
}

void CRedlineElementCollection::CopyElementsFrom(const std::vector<CRedlineElement*>& source, ZODRedlinePage* page,
                                                 bool movableOnly) {
  // The source pointers must not belong to this collection, since its own markups are destroyed
  // here before any is read. The id counter goes on, so copies do not start again from 0.
  DeleteAll();
  for (const CRedlineElement* original : source) {
    if (original == nullptr || !IsVisible(*original)) continue;
    // A text box that holds no text is no part of a copy.
    const auto* text = dynamic_cast<const CRedlineTextElement*>(original);
    if (text != nullptr && text->GetText().GetLength() == 0) continue;
    // Lives to the end of the iteration, so it spans the cloning, the adoption and the log call.
    CRedlineElement_Create_LogEvent event;
    std::unique_ptr<CRedlineElement> copy = original->Clone();
    if (copy == nullptr || (movableOnly && !copy->IsCopyable())) continue;
    copy->SetCreationTime(Now());
    copy->SetModificationTime(copy->GetCreationTime());
    CRedlineElement* added = Adopt(std::move(copy), page);
    GUID guid{};
    CoCreateGuid(&guid);
    // Adopt assigns only the id, so the copy gets its own GUID here, once it is in the list.
    added->SetGuid(&guid);
    LogCreatedElement(added);
  }
}

bool CRedlineElementCollection::HasChangemarkCategory() const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr || !IsVisible(*element)) continue;
    if (const auto* changemark = dynamic_cast<const CRedlineChangemarkElement*>(element.get())) {
      // A changemark without a category does not settle the answer; the search goes on to later
      // markups and replies.
      if (changemark->Category.GetLength() != 0) return true;
    } else if (const auto* reply = dynamic_cast<const CRedlineChangemarkReplyElement*>(element.get())) {
      if (reply->CategoryOverride.GetLength() != 0) return true;
    }
  }
  return false;
}

CXMLElement& CRedlineElementCollection::GetXmlContainer(CXMLElement& parent) const { return parent; }

// --- Updates of every markup ---

void CRedlineElementCollection::NotifyAllModified() {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    // Tests only for hidden markups, so deleted ones are unregistered too.
    if (element != nullptr && !element->IsSuppressed()) element->Unregister();
  }
}

// Deleted and hidden markups move as well, so one that undo brings back still lies in the right
// place relative to the others.
void CRedlineElementCollection::MoveAll(float dx, float dy) {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr) element->Move(dx, dy);
  }
}

void CRedlineElementCollection::BakePageTransform(bool apply) {
  if (!apply) return;
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr) element->MrkToWorldPoints();
  }
}

void CRedlineElementCollection::TouchTimes() {
  // Read once, so all markups get the same time even if the clock ticks during the loop.
  const int32_t now = Now();
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr) continue;
    element->SetCreationTime(now);
    element->SetModificationTime(now);
  }
}

void CRedlineElementCollection::RenewGuids(IRedlineableDisplayListApp* changemarks) {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element == nullptr) continue;
    // A copy, because the old value is still needed for the log event and the changemark list
    // while the markup is being renamed.
    const GUID old = element->GetGuid();
    GUID renewed{};
    CoCreateGuid(&renewed);
    CRedlineElement_RegenGUID_LogEvent event(&old, &renewed);
    if (changemarks != nullptr && element->GetTypeId() == kRedlineChangemark)
      changemarks->ReplaceChangemarkGuid(&old, &renewed);
    element->SetGuid(&renewed);
  }
}

void CRedlineElementCollection::SetChangemarkTargetPage(int32_t page) {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && element->GetTypeId() == kRedlineChangemark) element->SetViewPage(page);
  }
}

void CRedlineElementCollection::ApplyToVisible(int32_t page) {
  for (std::unique_ptr<CRedlineElement>& element : elements_) {
    // A deleted or hidden redaction must leave the page content alone, hence the visibility test.
    if (element != nullptr && IsVisible(*element)) element->ApplyRedaction(page);
  }
}

void CRedlineElementCollection::CountRedactionReasons(std::map<DLString, int>& counts) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr && IsVisible(*element)) element->CollectReasons(counts);
  }
}

bool CRedlineElementCollection::CollectColours(RedlineColorSet& colours) const {
  bool any = false;
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    // No early exit: each markup has to add its colours to the set, even after the result is known
    // to be true.
    if (element != nullptr && element->CollectColors(colours)) any = true;
  }
  return any;
}

bool CRedlineElementCollection::HasVisibleHighlighting() const {
  // Stops at the first match, and an empty list gives false.
  return std::any_of(elements_.begin(), elements_.end(), [](const std::unique_ptr<CRedlineElement>& e) {
    return e != nullptr && IsVisible(*e) && e->UsesHighlightFill();
  });
}

void CRedlineElementCollection::CollectHyperlinkAreas(std::vector<RedlineHyperlinkArea>& out) const {
  for (const std::unique_ptr<CRedlineElement>& element : elements_) {
    if (element != nullptr) element->CollectHyperlinks(out);
  }
}

}  // namespace OXU
