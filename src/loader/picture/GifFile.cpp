/*
 * Decodes the first image of a GIF into a bottom-up raster, and leaves later images unread. The
 * file is loaded whole, and giflib draws its bytes from that buffer through a callback. LoadGif
 * goes through the records up to the first image descriptor, keeping the transparent index met on
 * the way, then sizes the raster and fills it row by row. The raster has 32 bits with alpha if
 * some pixels may stay unpainted, else 24.
 */
#include "loader/picture/GifFile.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/RasterFileInfo.h"

namespace OXU {
namespace {

// The position never passes the end of the data, which ReadBytes counts on when it subtracts.
// giflib keeps a pointer to this object, so it must outlive the GifReader.
struct Bytes {
  std::vector<uint8_t> data;
  size_t position = 0;
};

// Near the end it hands over what is left: with 10 bytes remaining and 16 wanted, it copies and
// returns 10. A negative request counts as 0.
int ReadBytes(GifFileType* gif, GifByteType* buffer, int wanted) {
  auto& bytes = *static_cast<Bytes*>(gif->UserData);
  const size_t count = std::min(static_cast<size_t>(std::max(wanted, 0)), bytes.data.size() - bytes.position);
  std::memcpy(buffer, bytes.data.data() + bytes.position, count);
  bytes.position += count;
  return static_cast<int>(count);
}

// An empty file counts as read; opening it as a GIF then fails.
bool ReadWholeFile(const char16_t* path, std::vector<uint8_t>& data) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  data.resize(static_cast<size_t>(file->length));
  const size_t read = data.empty() ? 0 : VFileRead(data.data(), 1, data.size(), file);
  VFileClose(file);
  return read == data.size();
}

// giflib returns null for codes it has no text for.
std::string GifReason(int error) {
  const char* text = GifErrorString(error);
  return text != nullptr ? text : "its GIF data cannot be read";
}

// Owns the giflib handle and closes it on every way out of LoadGif. Copying is barred, since two
// owners would close the same handle.
class GifReader {
 public:
  // Opened in the body, once error_ has had its initial 0; in the initializer list that 0, set
  // after gif_, would wipe out the reason for a failure.
  explicit GifReader(Bytes& bytes) { gif_ = DGifOpen(&bytes, ReadBytes, &error_); }
  ~GifReader() {
    int ignored = 0;
    if (gif_) DGifCloseFile(gif_, &ignored);
  }
  GifReader(const GifReader&) = delete;
  GifReader& operator=(const GifReader&) = delete;

  GifFileType* Get() const { return gif_; }
  std::string Reason() const { return GifReason(gif_ ? gif_->Error : error_); }

 private:
  GifFileType* gif_ = nullptr;
  int error_ = 0;
};

// The rows of an image in the order its data holds them: interlaced images in four passes.
std::vector<int> RowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For 10 rows the passes give 0 8, then 4, then 2 6, then 1 3 5 7 9, so each row comes once.
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  return rows;
}

}  // namespace

bool HasGifSignature(const uint8_t* head, size_t count) {
  return count >= 6 && (std::memcmp(head, "GIF87a", 6) == 0 || std::memcmp(head, "GIF89a", 6) == 0);
}

bool LoadGif(const char16_t* path, CColorRasterImage& image, std::string& why) {
  Bytes bytes;
  if (!ReadWholeFile(path, bytes.data)) {
    why = "it cannot be read";
    return false;
  }
  GifReader reader(bytes);
  GifFileType* gif = reader.Get();
  if (!gif) {
    why = reader.Reason();
    return false;
  }
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
      why = reader.Reason();
      return false;
    }
    if (record == TERMINATE_RECORD_TYPE) {
      why = "it holds no image";
      return false;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
        why = reader.Reason();
        return false;
      }
      // Read before the loop below moves block on. The first byte of a block is its length, the
      // data follows. With several control blocks before the image, the last valid one decides.
      GraphicsControlBlock control{};
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
          DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
        transparent = control.TransparentColor;
      // The remaining sub-blocks have to be used up before the next record type can be read; block
      // turns null at the end of the extension.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
          why = reader.Reason();
          return false;
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      why = reader.Reason();
      return false;
    }
    break;
  }

  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
  if (colours == nullptr || frame.Width <= 0 || frame.Height <= 0) {
    why = colours == nullptr ? "its image has no colour table" : "its image has no width or height";
    return false;
  }
  // The picture is the logical screen, or the image where the screen is smaller.
  const int width = std::max(gif->SWidth, frame.Left + frame.Width);
  // A screen 100 high with an image 90 high at top 20 gives 110, so no image row falls outside the
  // raster.
  const int height = std::max(gif->SHeight, frame.Top + frame.Height);
  // Asked before Create, because a tiny file can announce a huge picture.
  if (!AcceptAnnouncedRasterSize(path, width, height, {24, 1}, true, static_cast<int64_t>(bytes.data.size()))) {
    why = "its picture of " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels is larger than the pixel limit";
    return false;
  }
  const bool covers = frame.Left == 0 && frame.Top == 0 && frame.Width == width && frame.Height == height;
  // An image that leaves part of the screen bare needs alpha even without a transparent index.
  const bool alpha = transparent != NO_TRANSPARENT_COLOR || !covers;
  image.SetColorDepth(alpha ? 32 : 24);
  if (!image.Create(width, height)) {
    why = "no memory for its picture";
    return false;
  }
  const int bytesPerPixel = image.GetBytesPerPixel();
  // Zero is fully transparent; the loop below then writes just the opaque pixels.
  if (alpha) std::memset(image.GetBits(), 0, static_cast<size_t>(image.GetStride()) * static_cast<size_t>(height));
  std::vector<GifPixelType> line(static_cast<size_t>(frame.Width));
  for (const int y : RowOrder(frame.Height, frame.Interlace)) {
    // Lines come in file order, and RowOrder tells which row each one is. A failure here leaves
    // the image created and partly filled.
    if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) {
      why = reader.Reason() + " (row " + std::to_string(y + 1) + ")";
      return false;
    }
    // Memory rows are bottom-up.
    uint8_t* target = image.GetBits() + static_cast<size_t>(height - 1 - (frame.Top + y)) * image.GetStride() +
                      static_cast<size_t>(frame.Left) * static_cast<size_t>(bytesPerPixel);
    for (int x = 0; x < frame.Width; ++x, target += bytesPerPixel) {
      const int index = line[static_cast<size_t>(x)];
      // The index can exceed a short colour table, so it is checked before the lookup. The loop
      // header still moves target past a skipped pixel.
      if (index == transparent || index >= colours->ColorCount) continue;
      const GifColorType& colour = colours->Colors[index];
      target[0] = colour.Blue;
      target[1] = colour.Green;
      target[2] = colour.Red;
      if (alpha) target[3] = 0xFF;
    }
  }
  return true;
}

}  // namespace OXU
