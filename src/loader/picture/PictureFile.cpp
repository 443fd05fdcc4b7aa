#include "loader/picture/PictureFile.h"

#include <array>
#include <cstring>

#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "loader/picture/GifFile.h"
#include "raster/BmpFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/JpegFile.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/PngFile.h"

namespace OXU {
namespace {

constexpr size_t kHeadBytes = 32;

bool StartsWith(const uint8_t* head, size_t count, const char* signature, size_t length) {
  return count >= length && std::memcmp(head, signature, length) == 0;
}

const char* KindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kPng: return "PNG";
    case PictureKind::kJpeg: return "JPEG";
    case PictureKind::kBmp: return "BMP";
    case PictureKind::kGif: return "GIF";
    case PictureKind::kTiff: return "TIFF";
    case PictureKind::kNone: break;
  }
  return "picture";
}

// Why a reader of the raster layer refused the file: the warnings it gave (a size over the
// limit, a file it could not open), else that its data is damaged.
std::string ReaderReason(PictureKind kind) {
  std::string reason;
  for (const DLWarning& warning : GetWarningList().TakeEntries()) {
    DLString message = warning.message;
    if (!reason.empty()) reason += "; ";
    reason += message.ToMultiByte(false, DLString::EncUTF8, false);
  }
  return reason.empty() ? std::string("its ") + KindName(kind) + " data is damaged or cut short" : reason;
}

double ResolutionOr(double dpi, double otherwise) { return dpi >= 1 ? dpi : otherwise; }

}  // namespace

PictureKind PictureKindOf(const uint8_t* head, size_t count) {
  if (StartsWith(head, count, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::kPng;
  if (StartsWith(head, count, "\xFF\xD8\xFF", 3)) return PictureKind::kJpeg;
  if (StartsWith(head, count, "II*\0", 4) || StartsWith(head, count, "MM\0*", 4)) return PictureKind::kTiff;
  if (HasGifSignature(head, count)) return PictureKind::kGif;
  // A file header of 14 bytes and an information header of one of the sizes it has had.
  if (StartsWith(head, count, "BM", 2) && count >= 18) {
    const uint32_t info = head[14] | head[15] << 8 | head[16] << 16 | static_cast<uint32_t>(head[17]) << 24;
    for (const uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
      if (info == known) return PictureKind::kBmp;
  }
  return PictureKind::kNone;
}

bool PictureFile::Open(const char16_t* path, std::string& why) {
  path_ = path ? path : u"";
  std::array<uint8_t, kHeadBytes> head{};
  size_t count = 0;
  if (OXU_FILE* file = VFileOpen(path_.c_str(), u"rb")) {
    count = VFileRead(head.data(), 1, head.size(), file);
    VFileClose(file);
  } else {
    why = "it cannot be read";
    return false;
  }
  kind_ = PictureKindOf(head.data(), count);
  if (kind_ == PictureKind::kNone) {
    why = "it is not a picture of a format the system reads (PNG, JPEG, BMP, GIF, TIFF)";
    return false;
  }
  if (kind_ == PictureKind::kTiff) {
    if (!tiff_.Open(path_.c_str(), why)) return false;
    pageCount_ = tiff_.GetPageCount();
  } else {
    pageCount_ = 1;
  }
  return Decode(0, first_, why);
}

bool PictureFile::ReadPage(int page, PicturePage& out, std::string& why) {
  if (page == 0 && first_.image) {
    out = std::move(first_);
    return true;
  }
  if (page < 0 || page >= pageCount_) {
    why = "it has no page " + std::to_string(page + 1);
    return false;
  }
  return Decode(page, out, why);
}

bool PictureFile::Decode(int page, PicturePage& out, std::string& why) {
  GetWarningList().TakeEntries();
  if (kind_ == PictureKind::kTiff) {
    TiffPageInfo info;
    out.image = tiff_.ReadPage(page, info, why);
    if (!out.image) return false;
    out.xDpi = ResolutionOr(info.xDpi, kDefaultDpi);
    out.yDpi = ResolutionOr(info.yDpi, out.xDpi);
    return true;
  }
  bool read = false;
  int width = 0, height = 0, dpi = 0, bits = 0;
  if (kind_ == PictureKind::kPng && ReadPngHeader(path_.c_str(), width, height, dpi, bits) && bits == 1) {
    // Black-and-white pictures stay one bit deep, as scans are kept.
    auto oneBit = std::make_unique<CMonochromeRasterImage>();
    read = oneBit->LoadPngFile(path_.c_str());
    out.image = std::move(oneBit);
  } else {
    auto colour = std::make_unique<CColorRasterImage>();
    switch (kind_) {
      case PictureKind::kPng: read = LoadPng(path_.c_str(), *colour); break;
      case PictureKind::kJpeg: read = LoadJpegImage(*colour, path_.c_str(), nullptr); break;
      case PictureKind::kBmp: read = LoadBmp(path_.c_str(), *colour); break;
      case PictureKind::kGif: read = LoadGif(path_.c_str(), *colour, why); break;
      default: break;
    }
    out.image = std::move(colour);
  }
  if (!read) {
    if (kind_ != PictureKind::kGif) why = ReaderReason(kind_);
    out.image.reset();
    return false;
  }
  out.xDpi = out.yDpi = ResolutionOr(out.image->GetDpi(), kDefaultDpi);
  return true;
}

}  // namespace OXU
