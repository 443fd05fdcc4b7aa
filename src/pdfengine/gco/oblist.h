// Doubly linked lists of engine objects and what stands on them: the attached properties of an
// object (its facet word holds a Props list, released with the object), ownership (an owner keeps
// the objects it owns alive: one reference per owner) and a small keyed cache in use order.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class ObList;
class ValMap;

class ObLink : public Generic {
  GCO_CLASS(ObLink)

 public:
  void Detach();             // slot 4: unlinks itself from its list
  virtual void Dispose();    // slot 5: releases the target, then frees itself
  // Receives the second argument of ObList::Add.
  virtual void SetArgument(void* argument);

  ObList* List() const { return fList; }
  ObLink* NextLink() const { return fNext; }
  ObLink* PreviousLink() const { return fPrevious; }
  Generic* Target() const { return fTarget; }

  ~ObLink() override;

 protected:
  Generic* TakeTarget();

 private:
  friend class ObList;
  friend class OwnershipList;

  ObList* fList = nullptr;
  ObLink* fNext = nullptr;      // toward the tail
  ObLink* fPrevious = nullptr;  // toward the head
  Generic* fTarget = nullptr;   // one reference
};

class ObList : public Generic {
  GCO_CLASS(ObList)

 public:
  // Class operation 5: a list whose links are of the given class.
  static ObList* New(ClassRecord* linkClass = &ObLink::gClass);

  // Slot 4: a new link of the list's link class at the tail; it takes over the caller's
  // reference to the target.
  ObLink* Add(Generic* target, void* argument = nullptr);
  ObLink* First(Generic** target = nullptr) const;                 // 5
  ObLink* Next(ObLink* link, Generic** target = nullptr) const;    // 6
  virtual ObLink* FindLink(const Generic* target) const;           // 7
  Generic* FindExactClass(const ClassRecord* c) const;             // 8
  Generic* FindByClass(ClassRecord* c) const;                      // 9
  void AppendLink(ObLink* link);                                   // 10
  void Unlink(ObLink* link);                                       // 11
  int32_t Count() const { return fCount; }                         // 12
  ObLink* Head() const { return fHead; }
  ObLink* Tail() const { return fTail; }

  ~ObList() override;

 protected:
  void SetLinkClass(ClassRecord* c) { fLinkClass = c; }

 private:
  ClassRecord* fLinkClass = &ObLink::gClass;
  ObLink* fHead = nullptr;
  ObLink* fTail = nullptr;
  int32_t fCount = 0;
};

// The attached properties of an engine object, found by their class.
class Props : public ObList {
  GCO_CLASS(Props)

 public:
  // Class operation 6: appends the property (the list takes over the caller's reference).
  static void Attach(Generic* object, Generic* property);
  // 7: the first property that is an instance of the class (or of a descendant), borrowed.
  static Generic* Find(const Generic* object, ClassRecord* c);
  // 8: releases the property; an emptied list leaves the object.
  static void Detach(Generic* object, Generic* property);
};

class LinkToOwner : public ObLink {
  GCO_CLASS(LinkToOwner)

 public:
  void Dispose() override;  // gives up the owned object without releasing it
  void SetArgument(void* owned) override { fOwned = static_cast<Generic*>(owned); }
  Generic* Owned() const { return fOwned; }
  ~LinkToOwner() override;

 private:
  friend class OwnershipList;
  Generic* fOwned = nullptr;  // one reference
};

class LinkToOwned : public ObLink {
  GCO_CLASS(LinkToOwned)

 public:
  void Dispose() override;
};

// The owners of an object, attached to it as a property.
class ListOfOwners : public ObList {
  GCO_CLASS(ListOfOwners)

 public:
  static ListOfOwners* New();  // class operation 5
  ListOfOwners() { SetLinkClass(&LinkToOwner::gClass); }
};

// What an owner owns: the owner itself when it is an OwnershipList, else a property of it.
class OwnershipList : public ObList {
  GCO_CLASS(OwnershipList)

 public:
  static OwnershipList* New();  // class operation 5
  // 6: the owner keeps the object alive; the first owner takes over the caller's reference,
  // later owners take one more each.
  static void Own(Generic* owner, Generic* owned);
  // 7: the owner lets go; the reference goes back to the caller.
  static void Disown(Generic* owner, Generic* owned);

  ObLink* FindLink(const Generic* owned) const override;  // slot 7: the link holding the object

  OwnershipList() { SetLinkClass(&LinkToOwned::gClass); }

 private:
  static OwnershipList* OwnerList(Generic* owner, bool create);
};

class LinkToCached : public ObLink {
  GCO_CLASS(LinkToCached)

 public:
  int32_t key = 0;
  int32_t extra = 0;
};

// A keyed cache of engine objects in use order (the head is the least recently used); with a
// capacity, the least recently used entries leave when it is exceeded.
class ObCache : public Generic {
  GCO_CLASS(ObCache)

 public:
  using Visitor = int (*)(void* userData, int32_t key, Generic* object, int32_t extra);

  static ObCache* New(int32_t capacity);  // class operation 5: 0 is unbounded

  Generic* Get(int32_t key, int32_t* extra);              // slot 4: a new reference, now most recent
  void Put(int32_t key, Generic* object, int32_t extra);  // 5: the cache takes its own reference
  int ForEach(Visitor visit, void* userData);             // 6: from the least recent on
  Generic* Oldest(int32_t* key, int32_t* extra) const;    // 7: borrowed
  int32_t Count() const;                                  // 8
  void EvictOldest();                                     // 9
  void Remove(int32_t key);                               // 10

  ObCache();
  ~ObCache() override;

 private:
  ObList* fList = nullptr;
  ValMap* fLinks = nullptr;  // key to link
  int32_t fCapacity = 0;
};

}  // namespace pdfengine
