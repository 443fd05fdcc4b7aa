// The "emf" loader: a metafile file is one page, its frame the page, its records played as
// display-list records (MetafilePlayer.h). A damaged file is reported with its name; what was
// sound before the damage is drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "displaylist/elements/ZODTypeCodes.h"
#include "generator/DLInsertRecords.h"
#include "loader/LoaderRecordCodes.h"
#include "loader/metafile/MetafilePlayer.h"
#include "loader/metafile/MetafileRecords.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

#define LOADER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using InsertEntry = int (*)(void* user, int code, void* record);

class MetafileSource {
 public:
  MetafileSource(HMODULE host, void* user)
      : insert_(host ? reinterpret_cast<InsertEntry>(GetProcAddress(host, "DLGEN_DLInsert")) : nullptr), user_(user) {}

  bool Open(const char16_t* path) {
    path_ = path ? path : u"";
    std::string problem;
    if (records_.Load(kernel::NativePath(path_.c_str()), problem)) return true;
    Message(u"Could not open emf file: " + path_);
    return false;
  }

  bool ReadPage() {
    const OXU::emf::Header& header = records_.GetHeader();
    const float width = static_cast<float>(header.frame[2] - header.frame[0]);
    const float height = static_cast<float>(header.frame[3] - header.frame[1]);
    OXU::LoaderPageHeader page{nullptr, 1.0f / 2540.0f, u"inches", 0, {255, 255, 255}, {0, 0, 0},
                               {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, width, height}};
    page.extents = page.extentValues;
    Insert(OXU::TypeCode::kHeader, &page);
    // A printed page has the colours it was printed in: white on the white paper is white.
    uint8_t collisionReplacement = 0;
    Insert(OXU::TypeCode::kCCR, &collisionReplacement);
    // A metafile's pen widths are lengths on the page (the player turns them into page units),
    // so they grow and shrink with the view as the page does; the thinnest pen stays one pixel.
    int32_t widthsOnThePage = 1;
    Insert(OXU::TypeCode::kLinestyleScaleMethod, &widthsOnThePage);
    OXU::emf::MetafilePlayer player(header, [this](int code, void* record) { return Insert(code, record); });
    std::string problem;
    const bool whole = records_.Walk(
        [&player](uint32_t type, const uint8_t* record, uint32_t size) { player.Play(type, record, size); }, problem);
    for (const std::string& left : player.Problems()) Message(u"Metafile " + path_ + u" " + kernel::FromUtf8(left));
    if (!whole) Message(u"Metafile " + path_ + u" " + kernel::FromUtf8(problem) + u": drawn as far as it is sound");
    // The page this one is drawn into, when it is a reference, keeps its widths in pixels.
    int32_t widthsInPixels = 0;
    Insert(OXU::TypeCode::kLinestyleScaleMethod, &widthsInPixels);
    Insert(OXU::TypeCode::kEnd, nullptr);
    return true;
  }

 private:
  int Insert(int code, void* record) { return insert_ ? insert_(user_, code, record) : 0; }
  void Message(const std::u16string& text) {
    const char16_t* record = text.c_str();
    Insert(OXU::TypeCode::kLoaderComment, &record);
  }

  InsertEntry insert_;
  void* user_;
  std::u16string path_;
  OXU::emf::MetafileRecords records_;
};

template <typename Call>
uint8_t Guarded(void* instance, Call call) {
  if (!instance) return 0;
  try {
    return call(*static_cast<MetafileSource*>(instance)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

LOADER_EXPORT void* CreateDLL(HMODULE host, HMODULE, void* user) {
  try {
    return new MetafileSource(host, user);
  } catch (...) {
    return nullptr;
  }
}

LOADER_EXPORT void DestroyDLL(void* instance) { delete static_cast<MetafileSource*>(instance); }

LOADER_EXPORT uint8_t LOADER2DL_OpenFile(void* instance, const char16_t* path, int32_t* known, int32_t* pageCount,
                                         const char16_t*) {
  return Guarded(instance, [&](MetafileSource& source) {
    if (!source.Open(path)) return false;
    if (known) *known = 1;
    if (pageCount) *pageCount = 1;
    return true;
  });
}

LOADER_EXPORT uint8_t LOADER2DL_ReadPage(void* instance, int32_t page, char16_t*, int32_t) {
  return Guarded(instance, [&](MetafileSource& source) { return page == 0 && source.ReadPage(); });
}

LOADER_EXPORT uint8_t LOADER2DL_GetPageName(void*, int32_t, char16_t*, int32_t) { return 0; }

LOADER_EXPORT uint8_t LOADER2DL_CloseFile(void*) { return 1; }
