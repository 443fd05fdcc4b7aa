// One in-process COM server: its classes, its count of living objects and locks, and the entry
// points a server library exports (DllGetClassObject, DllCanUnloadNow, DllRegisterServer,
// DllUnregisterServer). A server library defines one Module and OXU_COM_SERVER_EXPORTS(module).
#pragma once

#include <atomic>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/com/Unknown.h"

namespace com {

class Module;

// A class the module serves: how to make it and which REGISTRY resource registers it.
struct ClassEntry {
  CLSID clsid;
  HRESULT (*create)(Module* module, REFIID riid, void** object);
  UINT registryResource;  // 0: the class registers nothing of its own

  // The entry of class T, made with com::CreateInstance (defined in ComObject.h).
  template <class T>
  static ClassEntry Of(REFCLSID clsid, UINT registryResource);
};

class Module {
 public:
  Module(std::initializer_list<ClassEntry> classes) : classes_(classes) {}
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // The class object of `clsid` (a new IClassFactory); CLASS_E_CLASSNOTAVAILABLE for others.
  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object);
  // S_OK only when no object of the module lives and no lock is held, else S_FALSE.
  HRESULT CanUnloadNow() const;
  // Runs every class's REGISTRY script from the module's own resources, %MODULE% naming the
  // module's file; unregistering runs them backwards. Further replacements may be given.
  HRESULT RegisterServer() { return RunScripts(true); }
  HRESULT UnregisterServer() { return RunScripts(false); }
  void AddReplacement(std::u16string key, std::u16string value) {
    replacements_[std::move(key)] = std::move(value);
  }

  void Lock() { locks_.fetch_add(1, std::memory_order_relaxed); }
  void Unlock() { locks_.fetch_sub(1, std::memory_order_relaxed); }
  void ObjectCreated() { objects_.fetch_add(1, std::memory_order_relaxed); }
  void ObjectDestroyed() { objects_.fetch_sub(1, std::memory_order_relaxed); }
  long ObjectCount() const { return objects_.load(std::memory_order_relaxed); }
  long LockCount() const { return locks_.load(std::memory_order_relaxed); }

 private:
  HRESULT RunScripts(bool registering);

  std::vector<ClassEntry> classes_;
  std::map<std::u16string, std::u16string> replacements_;
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

}  // namespace com

// The four exported entry points of a server library, answered by its module.
#define OXU_COM_SERVER_EXPORTS(module)                                                        \
  extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(               \
      REFCLSID clsid, REFIID riid, void** object) {                                           \
    return (module).GetClassObject(clsid, riid, object);                                      \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {              \
    return (module).CanUnloadNow();                                                           \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {            \
    return (module).RegisterServer();                                                         \
  }                                                                                           \
  extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {          \
    return (module).UnregisterServer();                                                       \
  }
