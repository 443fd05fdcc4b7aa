/*
 * Checks how the shared pointer counts owners and when it deletes. Owners share a record with the
 * count; Reset leaves that record when others still use it and reuses it when there are none. A
 * counter of live objects shows deletions, and it is declared before the pointers so that it
 * outlives them.
 */
#include <gtest/gtest.h>

#include "foundation/OXUSmartPtr.h"

namespace {

// Counts live instances so that every deletion is seen.
struct Tracked {
  // The parameter and the member refer to the same counter of the test.
  explicit Tracked(int& live) : live(live) { ++live; }
  virtual ~Tracked() { --live; }
  int& live;
};

TEST(SmartPtr, SharedOwnersKeepTheObjectUntilTheLastLetsGo) {
  int live = 0;
  {
    OXUSmartPtr<Tracked> a(new Tracked(live));
    {
      OXUSmartPtr<Tracked> b(a);
      EXPECT_EQ(a.GetCount(), 2);
      EXPECT_EQ(a.Get(), b.Get());
    }
    EXPECT_EQ(live, 1);
    EXPECT_EQ(a.GetCount(), 1);
  }
  EXPECT_EQ(live, 0);
}

TEST(SmartPtr, ResetOnASharedOwnerDetachesIt) {
  int live = 0;
  OXUSmartPtr<Tracked> a(new Tracked(live));
  OXUSmartPtr<Tracked> b(a);
  Tracked* old = a.Get();
  Tracked* q = new Tracked(live);
  a.Reset(q);
  EXPECT_EQ(a.Get(), q);
  EXPECT_EQ(b.Get(), old);
  // Each pointer now has a record of its own, and the old object lives on through b.
  EXPECT_EQ(a.GetCount(), 1);
  EXPECT_EQ(b.GetCount(), 1);
  EXPECT_EQ(live, 2);
}

TEST(SmartPtr, ResetOnTheSoleOwnerDeletesAndKeepsTheRecord) {
  int live = 0;
  OXUSmartPtr<Tracked> a(new Tracked(live));
  a.Reset(nullptr);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(a.Get(), nullptr);
  // The count stays 1 even though the pointer is null.
  EXPECT_EQ(a.GetCount(), 1);
}

TEST(SmartPtr, ResetWithTheSameObjectAndSelfAssignmentChangeNothing) {
  int live = 0;
  OXUSmartPtr<Tracked> a(new Tracked(live));
  // Deleting first and storing afterwards would leave a dangling pointer here.
  a.Reset(a.Get());
  EXPECT_EQ(live, 1);
  OXUSmartPtr<Tracked>& alias = a;
  a = alias;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(a.GetCount(), 1);
  EXPECT_NE(a.Get(), nullptr);
}

TEST(SmartPtr, AssignmentReleasesTheOldObject) {
  int live = 0;
  OXUSmartPtr<Tracked> a(new Tracked(live));
  OXUSmartPtr<Tracked> b(new Tracked(live));
  a = b;
  // The first object lost its only owner; the second is now shared.
  EXPECT_EQ(live, 1);
  EXPECT_EQ(a.GetCount(), 2);
}

}  // namespace
