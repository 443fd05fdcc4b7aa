// libOrlixClientXWrapper.so as a COM server: the wrapper control and its registration script.
#include "wrapper/WrapperModule.h"

#include "platform/com/ClassFactory.h"
#include "platform/kernel/modules.h"
#include "wrapper/COrlixClientXWrapperCtrl.h"

namespace {

constexpr UINT kControlRegistryScript = 102;

com::Module wrapperModule{
    com::ClassEntry::Of<wrapper::COrlixClientXWrapperCtrl>(CLSID_OrlixClientXWrapperCtrl_1, kControlRegistryScript)};

}  // namespace

namespace wrapper {

HMODULE WrapperInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&WrapperInstance), &module);
  return module;
}

}  // namespace wrapper

OXU_COM_SERVER_EXPORTS(wrapperModule)
