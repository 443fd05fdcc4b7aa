#include "platform/kernel/handles.h"

#include "platform/kernel/last_error.h"

BOOL CloseHandle(HANDLE handle) {
  auto* object = kernel::FromHandle<kernel::KernelObject>(handle);
  if (object == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete object;
  return TRUE;
}
