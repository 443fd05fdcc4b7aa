// The implementation of IUnknown that every object of the system shares.
//
// A class derives from com::Object<Itself, Interfaces...>, implements the interfaces' methods
// and is made with com::Make or com::CreateInstance:
//   - QueryInterface answers each listed interface and the interfaces it derives from (an
//     interface names its parent as `Base`), IUnknown with the first listed one (the object's
//     identity), and whatever the class's own `QueryExtra(riid)` answers;
//   - the reference count is atomic, so objects that several threads reach ("Both") are safe;
//   - `HRESULT FinalConstruct()`, when the class has one, runs after construction under a
//     temporary reference; a failure destroys the object;
//   - objects made for a server module count in it while they live (DllCanUnloadNow).
// No aggregation. The class must be final: the last Release deletes it as that class.
#pragma once

#include <atomic>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/com/Module.h"
#include "platform/com/Unknown.h"

namespace com {

namespace detail {

template <class I>
concept HasBase = requires { typename I::Base; };

// Whether an object seen as `I` also answers `riid` (I itself or one of its ancestors).
template <class I>
constexpr bool Answers(REFIID riid) {
  if (riid == IidOf<I>()) return true;
  if constexpr (HasBase<I>) return Answers<typename I::Base>(riid);
  return false;
}

}  // namespace detail

template <class Derived, class... Interfaces>
class Object : public Interfaces... {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (riid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(static_cast<Identity*>(this));
    } else if (!(FindInterface<Interfaces>(riid, object) || ...)) {
      if constexpr (requires(Derived& d) { d.QueryExtra(riid); }) {
        *object = static_cast<Derived*>(this)->QueryExtra(riid);
      }
    }
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  ULONG Release() override {
    const ULONG left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  // The object's identity.
  IUnknown* GetUnknown() { return static_cast<IUnknown*>(static_cast<Identity*>(this)); }

 protected:
  Object() = default;
  ~Object() {
    if (countingModule_ != nullptr) countingModule_->ObjectDestroyed();
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  using Identity = std::tuple_element_t<0, std::tuple<Interfaces...>>;

  template <class I>
  bool FindInterface(REFIID riid, void** object) {
    if (!detail::Answers<I>(riid)) return false;
    // Interfaces derive singly, so I's subobject is also the one of each of its ancestors.
    *object = static_cast<I*>(static_cast<Derived*>(this));
    return true;
  }

  template <class T, class... Args>
  friend T* NewObject(Module* module, Args&&... args);

  std::atomic<ULONG> refs_{0};
  Module* countingModule_ = nullptr;
};

// A new object with no reference yet, counted in `module` (may be null); null without memory.
template <class T, class... Args>
T* NewObject(Module* module, Args&&... args) {
  static_assert(std::is_final_v<T>, "COM objects are deleted as their own class");
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (object == nullptr) return nullptr;
  object->countingModule_ = module;
  if (module != nullptr) module->ObjectCreated();
  return object;
}

// Constructs, final-constructs and hands out the interface `riid` of a new object.
template <class T, class... Args>
HRESULT CreateInstance(Module* module, REFIID riid, void** result, Args&&... args) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  T* object = NewObject<T>(module, std::forward<Args>(args)...);
  if (object == nullptr) return E_OUTOFMEMORY;
  object->AddRef();
  HRESULT hr = S_OK;
  if constexpr (requires(T& t) { t.FinalConstruct(); }) hr = object->FinalConstruct();
  if (SUCCEEDED(hr)) hr = object->QueryInterface(riid, result);
  object->Release();
  return hr;
}

template <class T>
ClassEntry ClassEntry::Of(REFCLSID clsid, UINT registryResource) {
  return ClassEntry{clsid,
                    [](Module* module, REFIID riid, void** object) { return CreateInstance<T>(module, riid, object); },
                    registryResource};
}

// A new object held by a smart pointer to its class; null when it could not be made.
template <class T, class... Args>
ComPtr<T> Make(Module* module, Args&&... args) {
  T* object = NewObject<T>(module, std::forward<Args>(args)...);
  if (object == nullptr) return {};
  ComPtr<T> held(object);
  if constexpr (requires(T& t) { t.FinalConstruct(); }) {
    if (FAILED(object->FinalConstruct())) return {};
  }
  return held;
}

}  // namespace com
