/*
 * Checks the lists that hang from an object's facet (properties, ownership and notification links)
 * and a small cache with integer keys. Lifetimes are followed through counters on the test's
 * stack, which tracked objects raise in their destructors, so a lost or extra reference appears as
 * a wrong count. A new object carries one reference, and the tests show which calls take it over
 * and which add their own. When the last entry of a facet list goes, the list goes too and Facet
 * returns null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gco/notify.h"
#include "pdfengine/gco/oblist.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// An object that notes when it is freed.
class Tracked : public Generic {
  GCO_CLASS(Tracked)

 public:
  ~Tracked() override { ++*freed; }
  // The destructor writes through this without a check, so it must be set before the object can
  // die, and the counter must outlive the object.
  int* freed = nullptr;
};

class TrackedLabel : public Tracked {
  GCO_CLASS(TrackedLabel)
};

// Returns the object with its first reference, which the caller must hand over or release.
template <class T = Tracked>
T* MakeTracked(int* freed) {
  T* object = gco_New<T>();
  object->freed = freed;
  return object;
}

GCO_DEFINE_CLASS(Tracked, Generic);
GCO_DEFINE_CLASS(TrackedLabel, Tracked);

using ObListTest = testsupport::EngineFixture;

TEST_F(ObListTest, PropertiesDieWithTheirObject) {
  int freed = 0;
  Generic* object = gco_New<Generic>();
  // Attach takes over the reference of the new object. Nothing releases it here, yet both
  // properties are freed together with their object.
  Props::Attach(object, MakeTracked(&freed));
  Props::Attach(object, MakeTracked<TrackedLabel>(&freed));
  // Both properties count as Tracked, since the label derives from it, yet the lookup returns the
  // plain one, which was attached first.
  EXPECT_EQ(Props::Find(object, Tracked::Class())->ClassOf(), &Tracked::gClass);
  EXPECT_EQ(Props::Find(object, TrackedLabel::Class())->ClassOf(), &TrackedLabel::gClass);
  auto* list = gco_Cast<Props>(object->Facet());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->FindExactClass(&Tracked::gClass)->ClassOf(), &Tracked::gClass);
  EXPECT_EQ(list->Count(), 2);
  object->Release();
  EXPECT_EQ(freed, 2);
}

TEST_F(ObListTest, FindByClassAcceptsSubclassesAndExactClassDoesNot) {
  int freed = 0;
  Generic* object = gco_New<Generic>();
  Props::Attach(object, MakeTracked<TrackedLabel>(&freed));
  auto* list = gco_Cast<Props>(object->Facet());
  EXPECT_NE(list->FindByClass(Tracked::Class()), nullptr);
  EXPECT_EQ(list->FindExactClass(&Tracked::gClass), nullptr);
  // A lookup by the parent class finds the label. Detach drops the list's reference, the last one,
  // so the label is freed at once.
  Props::Detach(object, Props::Find(object, Tracked::Class()));
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(object->Facet(), nullptr);
  object->Release();
}

TEST_F(ObListTest, AnObjectOwnedTwiceOutlivesItsFirstOwner) {
  int freed = 0;
  Tracked* owned = MakeTracked(&freed);
  Generic* first = gco_New<Generic>();
  OwnershipList* second = OwnershipList::New();  // an owner that is its own list
  OwnershipList::Own(first, owned);
  OwnershipList::Own(second, owned);
  // Two owners make 2 references, not 3: the first Own takes over the creator's reference and the
  // second adds one.
  EXPECT_EQ(owned->RefCount(), 2);
  first->Release();
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(owned->RefCount(), 1);
  second->Release();
  EXPECT_EQ(freed, 1);
}

TEST_F(ObListTest, DisownGivesTheReferenceBack) {
  int freed = 0;
  Tracked* owned = MakeTracked(&freed);
  Generic* owner = gco_New<Generic>();
  OwnershipList::Own(owner, owned);
  OwnershipList::Disown(owner, owned);
  EXPECT_EQ(owner->Facet(), nullptr);
  EXPECT_EQ(owned->Facet(), nullptr);
  owner->Release();
  EXPECT_EQ(freed, 0);
  // Disown leaves the object alive with one reference, which the caller must now release.
  EXPECT_EQ(owned->RefCount(), 1);
  owned->Release();
  EXPECT_EQ(freed, 1);
}

std::vector<int32_t> CachedKeys(ObCache* cache) {
  std::vector<int32_t> keys;
  // The callback gets its vector through the user pointer, and returning 0 lets the walk go on.
  // Keys come least recently used first.
  cache->ForEach(
      [](void* user, int32_t key, Generic*, int32_t) {
        static_cast<std::vector<int32_t>*>(user)->push_back(key);
        return 0;
      },
      &keys);
  return keys;
}

TEST_F(ObListTest, CacheEvictsTheLeastRecentlyUsed) {
  int freed = 0;
  ObCache* cache = ObCache::New(2);
  auto put = [&](int32_t key) {
    Tracked* object = MakeTracked(&freed);
    // The cache takes a reference of its own, so the creator's is released right after. Without
    // that release an evicted object would never be freed.
    cache->Put(key, object, key * 10);
    object->Release();
  };
  put(1);
  put(2);
  put(3);
  EXPECT_EQ(CachedKeys(cache), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(freed, 1);

  ObCache* used = ObCache::New(2);
  // The lambda captured the variable by reference, so after the swap it fills the new cache, while
  // "used" keeps the first one for its release.
  std::swap(cache, used);
  put(1);
  put(2);
  int32_t extra = 0;
  // Get returns a counted reference that the caller releases, and it makes key 1 the most recently
  // used. The next put therefore evicts 2, where the first cache evicted 1.
  Generic* hit = cache->Get(1, &extra);
  EXPECT_EQ(extra, 10);
  hit->Release();
  put(3);
  EXPECT_EQ(CachedKeys(cache), (std::vector<int32_t>{1, 3}));
  int32_t oldestKey = 0;
  EXPECT_NE(cache->Oldest(&oldestKey, nullptr), nullptr);
  EXPECT_EQ(oldestKey, 1);
  cache->Remove(1);
  EXPECT_EQ(cache->Get(1, nullptr), nullptr);
  EXPECT_EQ(cache->Count(), 1);
  cache->Release();
  used->Release();
  // Three objects went into each cache, and eviction, removal and release together free all six.
  EXPECT_EQ(freed, 6);
}

std::vector<std::string> gCalls;

TEST_F(ObListTest, SendCallsTheLaterConnectionFirst) {
  gCalls.clear();
  Generic* sender = gco_New<Generic>();
  Generic* early = gco_New<Generic>();
  Generic* late = gco_New<Generic>();
  // The callback notes just its user text, so the recorded list shows which connections were
  // called and in what order.
  auto record = [](Generic*, void* user, Generic*, void*, void*) { gCalls.push_back(static_cast<const char*>(user)); };
  Notify::Connect(sender, early, record, const_cast<char*>("early"));
  Notify::Connect(sender, late, record, const_cast<char*>("late"));
  Notify::Send(sender, nullptr, nullptr);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"late", "early"}));

  Notify::Disconnect(sender, late);
  // That was the receiver's last link, so its facet is gone as well.
  EXPECT_EQ(late->Facet(), nullptr);
  gCalls.clear();
  Notify::Send(sender, nullptr, nullptr);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"early"}));
  // A receiver that dies must vanish from the sender's list, or the next Send would call it with a
  // dead object.
  early->Release();  // its hub releases the link
  gCalls.clear();
  Notify::Send(sender, nullptr, nullptr);
  EXPECT_TRUE(gCalls.empty());
  sender->Release();
  late->Release();
}

}  // namespace
}  // namespace pdfengine
