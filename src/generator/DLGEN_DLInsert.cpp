#include "generator/IDLInsertInterface.h"

#include "generator/ZODClientGenerator.h"
#include "platform/kernel/modules.h"

namespace {

// A program that loaders call back into opens, in its documents, any source its loaders read.
[[maybe_unused]] const bool kGeneratorRegistered = (OXU::RegisterClientGenerator(), true);

}  // namespace

extern "C" int DLGEN_DLInsert(IDLInsertInterface* target, int code, void* record) {
  if (!target) return 0;
  // The loader called in through a plain C entry point: nothing may unwind into it.
  try {
    return target->DLInsert(code, record);
  } catch (...) {
    return 0;
  }
}

HMODULE GetInsertHostModule() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&DLGEN_DLInsert), &self);
  return self;
}
