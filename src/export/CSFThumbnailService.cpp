// The thumbnail service is an outside library; when it is installed it draws a package's first
// page into a JPEG file. Only its entry point and arguments are known here.
#include "export/XDL2CSFManager.h"
#include "platform/kernel/modules.h"

namespace OXU {

namespace {

// (index path, output base path, page, thumbnail size, JPEG quality, flags) -> non-zero when the
// image was made at the base path + ".jpg".
using CreateThumbnailsFromXDLProc = int (*)(const char16_t*, const char16_t*, int, int, int32_t*, int);

CreateThumbnailsFromXDLProc ThumbnailEntryPoint() {
  // Looked for once; the library stays loaded for the life of the process.
  static const CreateThumbnailsFromXDLProc entry = [] {
    HMODULE module = LoadLibraryW(u"QivService.dll");
    return module != nullptr
               ? reinterpret_cast<CreateThumbnailsFromXDLProc>(GetProcAddress(module, "CreateThumbnailsFromXDL"))
               : nullptr;
  }();
  return entry;
}

}  // namespace

bool CXDL2CSFManager::CreateThumbnailsWithService(const char16_t* indexPath, const char16_t* basePath) {
  const CreateThumbnailsFromXDLProc create = ThumbnailEntryPoint();
  if (create == nullptr || indexPath == nullptr || basePath == nullptr) {
    return false;
  }
  int32_t quality = 94;
  return create(indexPath, basePath, 0, 50, &quality, 1) != 0;
}

}  // namespace OXU
