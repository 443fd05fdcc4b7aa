#include "markup/model/RedlineRasterElement.h"

#include <sys/stat.h>

#include "markup/model/ZODRedlineDocument.h"
#include "platform/kernel/utf16_path.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"

namespace OXU {

void CRedlineRasterElement::Reset() {
  ownedImage_.reset();
  image_ = nullptr;
  CRedlineElement::Reset();
}

void CRedlineRasterElement::SetOwnedImage(std::unique_ptr<CRasterImage> image) {
  ownedImage_ = std::move(image);
  image_ = ownedImage_.get();
}

void CRedlineRasterElement::ShowRecordImage(CRasterImage* image) {
  if (image != ownedImage_.get()) ownedImage_.reset();
  image_ = image;
}

void CRedlineRasterElement::LoadImageFile(const DLString& path) {
  ZODRedlineDocument* document = GetRedlineDocument();
  if (path.GetLength() == 0 || document == nullptr) return;
  // The record name: the path and the file's modification time, so that a changed file is
  // loaded again.
  DLString name(path);
  struct stat status {};
  if (stat(kernel::NativePath(reinterpret_cast<LPCWSTR>(path.GetData())).c_str(), &status) == 0) name += DLString(static_cast<int64_t>(status.st_mtime));
  if (CRasterImage* shared = document->AcquireImageByName(name, imageGuid_, this)) {
    ShowRecordImage(shared);
    return;
  }
  int width = 0, height = 0, dpi = 0, bits = 0;
  if (!GetRasterFileInfo(path.GetData(), width, height, dpi, bits)) return;
  std::unique_ptr<CRasterImage> loaded;
  if (bits == 1) {
    loaded = std::make_unique<CMonochromeRasterImage>();
  } else {
    loaded = std::make_unique<CColorRasterImage>();
  }
  if (!loaded->LoadFromFile(path.GetData(), nullptr, false, 1.0)) return;
  CRasterImage* recorded = document->AcquireSimilarImage(*loaded, name, imageGuid_, this);
  if (recorded == nullptr) recorded = document->RegisterImage(name, *loaded, imageGuid_, this);
  ShowRecordImage(recorded);
}

}  // namespace OXU
