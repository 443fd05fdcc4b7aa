/*
 * Turns a picture file into decoded pages. Open reads the whole file into memory to tell its kind
 * and to see that a PNG or JPEG is not cut short, then decodes page 0 into first_, so a picture
 * that cannot be decoded fails there and not at the first page request. The raster readers are
 * given the path, not those bytes. ReadPage hands the kept page over and sends other requests to
 * Decode, which relies on the kind, path and TIFF state that Open set.
 */
#include "loader/picture/PictureFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// The length is passed because a TIFF signature holds a zero byte, where a string length would
// stop. Testing count first keeps the comparison inside a short or empty head.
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

// A missing resolution of 0 falls back, and so does NaN, since its comparison is false.
double ResolutionOr(double dpi, double otherwise) { return dpi >= 1 ? dpi : otherwise; }

// The readers show what a cut file holds; a page is only made of a whole one. A PNG file ends
// with its end chunk; a JPEG file with its end marker, which its coded data cannot hold, within
// the last kilobyte (some writers pad the file after it).
constexpr size_t kJpegEndWindow = 1024;

std::string WholenessProblem(PictureKind kind, const std::vector<uint8_t>& bytes) {
  if (kind == PictureKind::kPng) {
    // Starts after the 8-byte signature. A chunk is 12 bytes (length, type, checksum) plus its
    // data: a first chunk with 13 data bytes puts the next at 8 + 12 + 13 = 33.
    for (size_t at = 8; at + 12 <= bytes.size();) {
      const uint32_t length = static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                              bytes[at + 3];
      if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return std::string();
      // The loop condition keeps this subtraction from wrapping below zero.
      if (length > bytes.size() - at - 12) break;
      at += 12 + length;
    }
    return "its PNG data is cut short: it has no end chunk";
  }
  if (kind == PictureKind::kJpeg) {
    const size_t from = bytes.size() > kJpegEndWindow ? bytes.size() - kJpegEndWindow : 0;
    // Goes backwards over byte pairs, never reading before from: for 5000 bytes, from is 3976 and
    // the last pair tried is 3976 and 3977. Files of under two bytes skip the loop.
    for (size_t at = bytes.size(); at-- > from + 1;)
      if (bytes[at - 1] == 0xFF && bytes[at] == 0xD9) return std::string();
    return "its JPEG data is cut short: it has no end marker";
  }
  return std::string();
}

// An empty file reads successfully as no bytes; Open then refuses it as no known kind.
bool ReadAll(const std::u16string& path, std::vector<uint8_t>& bytes) {
  OXU_FILE* file = VFileOpen(path.c_str(), u"rb");
  if (!file) return false;
  bytes.resize(static_cast<size_t>(file->length));
  const size_t read = bytes.empty() ? 0 : VFileRead(bytes.data(), 1, bytes.size(), file);
  VFileClose(file);
  return read == bytes.size();
}

}  // namespace

PictureKind PictureKindOf(const uint8_t* head, size_t count) {
  if (StartsWith(head, count, "\x89PNG\r\n\x1A\n", 8)) return PictureKind::kPng;
  if (StartsWith(head, count, "\xFF\xD8\xFF", 3)) return PictureKind::kJpeg;
  if (StartsWith(head, count, "II*\0", 4) || StartsWith(head, count, "MM\0*", 4)) return PictureKind::kTiff;
  if (HasGifSignature(head, count)) return PictureKind::kGif;
  // A file header of 14 bytes and an information header of one of the sizes it has had.
  if (StartsWith(head, count, "BM", 2) && count >= 18) {
    // The size is little-endian, so 28 00 00 00 in hexadecimal gives 40. Checking it keeps a text
    // that merely begins with "BM" from passing as a bitmap.
    const uint32_t info = head[14] | head[15] << 8 | head[16] << 16 | static_cast<uint32_t>(head[17]) << 24;
    for (const uint32_t known : {12u, 40u, 52u, 56u, 64u, 108u, 124u})
      if (info == known) return PictureKind::kBmp;
  }
  return PictureKind::kNone;
}

bool PictureFile::Open(const char16_t* path, std::string& why) {
  path_ = path ? path : u"";
  std::vector<uint8_t> bytes;
  if (!ReadAll(path_, bytes)) {
    why = "it cannot be read";
    return false;
  }
  kind_ = PictureKindOf(bytes.data(), std::min(bytes.size(), kHeadBytes));
  if (kind_ == PictureKind::kNone) {
    why = "it is not a picture of a format the system reads (PNG, JPEG, BMP, GIF, TIFF)";
    return false;
  }
  why = WholenessProblem(kind_, bytes);
  if (!why.empty()) return false;
  if (kind_ == PictureKind::kTiff) {
    if (!tiff_.Open(path_.c_str(), why)) return false;
    pageCount_ = tiff_.GetPageCount();
  } else {
    pageCount_ = 1;
  }
  return Decode(0, first_, why);
}

bool PictureFile::ReadPage(int page, PicturePage& out, std::string& why) {
  // The move leaves first_.image null, so a second request for page 0 decodes it again.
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
  // Drops warnings left from earlier work, which ReaderReason would otherwise give as this page's
  // reason.
  GetWarningList().TakeEntries();
  if (kind_ == PictureKind::kTiff) {
    TiffPageInfo info;
    out.image = tiff_.ReadPage(page, info, why);
    if (!out.image) return false;
    out.xDpi = ResolutionOr(info.xDpi, kDefaultDpi);
    // A missing vertical resolution takes the horizontal one: 300 and 0 give 300 by 300, keeping
    // pixels square.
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
    // LoadGif has already put its reason in why; the other readers' reasons are gathered from the
    // warning list.
    if (kind_ != PictureKind::kGif) why = ReaderReason(kind_);
    // The image was stored before the result was known. Left in first_, a failed one would be
    // handed out by ReadPage as a good page.
    out.image.reset();
    return false;
  }
  out.xDpi = out.yDpi = ResolutionOr(out.image->GetDpi(), kDefaultDpi);
  return true;
}

}  // namespace OXU
