/*
 * Tests the class records and the reference-counted objects made from them: start and stop of the
 * engine, class initialisation, creation, cloning, casts and pools. Asking for a class through
 * Class() initialises its parents first and starts the engine if it is not running. gco_Initialize
 * counts starts and stops, and the stop that brings the count to zero terminates the classes. The
 * small classes defined here each serve particular tests, such as an abstract parent, a subclass
 * that stays abstract and one that reports its count while dying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/oblist.h"
#include "pdfengine/gco/pgarray.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

std::vector<std::string> gInitOrder;

class Shape : public Generic {
  GCO_CLASS(Shape)

 public:
  // Square declares no such function itself, so name lookup finds this one for it too. It then
  // runs with Square's record and notes that name.
  static void FactoryInit(ClassRecord* c) { gInitOrder.push_back(c->name); }
  virtual double Area() const = 0;

 protected:
  Shape() = default;
  // The extra int keeps this from being a C++ copy constructor. It is the form a class offers so
  // that Clone can copy it.
  Shape(const Shape& source, int) : Generic(source, 0) {}
};

class Square : public Shape {
  GCO_CLASS(Square)

 public:
  Square() = default;
  // Copies the side but not countAtFree, so a dying clone does not write into the original's
  // counter.
  Square(const Square& source, int) : Shape(source, 0), side(source.side) {}
  ~Square() override {
    // Reads the count while the object is being destroyed, which lets a test see the mark that
    // Release put there.
    if (countAtFree) *countAtFree = RefCount();
  }
  double Area() const override { return side * side; }

  double side = 0;
  int32_t* countAtFree = nullptr;
};

// Inherits Area from nobody: still abstract.
class Outline : public Shape {
  GCO_CLASS(Outline)
};

// Its termination starts the engine again.
class Restarter : public Generic {
  GCO_CLASS(Restarter)

 public:
  // Off by default, so that an ordinary stop of the engine gets through this class.
  static inline bool restart = false;
  static void FactoryTerm(ClassRecord* c) {
    // Runs while the engine is stopping, before the parent's part of the termination.
    if (restart) gco_Initialize(1);
    Generic::FactoryTerm(c);
  }
};

class Pooled : public Generic {
  GCO_CLASS(Pooled)

 public:
  int32_t value = 0;
};

GCO_DEFINE_CLASS(Shape, Generic);
GCO_DEFINE_CLASS(Square, Shape);
GCO_DEFINE_CLASS(Outline, Shape);
GCO_DEFINE_CLASS(Restarter, Generic);
GCO_DEFINE_CLASS(Pooled, Generic, 4);

using ObjectSystemTest = testsupport::EngineFixture;

TEST_F(ObjectSystemTest, ParentsInitialiseFirstAndTerminateAfterTheirChildren) {
  gInitOrder.clear();
  Square::Class();
  EXPECT_EQ(gInitOrder, (std::vector<std::string>{"Shape", "Square"}));
  std::vector<std::string> list;
  // The list runs from the newest class to the oldest, so a walk from its head meets children
  // before their parents. Generic, the root, comes last.
  for (ClassRecord* c = gco_InitialisedClasses(); c; c = c->next) list.push_back(c->name);
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0], "Square");
  EXPECT_EQ(list[1], "Shape");
  EXPECT_EQ(list.back(), "Generic");

  gco_Initialize(0);
  EXPECT_FALSE(Square::gClass.IsInitialised());
  EXPECT_FALSE(Generic::gClass.IsInitialised());
  EXPECT_EQ(gco_InitialisedClasses(), nullptr);
}

TEST_F(ObjectSystemTest, NewOfAnAbstractClassIsFatal) {
  // Shape declares Area as pure and Outline does not override it, so neither can be built. The
  // flag in the record turns this into a fatal error at run time.
  for (ClassRecord* c : {&Shape::gClass, &Outline::gClass}) {
    EXPECT_EQ(FatalOf([c] { Generic::New(c); }), "assert: !(c->fgClassFlags & kClassAbstract)") << c->name;
  }
  Square* square = gco_New<Square>();
  EXPECT_NE(square, nullptr);
  square->Release();
}

TEST_F(ObjectSystemTest, ReleaseAtOneFreesWithTheFreedMark) {
  int32_t countAtFree = 0;
  Square* square = gco_New<Square>();
  square->countAtFree = &countAtFree;
  EXPECT_EQ(square->AddRef(), 2);
  EXPECT_EQ(square->Release(), 1);
  EXPECT_EQ(countAtFree, 0);
  EXPECT_EQ(square->Release(), 0);
  // The mark replaces the count before the destructor runs, so code in a destructor does not see 0
  // or 1.
  EXPECT_EQ(countAtFree, -9876);
  EXPECT_EQ(gco_Release(nullptr), 0);
}

TEST_F(ObjectSystemTest, AnObjectInCallerMemoryIsNotGivenBack) {
  // The array needs the alignment of Square as well as its size, because the object is built
  // directly in it.
  alignas(Square) unsigned char memory[sizeof(Square)];
  int32_t countAtFree = 0;
  auto* square = static_cast<Square*>(Generic::New(&Square::gClass, memory));
  EXPECT_TRUE(square->InCallerMemory());
  square->countAtFree = &countAtFree;
  EXPECT_EQ(square->Release(), 0);  // the destructor runs; the memory stays the caller's
  EXPECT_EQ(countAtFree, -9876);
}

TEST_F(ObjectSystemTest, CloneHasCountOneAndNoFacet) {
  Square* square = gco_New<Square>();
  square->side = 3;
  // Raises the count to 3 and then attaches a property, so that a clone taking over either one
  // would be noticed.
  square->AddRef();
  square->AddRef();
  Props::Attach(square, gco_New<Pooled>());
  auto* copy = static_cast<Square*>(square->Clone());
  EXPECT_EQ(copy->ClassOf(), &Square::gClass);
  EXPECT_EQ(copy->RefCount(), 1);
  EXPECT_EQ(copy->Facet(), nullptr);
  EXPECT_EQ(copy->Area(), 9);
  copy->Release();
  // One release for the creator and one for each AddRef. The last also frees the attached
  // property.
  for (int i = 0; i < 3; ++i) square->Release();
}

TEST_F(ObjectSystemTest, CastWalksParents) {
  Square* square = gco_New<Square>();
  EXPECT_EQ(gco_Cast<Shape>(square), square);
  EXPECT_EQ(gco_Cast<Square>(square), square);
  EXPECT_EQ(gco_Cast<Pooled>(square), nullptr);
  EXPECT_EQ(Generic::Cast(&Generic::gClass, square), square);
  EXPECT_EQ(gco_Cast<Shape>(nullptr), nullptr);
  // The possible parent comes first. The answer is the record of the second class, or null, not a
  // truth value.
  EXPECT_EQ(Generic::IsSubclassOf(&Shape::gClass, &Square::gClass), &Square::gClass);
  EXPECT_EQ(Generic::IsSubclassOf(&Square::gClass, &Shape::gClass), nullptr);
  square->Release();
}

TEST_F(ObjectSystemTest, TwoStartsNeedTwoStops) {
  gco_Initialize(1);
  // The fixture has already started the engine once, so this start is the second and two stops are
  // needed.
  EXPECT_EQ(gco_EngineUseCount(), 2);
  gco_Initialize(0);
  EXPECT_TRUE(Generic::gClass.IsInitialised());
  gco_Initialize(0);
  EXPECT_FALSE(Generic::gClass.IsInitialised());
  gco_Initialize(0);  // without a start: nothing
  EXPECT_EQ(gco_EngineUseCount(), 0);

  Square::Class();  // the first use of a class starts the engine
  EXPECT_EQ(gco_EngineUseCount(), 1);
}

TEST_F(ObjectSystemTest, RestartingTheEngineWhileItStopsIsFatal) {
  // The class has to be initialised first, because the stop would otherwise not run its
  // termination.
  Restarter::Class();
  Restarter::restart = true;
  EXPECT_EQ(FatalOf([] { gco_Initialize(0); }), "Unexpected Recursion");
  // Cleared before the next stop, which would end in the same fatal error otherwise.
  Restarter::restart = false;
  gco_Initialize(1);  // the engine still works: stop it properly
  gco_Initialize(0);
  EXPECT_FALSE(Restarter::gClass.IsInitialised());
}

TEST_F(ObjectSystemTest, ATerminatedClassKeepsAPoolStillInUse) {
  Pooled* first = gco_New<Pooled>();
  FxAlloc* pool = Pooled::gClass.pool;
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->InUse(), 1);
  gco_TerminateClass(&Pooled::gClass);
  EXPECT_FALSE(Pooled::gClass.IsInitialised());
  // The first object still lives in the pool, so the record keeps it. With a fresh pool, that
  // object would be released into memory it did not come from.
  EXPECT_EQ(Pooled::gClass.pool, pool);
  Pooled* second = gco_New<Pooled>();  // initialised afresh, on the same pool
  EXPECT_EQ(Pooled::gClass.pool, pool);
  EXPECT_EQ(pool->InUse(), 2);
  first->Release();
  second->Release();
  EXPECT_EQ(pool->InUse(), 0);
}

TEST_F(ObjectSystemTest, CloneOfAClassWithoutCopyIsFatal) {
  Pooled* pooled = gco_New<Pooled>();
  // Pooled has no copying constructor of the form Shape and Square have, so Clone has nothing to
  // call.
  EXPECT_EQ(FatalOf([pooled] { pooled->Clone(); }), "unimplemented method");
  pooled->Release();
}

}  // namespace
}  // namespace pdfengine
