// The class object of one class of a module: makes its objects and locks the module.
#pragma once

#include "platform/com/ComObject.h"

namespace com {

class ClassFactory final : public Object<ClassFactory, IClassFactory> {
 public:
  ClassFactory(Module& module, const ClassEntry& entry) : module_(module), entry_(entry) {}

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return entry_.create(&module_, riid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock) module_.Lock();
    else module_.Unlock();
    return S_OK;
  }

 private:
  Module& module_;
  ClassEntry entry_;
};

}  // namespace com
