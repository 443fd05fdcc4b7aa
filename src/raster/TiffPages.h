// The pages of a TIFF file read as raster images: one-bit pages (scans in any of libtiff's
// codings, G3 and G4 among them) as one-bit images, every other page as a 24-bit image on white
// paper, each with its own resolution. Sizes are checked against the raster pixel limit before
// anything is decoded, and a page that cannot be decoded whole is refused with libtiff's reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "raster/RasterImage.h"
#include "raster/TiffFile.h"

namespace OXU {

// What a page is, from its tags alone.
struct TiffPageInfo {
  int width = 0;
  int height = 0;
  // Dots per inch across and down; 0 when the file gives none.
  double xDpi = 0;
  double yDpi = 0;
  bool oneBit = false;
};

class TiffPages {
 public:
  TiffPages() = default;
  ~TiffPages();
  TiffPages(const TiffPages&) = delete;
  TiffPages& operator=(const TiffPages&) = delete;

  // Opens the file and counts its pages; false, with the reason, when it is no TIFF file or
  // has none.
  bool Open(const char16_t* path, std::string& why);
  int GetPageCount() const { return pageCount_; }
  // The page's tags; false, with the reason, when they cannot be read or describe no picture.
  bool ReadInfo(int page, TiffPageInfo& info, std::string& why);
  // The page decoded; null, with the reason, when it cannot be decoded whole or is too large.
  std::unique_ptr<CRasterImage> ReadPage(int page, TiffPageInfo& info, std::string& why);

 private:
  bool ReadOneBitRows(CRasterImage& image, const TiffPageInfo& info, std::string& why);
  bool ReadColourRows(CRasterImage& image, const TiffPageInfo& info, std::string& why);
  // `rows` rows from `top` on, top first, as RGBA pixels premultiplied by their alpha.
  bool ReadRgbaBand(int top, int rows, int width, uint32_t* pixels);
  std::string Reason(const char* otherwise) const;

  std::u16string path_;
  TIFF* tiff_ = nullptr;
  int pageCount_ = 0;
  // libtiff's first error since the handle was opened, or since the last reason was taken.
  mutable std::string libraryError_;
};

}  // namespace OXU
