// The picture loader "raster2dl": a picture file (PictureFile.h) is a document of one page per
// picture, each page the picture's pixels at its resolution. The page's units are the
// picture's pixels across, so the page is in raster worldspace (its resolution is 1 / scale);
// one-bit pictures make monochrome pages. A picture that cannot be read is refused with the
// reason, sent to the host as a message naming the file.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "loader/LoaderRecordCodes.h"
#include "loader/picture/PictureFile.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

#define LOADER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using InsertEntry = int (*)(void* user, int code, void* record);

// The message code of a source the loader cannot read.
constexpr int32_t kPictureProblem = 0x7001;
constexpr uint32_t kCopyRasterOperation = 0xCC0020;
constexpr int kMonochromeFlag = 0;
constexpr int kNoTextFlag = 5;
constexpr int kRasterWorldspaceFlag = 7;

class PictureSource {
 public:
  PictureSource(HMODULE host, void* user)
      : insert_(host ? reinterpret_cast<InsertEntry>(GetProcAddress(host, "DLGEN_DLInsert")) : nullptr), user_(user) {}

  bool Open(const char16_t* path, int32_t* known, int32_t* pageCount) {
    path_ = path ? path : u"";
    std::string why;
    if (!file_.Open(path_.c_str(), why)) {
      Report(why);
      return false;
    }
    if (known) *known = 1;
    if (pageCount) *pageCount = file_.GetPageCount();
    return true;
  }

  bool ReadPage(int page) {
    OXU::PicturePage picture;
    std::string why;
    if (!file_.ReadPage(page, picture, why)) {
      Report("page " + std::to_string(page + 1) + ": " + why);
      return false;
    }
    const OXU::CRasterImage& image = *picture.image;
    // A unit is a pixel across; a pixel down is as many units as the resolutions' ratio.
    const float down = static_cast<float>(picture.xDpi / picture.yDpi);
    const float width = static_cast<float>(image.GetWidth());
    const float height = static_cast<float>(image.GetHeight()) * down;
    OXU::LoaderPageHeader header{nullptr, static_cast<float>(1.0 / picture.xDpi), u"inches", 1, {255, 255, 255},
                                 {0, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 1}, {0, 0, width, height}};
    header.extents = header.extentValues;
    header.flags[kMonochromeFlag] = picture.IsOneBit() ? 1 : 0;
    header.flags[kNoTextFlag] = 1;
    header.flags[kRasterWorldspaceFlag] = 1;
    Insert(OXU::TypeCode::kHeader, &header);
    // The drawing of a raster samples it at the corners of the target's pixels, less half a
    // pixel: placed half a pixel down and to the left, the picture drawn at its own size takes
    // each pixel from its own, not a mean of it and its neighbours.
    const float matrix[6] = {1, 0, 0, down, 0, 0};
    if (picture.IsOneBit()) {
      OXU::DLInsertEmbeddedMonoRaster raster{};
      raster.matrixGiven = 1;
      std::copy(std::begin(matrix), std::end(matrix), raster.matrix);
      raster.opacity = 1;
      raster.width = image.GetWidth();
      raster.height = image.GetHeight();
      raster.stride = image.GetStride();
      raster.pixels = image.GetBits();
      Insert(OXU::TypeCode::kEmbeddedMonoRaster, &raster);
    } else {
      OXU::DLInsertEmbeddedRaster raster{};
      raster.matrixGiven = 1;
      std::copy(std::begin(matrix), std::end(matrix), raster.matrix);
      raster.opacity = 1;
      raster.rop = kCopyRasterOperation;
      raster.width = image.GetWidth();
      raster.height = image.GetHeight();
      raster.stride = image.GetStride();
      raster.bytesPerPixel = image.GetBytesPerPixel();
      raster.pixels = image.GetBits();
      Insert(OXU::TypeCode::kEmbeddedRaster, &raster);
    }
    Insert(OXU::TypeCode::kEnd, nullptr);
    return true;
  }

 private:
  int Insert(int code, void* record) { return insert_ ? insert_(user_, code, record) : 0; }

  // The reason, naming the file, as the host's message of a source that cannot be read.
  void Report(const std::string& why) {
    const std::u16string text = path_ + u": " + kernel::FromUtf8(why);
    OXU::DLMessageRecord message{kPictureProblem, text.c_str()};
    Insert(OXU::InsertCode::kMessage, &message);
  }

  InsertEntry insert_;
  void* user_;
  std::u16string path_;
  OXU::PictureFile file_;
};

template <typename Call>
uint8_t Guarded(void* instance, Call call) {
  if (!instance) return 0;
  try {
    return call(*static_cast<PictureSource*>(instance)) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

LOADER_EXPORT void* CreateDLL(HMODULE host, HMODULE, void* user) {
  try {
    return new PictureSource(host, user);
  } catch (...) {
    return nullptr;
  }
}

LOADER_EXPORT void DestroyDLL(void* instance) { delete static_cast<PictureSource*>(instance); }

LOADER_EXPORT uint8_t LOADER2DL_OpenFile(void* instance, const char16_t* path, int32_t* known, int32_t* pageCount,
                                         const char16_t*) {
  return Guarded(instance, [&](PictureSource& source) { return source.Open(path, known, pageCount); });
}

LOADER_EXPORT uint8_t LOADER2DL_ReadPage(void* instance, int32_t page, char16_t*, int32_t) {
  return Guarded(instance, [&](PictureSource& source) { return source.ReadPage(page); });
}

LOADER_EXPORT uint8_t LOADER2DL_GetPageName(void*, int32_t, char16_t*, int32_t) { return 0; }

LOADER_EXPORT uint8_t LOADER2DL_CloseFile(void*) { return 1; }
