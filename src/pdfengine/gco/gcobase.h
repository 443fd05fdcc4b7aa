// The engine's object system. Every engine type is a class with a static class record (name,
// parent, instance size, flags, per-class pool, statistics) and a C++ virtual table standing for
// its instance-method table; class operations are static member functions. Objects are reference
// counted, carry an attached facet (the property list of oblist.h) and live in engine memory:
// they are made by Generic::New (never by `new`) and given back by their last Release.
//
// Declaring a class:
//   class Pth : public Generic {
//     GCO_CLASS(Pth)
//    public:
//     ...
//   };
// and in its source file: GCO_DEFINE_CLASS(Pth, Generic). Pth::Class() is the class accessor: it
// initialises the class (and its parents) on first use. Classes initialise lazily under the
// re-entrant class lock and terminate together, most recent first, when the engine stops.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

namespace pdfengine {

class Generic;
class FxAlloc;
struct ClassRecord;

using ClassFunction = void (*)(ClassRecord* c);

// Class flags.
enum : uint32_t {
  kClassInitialised = 1,
  kClassAbstract = 2,
  kClassInitialising = 8,
  kClassUncountedInCaller = 0x10,  // instances placed in caller memory are not counted
};

struct ClassRecord {
  const char* name;
  ClassRecord* parent;  // null only for Generic
  int32_t instanceSize;
  std::atomic<uint32_t> flags;
  ClassFunction factoryInit;  // class operation 0
  ClassFunction factoryTerm;  // class operation 1
  Generic* (*construct)(void* memory);                         // null for an abstract class
  Generic* (*copy)(void* memory, const Generic& source);      // null when instances cannot be copied
  int32_t poolPageSize;   // 0, or instances per page of the class's pool
  int32_t poolTableSize;  // initial page-table size of that pool (0: its default)
  const void* data;       // the class's own data (error kinds, ...)
  FxAlloc* pool;
  ClassRecord* next;      // the next class in the list of initialised classes
  std::atomic<int32_t> liveCount;  // statistics
  std::atomic<int32_t> peakCount;

  bool IsInitialised() const { return flags.load(std::memory_order_acquire) & kClassInitialised; }
};

ClassRecord* gco_InitClassSlow(ClassRecord* c);
// Initialises the class if needed and returns it; the test is one flag read.
inline ClassRecord* gco_InitClass(ClassRecord* c) { return c->IsInitialised() ? c : gco_InitClassSlow(c); }
// Starts (1) or stops (0) the engine; the last stop terminates every class.
void gco_Initialize(int start);
int32_t gco_EngineUseCount();
void gco_TerminateClasses();
void gco_TerminateClass(ClassRecord* c);
// The head of the list of initialised classes (most recently initialised first).
ClassRecord* gco_InitialisedClasses();

#define GCO_CLASS(Name)                                                   \
 public:                                                                  \
  using GcoSelf = Name;                                                   \
  static ::pdfengine::ClassRecord gClass;                                 \
  static ::pdfengine::ClassRecord* Class() { return ::pdfengine::gco_InitClass(&gClass); } \
                                                                          \
 private:

class Generic {
  GCO_CLASS(Generic)

 public:
  Generic() = default;
  Generic(const Generic&) = delete;
  Generic& operator=(const Generic&) = delete;
  // Instances live in engine memory: made by New, given back by Free.
  static void* operator new(std::size_t) = delete;
  static void operator delete(void*) {}

  // Class operations 0-4.
  static void FactoryInit(ClassRecord* c);
  static void FactoryTerm(ClassRecord* c);
  static Generic* New(ClassRecord* c, void* memory = nullptr, int32_t size = 0);
  static ClassRecord* IsSubclassOf(ClassRecord* c, ClassRecord* other);
  static Generic* Cast(ClassRecord* c, const Generic* object);

  // Instance operations: slot 0 Free is the destructor chain (each class releases what it owns,
  // then its parent's part runs) followed by giving the memory back.
  virtual int32_t AddRef();          // slot 1
  virtual int32_t Release();         // slot 2
  virtual Generic* Clone() const;    // slot 3

  void Free();
  ClassRecord* ClassOf() const { return fClass; }
  int32_t RefCount() const { return fRefCount; }
  Generic* Facet() const { return fFacet; }
  void SetFacet(Generic* facet) { fFacet = facet; }
  bool InCallerMemory() const { return fInCallerMemory; }

 protected:
  // The copy of Clone: everything but the header, which starts afresh.
  Generic(const Generic& source, int) : fClass(source.fClass) {}
  virtual ~Generic();

 private:
  friend Generic* gco_Place(ClassRecord* c, void* memory, int32_t size, const Generic* source);

  ClassRecord* fClass = nullptr;
  Generic* fFacet = nullptr;
  int32_t fRefCount = 1;
  bool fInCallerMemory = false;
};

// Places a new instance of the class (a copy of source when given) in memory it takes from the
// caller, the class pool or the allocator.
Generic* gco_Place(ClassRecord* c, void* memory, int32_t size, const Generic* source);

// null is ignored by both.
int32_t gco_AddRef(Generic* object);
int32_t gco_Release(Generic* object);

// New of the class T (which must declare GCO_CLASS), typed.
template <class T>
T* gco_New(void* memory = nullptr, int32_t size = 0) {
  static_assert(std::is_same_v<typename T::GcoSelf, T>, "engine class without GCO_CLASS");
  return static_cast<T*>(Generic::New(&T::gClass, memory, size));
}

// Cast to the class T: the object when its class is T or a descendant, else null.
template <class T>
T* gco_Cast(const Generic* object) {
  static_assert(std::is_same_v<typename T::GcoSelf, T>, "engine class without GCO_CLASS");
  return static_cast<T*>(Generic::Cast(&T::gClass, object));
}

// Copies are made with a copy constructor taking (source, int): Generic(const Generic&, int)
// restarts the header. Classes that own parts either take references in theirs or leave it out
// (Clone is then fatal).
template <class T>
Generic* gco_Construct(void* memory) {
  return ::new (memory) T();
}
template <class T>
Generic* gco_CopyConstruct(void* memory, const Generic& source) {
  return ::new (memory) T(static_cast<const T&>(source), 0);
}

template <class T>
constexpr ClassRecord gco_MakeClass(const char* name, ClassRecord* parent, int32_t poolPageSize = 0,
                                    int32_t poolTableSize = 0, const void* data = nullptr,
                                    uint32_t flags = 0) {
  Generic* (*construct)(void*) = nullptr;
  if constexpr (!std::is_abstract_v<T>) construct = &gco_Construct<T>;
  Generic* (*copy)(void*, const Generic&) = nullptr;
  if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, const T&, int>) copy = &gco_CopyConstruct<T>;
  return ClassRecord{name,
                     parent,
                     static_cast<int32_t>(sizeof(T)),
                     flags | (std::is_abstract_v<T> ? kClassAbstract : 0u),
                     &T::FactoryInit,
                     &T::FactoryTerm,
                     construct,
                     copy,
                     poolPageSize,
                     poolTableSize,
                     data,
                     nullptr,
                     nullptr,
                     0,
                     0};
}

#define GCO_DEFINE_CLASS(Name, Parent, ...) \
  constinit ::pdfengine::ClassRecord Name::gClass =  \
      ::pdfengine::gco_MakeClass<Name>(#Name, &Parent::gClass __VA_OPT__(, ) __VA_ARGS__)

}  // namespace pdfengine
