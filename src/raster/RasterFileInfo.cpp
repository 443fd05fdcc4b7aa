/*
 * Finds out which raster format a file holds, reads its size through that format's header reader,
 * and decides whether an announced size is acceptable. A known extension settles the format
 * without opening the file; otherwise the first bytes do. The two "backed by data" checks are pure
 * arithmetic, whose verdict a reader can hand to the acceptance check, which reports each refusal.
 */
#include "raster/RasterFileInfo.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "foundation/VirtualFile.h"
#include "raster/BmpFile.h"
#include "raster/JpegFile.h"
#include "raster/PngFile.h"
#include "raster/RasterMemory.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

constexpr const char16_t* kKnownExtensions[] = {u".ig4", u".icr", u".irl", u".jpg",
                                                u".bmp", u".png", u".jpeg"};

// The head must end in a zero byte. The last offset tried is 14, so a four-letter word reaches at
// most byte 17.
bool Contains(const uint8_t* head, const char* word) {
  const size_t length = std::strlen(word);
  for (int at = 0; at < 15; ++at) {
    // Each offset is read as a zero-terminated text: the word must start it.
    if (std::strncmp(reinterpret_cast<const char*>(head + at), word, length) == 0) return true;
  }
  return false;
}

}  // namespace

DLString DetectRasterFileExtension(const char16_t* path) {
  DLString name(path);
  DLString extension(name.GetExtension());
  extension.MakeLower();
  for (const char16_t* known : kKnownExtensions)
    if (extension.Compare(known) == 0) return extension;
  // One byte more than is read, so the last stays zero and ends the text searches. A file that
  // cannot be opened leaves all bytes zero, which match no format and give an empty extension.
  uint8_t head[21] = {};
  if (OXU_FILE* file = VFileOpen(path, u"rb")) {
    VFileRead(head, 1, 20, file);
    VFileClose(file);
  }
  // The ninth byte compared is the high byte of the first chunk's length, which is zero because a
  // PNG header chunk has 13 bytes.
  static const uint8_t png[9] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0};
  if (head[0] == 'B' && head[1] == 'M') return DLString(u".bmp");
  if (std::memcmp(head, png, sizeof png) == 0) return DLString(u".png");
  if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF &&
      (head[3] == 0xE0 || head[3] == 0xED || head[3] == 0xEE))
    return DLString(u".jpg");
  // Catches JPEG files whose fourth byte is not listed above, such as FF D8 FF E1 with "Exif" at
  // offset 6.
  if (Contains(head, "JFIF") || Contains(head, "Exif")) return DLString(u".jpg");
  return DLString();
}

bool IsImageSizeBackedByData(int64_t width, int64_t height, int64_t fileBytes) {
  constexpr int64_t kPixelsPerByte = int64_t{1} << 18;
  constexpr int64_t kSmallImagePixels = int64_t{1} << 24;
  // With both sides below 2^31 the product below fits in 64 bits.
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return false;
  // A row costs memory of its own however narrow it is: it counts as at least 64 pixels.
  constexpr int64_t kRowCostPixels = 64;
  // A one-pixel-wide image counts 64 pixels per row: 262144 rows make exactly 2^24 and pass even
  // for an empty file, while 262145 rows need 65 bytes.
  return std::max(width, kRowCostPixels) * height <=
         std::max(kSmallImagePixels, std::max<int64_t>(fileBytes, 0) * kPixelsPerByte);
}

bool AreRowsBackedByData(int64_t rowLength, int64_t rows, int64_t fileBytes, int64_t bytesPerByte) {
  constexpr int64_t kSmallImageBytes = int64_t{1} << 24;
  if (rowLength < 0 || rows < 0 || bytesPerByte < 1) return false;
  if (rowLength == 0 || rows == 0) return true;
  // What the file can give, in whole rows (computed so that nothing overflows).
  const int64_t held = std::max<int64_t>(fileBytes, 0);
  // The division tests for overflow before multiplying; a product too large becomes the highest
  // 64-bit value.
  const int64_t givable = held > INT64_MAX / bytesPerByte ? INT64_MAX : held * bytesPerByte;
  const int64_t allowed = std::max(kSmallImageBytes, givable);
  // Dividing avoids the product of rows and row length. With 2^24 bytes allowed, rows of 3,000,000
  // bytes pass up to 5.
  return rows <= allowed / rowLength;
}

bool AcceptAnnouncedRasterSize(const char16_t* path, int64_t width, int64_t height, RasterReadTarget target,
                               bool backedByData, int64_t fileBytes) {
  const bool oneBit = target.bitsPerPixel == 1;
  const int64_t limit = GetRasterPixelLimit() * (oneBit ? 24 : 1);
  const int64_t n = std::max(target.factor, 1);
  // Rounded up, since a partial block still gives a pixel: 1001 pixels reduced by 4 keep 251.
  const int64_t kept = (width + n - 1) / n, keptRows = (height + n - 1) / n;
  // The order matters: a width below 1 is refused before it can lead to a division by zero, and
  // the last test compares the pixel count without multiplying.
  if (width < 1 || height < 1 || kept > limit || keptRows > limit / kept) {
    std::string bound = "more than the limit of " + std::to_string(limit) + (oneBit ? " one-bit pixels" : " pixels");
    if (n > 1) bound += " when reduced by " + std::to_string(n);
    ReportRefusedRasterSize(path, width, height, std::u16string(bound.begin(), bound.end()).c_str());
    return false;
  }
  if (!backedByData) {
    const std::string bound = "more than its " + std::to_string(fileBytes) + " bytes of data can hold";
    ReportRefusedRasterSize(path, width, height, std::u16string(bound.begin(), bound.end()).c_str());
    return false;
  }
  return true;
}

bool GetRasterFileInfo(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  if (!path || !*path || VFileAccess(path, 0) != 0) return false;
  const DLString extension = DetectRasterFileExtension(path);
  // Cleared so that a reader that succeeds without setting a size still gives false. The early
  // return above leaves all four outputs as they were.
  width = height = 0;
  bool ok;
  if (extension.Compare(u".bmp") == 0)
    ok = ReadBmpHeader(path, width, height, dpi, bits);
  else if (extension.Compare(u".icr") == 0)
    ok = ReadIcrHeader(path, width, height, dpi, bits);
  else if (extension.Compare(u".ig4") == 0)
    ok = ReadIg4Header(path, width, height, dpi, bits);
  else if (extension.Compare(u".irl") == 0)
    ok = ReadIrlHeader(path, width, height, dpi, bits);
  else if (extension.Compare(u".png") == 0)
    ok = ReadPngHeader(path, width, height, dpi, bits);
  else
    ok = ReadJpegHeader(path, width, height, dpi, bits);
  return ok && width != 0 && height != 0;
}

}  // namespace OXU
