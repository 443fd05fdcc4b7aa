// One raster file that raster references draw by name: its header values, read when first
// asked for, and its image, loaded when first drawn. The document's raster manager keeps one
// object per file and every reference to that file shares it, so the pixels are loaded once.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/OXUSmartPtr.h"
#include "raster/RasterImage.h"

namespace OXU {

class ZODRasterData {
 public:
  // name: what pages call the file; path: where it lies. With deleteFile the file goes when
  // the object does (temporary files handed over by a loader, private copies).
  ZODRasterData(const DLString& name, const DLString& path, int width, int height, bool deleteFile, bool color,
                bool deferred);
  virtual ~ZODRasterData();
  ZODRasterData(const ZODRasterData&) = delete;
  ZODRasterData& operator=(const ZODRasterData&) = delete;

  const DLString& GetFileName() const { return name_; }
  const DLString& GetPath() const { return path_; }

  // While deferred the object neither looks for nor loads its file (a loader announced it
  // before writing it).
  bool IsDeferred() const { return deferred_; }
  void SetDeferred(bool deferred) { deferred_ = deferred; }

  // Sizes and kind from the file's header, read on first demand; width and height are those
  // of the loaded image once one is loaded, 0 while unknown.
  int GetWidth();
  int GetHeight();
  int GetBitsPerPixel();
  int GetDpi();
  bool IsColor();
  // The file was located and its header read.
  bool IsFound();
  // Sizes without reading anything.
  void SetSize(int width, int height, bool color);
  bool HasSize() const { return width_ > 0 && height_ > 0; }

  // A reference to another file that the generator resolves once the page is read, by reading
  // the file's first page into the page (drawings that reference other drawings).
  bool IsPendingReference() const { return pendingReference_; }
  void SetPendingReference(bool pending) { pendingReference_ = pending; }
  // The loader that reads the referenced file (its key with the loader registry) and the data
  // the loader handed over with the reference; both go when the reference cannot be resolved.
  const DLString& GetLoaderBinding() const { return loaderBinding_; }
  void SetLoaderBinding(const DLString& loader) { loaderBinding_ = loader; }
  const std::vector<uint8_t>& GetReferenceData() const { return referenceData_; }
  void SetReferenceData(std::vector<uint8_t> data) { referenceData_ = std::move(data); }
  void ClearLoaderBinding();

  bool IsPrivateCopy() const { return privateCopy_; }
  void SetPrivateCopy(bool privateCopy) { privateCopy_ = privateCopy; }
  // Pixels were changed (blanked) since the file was read.
  bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // The image held, loading the file at `scale` first when none is held and the file can be
  // had; empty otherwise. A failed search or load adds warning 17 (once). Private copies are
  // always held at full size, so that what is blanked in them is what their file keeps.
  OXUSmartPtr<CRasterImage> GetImageAtSize(double scale);
  // The file's image at its full size: the one held when it is not reduced, else a new one.
  OXUSmartPtr<CRasterImage> GetFullSizeImage();
  bool HasImage() const { return static_cast<bool>(image_); }

  // Writes the held image over the file in the file's own form, so that changed pixels are
  // what the file holds from now on. False when there is no image or it cannot be written.
  bool SaveImage();
  // Moves a private copy's file to the path, where it is known by the plain name from now on and
  // stays when this object goes (a page file written beside it names it). False when the file
  // could not be copied there; the copy then stays where it was.
  bool MoveFileTo(const DLString& name, const DLString& path);

 private:
  void ReadHeader();
  void ReportMissing();
  // A new image of the file at the scale; empty (warning 17) when it cannot be loaded.
  OXUSmartPtr<CRasterImage> LoadImage(double scale);

  DLString name_;
  DLString path_;
  int width_;
  int height_;
  int bitsPerPixel_;
  int dpi_ = 72;
  bool deleteFile_;
  bool deferred_;
  bool headerRead_ = false;
  bool found_ = false;
  bool loadFailed_ = false;
  bool privateCopy_ = false;
  bool modified_ = false;
  bool pendingReference_ = false;
  DLString loaderBinding_;
  std::vector<uint8_t> referenceData_;
  OXUSmartPtr<CRasterImage> image_;
};

// JPEG quality of the raster copies the system writes itself: as close to the pixels as JPEG goes.
constexpr int kPrivateCopyJpegQuality = 100;

// Writes an image to a file whose form the name's extension chooses: ".irl" (and the other
// forms one-bit images write) for one-bit images, ".jpg" or ".jpeg" as JPEG at `jpegQuality`,
// otherwise the colour image's own writer.
bool SaveRasterImage(CRasterImage& image, const DLString& path, int jpegQuality);

}  // namespace OXU
