// A picture file as pages: PNG, JPEG, BMP and GIF files are one page, TIFF files a page for
// each of theirs. The format is told by the file's first bytes, whatever its name says; each
// page is its picture decoded by the system's raster readers, at the picture's resolution.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "raster/RasterImage.h"
#include "raster/TiffPages.h"

namespace OXU {

enum class PictureKind { kNone, kPng, kJpeg, kBmp, kGif, kTiff };

// The kind the first bytes of a file show; kNone for anything else.
PictureKind PictureKindOf(const uint8_t* head, size_t count);

// A page: its picture (a one-bit image for one-bit pictures, else a colour image of 24 or 32
// bits) and its resolution across and down, in dots per inch.
struct PicturePage {
  std::unique_ptr<CRasterImage> image;
  double xDpi = 0;
  double yDpi = 0;
  bool IsOneBit() const { return image && image->GetBitsPerPixel() == 1; }
};

class PictureFile {
 public:
  // The resolution of a picture whose file gives none: the screen's.
  static constexpr double kDefaultDpi = 96;

  // Recognises the file and reads it far enough to know its pages, the first decoded; false,
  // with the reason, when it is no picture of these formats or its first page cannot be read.
  bool Open(const char16_t* path, std::string& why);
  int GetPageCount() const { return pageCount_; }
  // The page decoded (the first page's as Open decoded it, once); false with the reason.
  bool ReadPage(int page, PicturePage& out, std::string& why);

 private:
  bool Decode(int page, PicturePage& out, std::string& why);

  std::u16string path_;
  PictureKind kind_ = PictureKind::kNone;
  int pageCount_ = 0;
  TiffPages tiff_;
  PicturePage first_;
};

}  // namespace OXU
