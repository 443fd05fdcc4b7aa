// Kernel handles. Every object a HANDLE names (an open file so far) derives from KernelObject;
// CloseHandle destroys it whatever its kind.
#pragma once

#include "platform/wintypes.h"

namespace kernel {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

inline HANDLE ToHandle(KernelObject* object) { return object; }

// The object behind a handle when it is of type T; null for null, INVALID_HANDLE_VALUE or
// a handle of another kind.
template <class T>
T* FromHandle(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  return dynamic_cast<T*>(static_cast<KernelObject*>(handle));
}

}  // namespace kernel

BOOL CloseHandle(HANDLE handle);
