/*
 * Links engine objects into lists and builds attached properties, shared ownership and a
 * use-ordered cache on those lists. Disposing a link unlinks it, releases its target and drops one
 * reference to the link itself. Ownership joins two lists: the owner's link targets a second link,
 * which sits in the owned object's list of owners and carries the reference to that object. The
 * cache reaches the same links by key through a map and by age through a list, so an entry must
 * enter and leave both together.
 */
#include "pdfengine/gco/oblist.h"

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/valmap.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ObLink, Generic);
GCO_DEFINE_CLASS(ObList, Generic);
GCO_DEFINE_CLASS(Props, ObList);
GCO_DEFINE_CLASS(LinkToOwner, ObLink);
GCO_DEFINE_CLASS(LinkToOwned, ObLink);
GCO_DEFINE_CLASS(ListOfOwners, ObList);
GCO_DEFINE_CLASS(OwnershipList, ObList);
GCO_DEFINE_CLASS(LinkToCached, ObLink);
GCO_DEFINE_CLASS(ObCache, Generic);

ObLink::~ObLink() {
  Detach();
  gco_Release(TakeTarget());
}

void ObLink::Detach() {
  if (fList) fList->Unlink(this);
}

Generic* ObLink::TakeTarget() {
  Generic* target = fTarget;
  fTarget = nullptr;
  return target;
}

void ObLink::Dispose() {
  Detach();
  gco_Release(TakeTarget());
  Release();
}

void ObLink::SetArgument(void*) {}

ObList* ObList::New(ClassRecord* linkClass) {
  ObList* list = gco_New<ObList>();
  list->fLinkClass = linkClass;
  return list;
}

ObList::~ObList() {
  // The head is read afresh on each turn because disposing a link can release objects that take
  // further links out of this list. Unlinking first means the Detach inside Dispose finds no list
  // and does nothing.
  while (ObLink* link = fHead) {
    Unlink(link);
    link->Dispose();
  }
}

ObLink* ObList::Add(Generic* target, void* argument) {
  auto* link = static_cast<ObLink*>(Generic::New(fLinkClass));
  link->fTarget = target;
  link->SetArgument(argument);
  AppendLink(link);
  return link;
}

ObLink* ObList::First(Generic** target) const {
  if (target) *target = fHead ? fHead->fTarget : nullptr;
  return fHead;
}

ObLink* ObList::Next(ObLink* link, Generic** target) const {
  ObLink* next = link ? link->fNext : nullptr;
  if (target) *target = next ? next->fTarget : nullptr;
  return next;
}

ObLink* ObList::FindLink(const Generic* target) const {
  for (ObLink* link = fHead; link; link = link->fNext) {
    if (link->fTarget == target) return link;
  }
  return nullptr;
}

Generic* ObList::FindExactClass(const ClassRecord* c) const {
  for (ObLink* link = fHead; link; link = link->fNext) {
    if (link->fTarget && link->fTarget->ClassOf() == c) return link->fTarget;
  }
  return nullptr;
}

Generic* ObList::FindByClass(ClassRecord* c) const {
  for (ObLink* link = fHead; link; link = link->fNext) {
    if (Generic::Cast(c, link->fTarget)) return link->fTarget;
  }
  return nullptr;
}

void ObList::AppendLink(ObLink* link) {
  link->fList = this;
  link->fNext = nullptr;
  link->fPrevious = fTail;
  if (fTail) {
    fTail->fNext = link;
  } else {
    fHead = link;
  }
  fTail = link;
  ++fCount;
}

// The link must belong to this list; one with no neighbour on a side is checked to be the head or
// tail itself. References are untouched, so ObCache::Get can move a link by unlinking and
// appending it.
void ObList::Unlink(ObLink* link) {
  if (link->fPrevious) {
    link->fPrevious->fNext = link->fNext;
  } else {
    rt_Check(fHead == link, "assert: self->Head == link");
    fHead = link->fNext;
  }
  if (link->fNext) {
    link->fNext->fPrevious = link->fPrevious;
  } else {
    rt_Check(fTail == link, "assert: self->Tail == link");
    fTail = link->fPrevious;
  }
  link->fList = nullptr;
  link->fNext = link->fPrevious = nullptr;
  --fCount;
}

void Props::Attach(Generic* object, Generic* property) {
  auto* list = gco_Cast<Props>(object->Facet());
  if (!list) {
    list = gco_New<Props>();
    object->SetFacet(list);
  }
  list->Add(property);
}

Generic* Props::Find(const Generic* object, ClassRecord* c) {
  auto* list = object ? gco_Cast<Props>(object->Facet()) : nullptr;
  return list ? list->FindByClass(c) : nullptr;
}

void Props::Detach(Generic* object, Generic* property) {
  auto* list = gco_Cast<Props>(object->Facet());
  if (!list) return;
  if (ObLink* link = list->FindLink(property)) link->Dispose();
  if (list->Count() == 0) {
    // The facet word is cleared first, so the object does not lead to a list that is being
    // destroyed.
    object->SetFacet(nullptr);
    list->Release();
  }
}

LinkToOwner::~LinkToOwner() {
  // Leaves the list of owners first: releasing the owned object may destroy that list, which would
  // otherwise dispose this link while it is being destroyed.
  Detach();
  Generic* owned = fOwned;
  fOwned = nullptr;
  gco_Release(owned);
}

void LinkToOwner::Dispose() {
  fOwned = nullptr;
  ObLink::Dispose();
}

void LinkToOwned::Dispose() {
  // Releasing the link to the owner may free objects that lead back here.
  AddRef();
  ObLink::Dispose();
  Release();
}

ListOfOwners* ListOfOwners::New() { return gco_New<ListOfOwners>(); }

OwnershipList* OwnershipList::New() { return gco_New<OwnershipList>(); }

OwnershipList* OwnershipList::OwnerList(Generic* owner, bool create) {
  if (auto* self = gco_Cast<OwnershipList>(owner)) return self;
  auto* list = static_cast<OwnershipList*>(Props::Find(owner, OwnershipList::Class()));
  if (!list && create) {
    list = New();
    Props::Attach(owner, list);
  }
  return list;
}

void OwnershipList::Own(Generic* owner, Generic* owned) {
  OwnershipList* list = OwnerList(owner, true);
  auto* owners = static_cast<ListOfOwners*>(Props::Find(owned, ListOfOwners::Class()));
  if (!owners) {
    owners = ListOfOwners::New();
    Props::Attach(owned, owners);
  }
  // An empty list of owners can stay attached after the last owner was destroyed, so the count
  // decides, not the list's presence. The first owner uses the caller's reference and a second
  // adds one, so two owners hold two references.
  if (owners->Count() > 0) owned->AddRef();
  // The link to the owner has one reference: the owner's link to it holds it.
  ObLink* up = owners->Add(nullptr, owned);
  list->Add(up);
}

ObLink* OwnershipList::FindLink(const Generic* owned) const {
  for (ObLink* link = Head(); link; link = link->NextLink()) {
    auto* up = static_cast<LinkToOwner*>(link->Target());
    if (up && up->Owned() == owned) return link;
  }
  return nullptr;
}

void OwnershipList::Disown(Generic* owner, Generic* owned) {
  OwnershipList* list = OwnerList(owner, false);
  ObLink* down = list ? list->FindLink(owned) : nullptr;
  // If the owner does not hold the object, nothing changes and the caller gets no reference back.
  if (!down) return;
  auto* up = static_cast<LinkToOwner*>(down->TakeTarget());
  // Clearing fOwned keeps the destructor of up from releasing the object, whose reference now
  // passes to the caller. Releasing up also takes it out of the list of owners, before the count
  // is tested below.
  up->fOwned = nullptr;
  up->Release();
  down->Release();
  auto* owners = static_cast<ListOfOwners*>(Props::Find(owned, ListOfOwners::Class()));
  if (owners && owners->Count() == 0) Props::Detach(owned, owners);
  if (list != owner && list->Count() == 0) Props::Detach(owner, list);
}

ObCache::ObCache() : fList(ObList::New(LinkToCached::Class())), fLinks(ValMap::NewOwning()) {}

ObCache::~ObCache() {
  gco_Release(fLinks);
  gco_Release(fList);
}

ObCache* ObCache::New(int32_t capacity) {
  ObCache* cache = gco_New<ObCache>();
  cache->fCapacity = capacity;
  return cache;
}

Generic* ObCache::Get(int32_t key, int32_t* extra) {
  auto* link = static_cast<LinkToCached*>(fLinks->Get(key));
  if (!link) return nullptr;
  fList->Unlink(link);
  fList->AppendLink(link);
  if (extra) *extra = link->extra;
  gco_AddRef(link->Target());
  return link->Target();
}

// An existing entry under the key is removed first, so a key has one link. Eviction follows
// insertion: with capacity 2 and keys 1, 2 and 3 put in turn, the count reaches 3 and key 1
// leaves. A capacity of 0 or less evicts nothing.
void ObCache::Put(int32_t key, Generic* object, int32_t extra) {
  Remove(key);
  gco_AddRef(object);
  auto* link = static_cast<LinkToCached*>(fList->Add(object));
  link->key = key;
  link->extra = extra;
  link->AddRef();  // the map's reference
  fLinks->Set(key, link);
  while (fCapacity > 0 && fList->Count() > fCapacity) EvictOldest();
}

int ObCache::ForEach(Visitor visit, void* userData) {
  for (ObLink* link = fList->Head(); link;) {
    auto* cached = static_cast<LinkToCached*>(link);
    // The next link is read before the visit, so the visitor may remove the entry it is given but
    // not the one after it. A non-zero answer ends the walk and is returned.
    link = link->NextLink();
    if (int answer = visit(userData, cached->key, cached->Target(), cached->extra)) return answer;
  }
  return 0;
}

Generic* ObCache::Oldest(int32_t* key, int32_t* extra) const {
  auto* oldest = static_cast<LinkToCached*>(fList->Head());
  if (!oldest) return nullptr;
  if (key) *key = oldest->key;
  if (extra) *extra = oldest->extra;
  return oldest->Target();
}

int32_t ObCache::Count() const { return fList->Count(); }

void ObCache::EvictOldest() {
  if (auto* oldest = static_cast<LinkToCached*>(fList->Head())) Remove(oldest->key);
}

void ObCache::Remove(int32_t key) {
  auto* link = static_cast<LinkToCached*>(fLinks->Get(key));
  if (!link) return;
  fLinks->Remove(key);
  // The map has given up its reference, so this drops the one the list held.
  link->Dispose();
}

}  // namespace pdfengine
