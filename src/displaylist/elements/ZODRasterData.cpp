/*
 * Reads a raster file in two lazy steps: the header when a size or kind is first asked for, the
 * pixels when an image is. The header comes first because the bit depth it gives chooses the image
 * class. GetImageAtSize keeps what it loads and does not try again after a failed load, while
 * GetFullSizeImage hands out a separate image when the held one is missing or reduced.
 */
#include "displaylist/elements/ZODRasterData.h"

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"

namespace OXU {

namespace {

constexpr int kMissingFileWarning = 17;

bool HasExtension(const DLString& path, const char16_t* extension) {
  // Lowered on a copy, so "SCAN.JPG" matches ".jpg"; the extension itself must be passed in lower
  // case.
  DLString lower(path);
  lower.MakeLower();
  return lower.EndsWith(extension) != nullptr;
}

}  // namespace

bool SaveRasterImage(CRasterImage& image, const DLString& path, int jpegQuality) {
  if (image.GetBitsPerPixel() == 1) return image.SaveToFile(path.GetData());
  // The cast is unchecked: every image that is not one-bit must be a CColorRasterImage.
  auto& color = static_cast<CColorRasterImage&>(image);
  if (HasExtension(path, u".jpg") || HasExtension(path, u".jpeg")) return color.SaveJpeg(path.GetData(), jpegQuality);
  if (HasExtension(path, u".png")) return color.SavePngFile(path.GetData(), false);
  if (HasExtension(path, u".bmp")) return color.SaveBmp(path.GetData());
  return color.SaveToFile(path.GetData());
}

ZODRasterData::ZODRasterData(const DLString& name, const DLString& path, int width, int height, bool deleteFile,
                             bool color, bool deferred)
    : name_(name),
      path_(path),
      width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      bitsPerPixel_(color ? 24 : 1),
      deleteFile_(deleteFile),
      deferred_(deferred) {}

ZODRasterData::~ZODRasterData() {
  if (deleteFile_) VFileRemove(path_.GetData());
}

bool ZODRasterData::MoveFileTo(const DLString& name, const DLString& path) {
  // The copy comes first, so a failure leaves name, path and ownership as they were.
  if (!VFileCopy(path_.GetData(), path.GetData())) return false;
  if (deleteFile_) VFileRemove(path_.GetData());
  name_ = name;
  path_ = path;
  deleteFile_ = false;
  return true;
}

void ZODRasterData::ClearLoaderBinding() {
  loaderBinding_.Empty();
  referenceData_.clear();
}

void ZODRasterData::SetSize(int width, int height, bool color) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  bitsPerPixel_ = color ? 24 : 1;
}

void ZODRasterData::ReportMissing() {
  DLString message;
  message.Format(u"Could not load external reference file: %s", name_.GetData());
  GetWarningList().AddWarning(kMissingFileWarning, message);
}

void ZODRasterData::ReadHeader() {
  // Deferral returns before the read is marked done, so the first query after SetDeferred(false)
  // still reads the header.
  if (headerRead_ || deferred_) return;
  headerRead_ = true;
  int width = 0, height = 0, dpi = 0, bits = 0;
  found_ = GetRasterFileInfo(path_.GetData(), width, height, dpi, bits);
  if (!found_) {
    ReportMissing();
    return;
  }
  if (!image_) {
    width_ = width;
    height_ = height;
  }
  // A zero from the header leaves the held value: 72 dpi initially, and 24 or 1 bits from the
  // colour flag.
  if (dpi > 0) dpi_ = dpi;
  if (bits > 0) bitsPerPixel_ = bits;
}

int ZODRasterData::GetWidth() {
  ReadHeader();
  return width_;
}

int ZODRasterData::GetHeight() {
  ReadHeader();
  return height_;
}

int ZODRasterData::GetBitsPerPixel() {
  ReadHeader();
  return bitsPerPixel_;
}

int ZODRasterData::GetDpi() {
  ReadHeader();
  return dpi_;
}

bool ZODRasterData::IsColor() { return GetBitsPerPixel() != 1; }

bool ZODRasterData::IsFound() {
  ReadHeader();
  return found_;
}

OXUSmartPtr<CRasterImage> ZODRasterData::LoadImage(double scale) {
  CRasterImage* image = nullptr;
  if (bitsPerPixel_ == 1)
    image = new CMonochromeRasterImage();
  else
    image = new CColorRasterImage();
  OXUSmartPtr<CRasterImage> loaded(image);
  // An image without width or height counts as a failed load.
  if (image->LoadFromFile(path_.GetData(), nullptr, false, scale) && image->GetWidth() > 0 && image->GetHeight() > 0)
    return loaded;
  ReportMissing();
  return OXUSmartPtr<CRasterImage>();
}

OXUSmartPtr<CRasterImage> ZODRasterData::GetImageAtSize(double scale) {
  // The scale matters only to the load that fills image_; later calls get that same image whatever
  // scale they pass.
  if (image_ || deferred_ || loadFailed_ || !IsFound()) return image_;
  // SaveImage writes the held pixels over the file, so a reduced private copy would shrink it.
  image_ = LoadImage(privateCopy_ ? 1.0 : scale);
  loadFailed_ = !image_;
  if (image_) {
    // The sizes now follow the held image: a file 4000 pixels wide that was loaded at 1000 reports
    // 1000 from here on.
    width_ = image_->GetWidth();
    height_ = image_->GetHeight();
  }
  return image_;
}

OXUSmartPtr<CRasterImage> ZODRasterData::GetFullSizeImage() {
  if (image_ && !image_->IsReduced()) return image_;
  if (deferred_ || !IsFound()) return OXUSmartPtr<CRasterImage>();
  // Not stored in image_, so the held image and the reported sizes stay as they are.
  return LoadImage(1.0);
}

bool ZODRasterData::SaveImage() {
  if (!image_) return false;
  return SaveRasterImage(*image_, path_, kPrivateCopyJpegQuality);
}

}  // namespace OXU
