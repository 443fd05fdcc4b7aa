// Reading the arguments of an event raised through IDispatch for the plug-in's event handler:
// parameter `index` counted from the first (the block holds them last first). A value of another
// type than expected reads as 0 or a null text; a missing reference as a variable of the reader.
#pragma once

#include "platform/com/Variant.h"
#include "platform/com/dispatch/Dispatch.h"

namespace wrapper {

inline const VARIANT* ArgumentAt(const DISPPARAMS& params, size_t index) {
  if (params.rgvarg == nullptr || index >= params.cArgs) return nullptr;
  return &params.rgvarg[params.cArgs - 1 - index];
}

inline BSTR TextArgument(const DISPPARAMS& params, size_t index) {
  const VARIANT* v = ArgumentAt(params, index);
  if (v == nullptr) return nullptr;
  if (v->vt == VT_BSTR) return v->bstrVal;
  if (v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal) return *v->pbstrVal;
  return nullptr;
}

inline long LongArgument(const DISPPARAMS& params, size_t index) {
  const VARIANT* v = ArgumentAt(params, index);
  if (v == nullptr) return 0;
  switch (v->vt) {
    case VT_I4:
    case VT_INT: return v->lVal;
    case VT_I2: return v->iVal;
    case VT_BOOL: return v->boolVal;
    case VT_I4 | VT_BYREF: return v->plVal ? *v->plVal : 0;
    default: return 0;
  }
}

// The handler's operations take the viewer's 32-bit variables as `long*`: they get a variable of
// that width, written back into the viewer's when the call is over.
class LongReference {
 public:
  LongReference(const DISPPARAMS& params, size_t index) {
    const VARIANT* v = ArgumentAt(params, index);
    if (v != nullptr && v->vt == (VT_I4 | VT_BYREF)) target_ = v->plVal;
    value_ = target_ ? *target_ : 0;
  }
  ~LongReference() {
    if (target_) *target_ = static_cast<LONG>(value_);
  }
  LongReference(const LongReference&) = delete;
  LongReference& operator=(const LongReference&) = delete;
  operator long*() { return &value_; }

 private:
  LONG* target_ = nullptr;
  long value_ = 0;
};

class TextReference {
 public:
  TextReference(const DISPPARAMS& params, size_t index) {
    const VARIANT* v = ArgumentAt(params, index);
    if (v != nullptr && v->vt == (VT_BSTR | VT_BYREF) && v->pbstrVal) target_ = v->pbstrVal;
  }
  operator BSTR*() { return target_ ? target_ : &spare_; }
  ~TextReference() { SysFreeString(spare_); }
  TextReference(const TextReference&) = delete;
  TextReference& operator=(const TextReference&) = delete;

 private:
  BSTR* target_ = nullptr;
  BSTR spare_ = nullptr;
};

}  // namespace wrapper
