// The loader library's entry points. Nothing a call meets unwinds into the host.
#include <cstdint>

#include "loader/CFennick2DLApp.h"

#define LOADER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename Call>
uint8_t Guarded(OXU::CFennick2DLApp* instance, Call call) {
  if (!instance) return 0;
  try {
    return call(*instance) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

LOADER_EXPORT OXU::CFennick2DLApp* CreateDLL(HMODULE host, HMODULE loaderModule, void* userValue) {
  try {
    return new OXU::CFennick2DLApp(host, loaderModule, userValue);
  } catch (...) {
    return nullptr;
  }
}

LOADER_EXPORT void DestroyDLL(OXU::CFennick2DLApp* instance) { delete instance; }

LOADER_EXPORT uint8_t LOADER2DL_OpenFile(OXU::CFennick2DLApp* instance, const char16_t* path, int32_t* pageCountKnown,
                                         int32_t* pageCount, const char16_t* format) {
  return Guarded(instance, [&](OXU::CFennick2DLApp& app) { return app.OpenFile(path, pageCountKnown, pageCount, format); });
}

LOADER_EXPORT uint8_t LOADER2DL_ReadPage(OXU::CFennick2DLApp* instance, int32_t page, char16_t* pageName,
                                         int32_t pageNameLength) {
  return Guarded(instance, [&](OXU::CFennick2DLApp& app) { return app.ReadPage(page, pageName, pageNameLength); });
}

LOADER_EXPORT uint8_t LOADER2DL_GetPageName(OXU::CFennick2DLApp* instance, int32_t page, char16_t* buffer,
                                            int32_t length) {
  return Guarded(instance, [&](OXU::CFennick2DLApp& app) { return app.GetPageName(page, buffer, length); });
}

LOADER_EXPORT uint8_t LOADER2DL_CloseFile(OXU::CFennick2DLApp* instance) {
  return Guarded(instance, [](OXU::CFennick2DLApp& app) {
    app.CloseFile();
    return true;
  });
}

LOADER_EXPORT uint8_t LOADER2DL_LoadBookMarks(OXU::CFennick2DLApp* instance) {
  return Guarded(instance, [](OXU::CFennick2DLApp& app) {
    app.LoadBookmarks();
    return true;
  });
}
