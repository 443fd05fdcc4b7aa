#include "generator/IDLInsertInterface.h"

extern "C" int DLGEN_DLInsert(IDLInsertInterface* target, int code, void* record) {
  if (!target) return 0;
  // The loader called in through a plain C entry point: nothing may unwind into it.
  try {
    return target->DLInsert(code, record);
  } catch (...) {
    return 0;
  }
}
