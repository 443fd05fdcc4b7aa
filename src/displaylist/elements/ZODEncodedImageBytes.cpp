/*
 * Turns an image into the bytes of an encoded file and back, using a temporary memory file in each
 * direction. Encode fills the bytes once and valid_ then holds off further work until Invalidate;
 * Read brings in stored bytes, which Decode uses up.
 */
#include "displaylist/elements/ZODEncodedImageBytes.h"

#include <algorithm>

#include "foundation/VirtualFile.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterImage.h"

namespace OXU {

namespace {

constexpr size_t kNameLength = 64;

bool ChargeHeaderSize(const char16_t* name, CDLIOIn& budget) {
  int width = 0;
  int height = 0;
  int dpi = 0;
  int bits = 0;
  return GetRasterFileInfo(name, width, height, dpi, bits) && budget.ChargePixels(width, height);
}

}  // namespace

void ZODEncodedImageBytes::Invalidate() {
  valid_ = false;
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<uint8_t>().swap(bytes_);
}

void ZODEncodedImageBytes::Encode(const char16_t* extension, const std::function<bool(const char16_t*)>& write) {
  if (valid_) return;
  bytes_.clear();
  char16_t name[kNameLength];
  VFileMakeTempMemoryName(name, kNameLength, extension);
  if (write(name)) {
    uint32_t length = 0;
    const uint8_t* data = VFileGetMemoryFileBuffer(name, &length);
    // The bytes are copied out before the memory file that holds them is removed.
    if (data) bytes_.assign(data, data + length);
  }
  VFileRemove(name);
  valid_ = true;
}

bool ZODEncodedImageBytes::Decode(CRasterImage& image, const char16_t* extension, CDLIOIn* budget) {
  bool loaded = false;
  if (!bytes_.empty()) {
    char16_t name[kNameLength];
    VFileMakeTempMemoryName(name, kNameLength, extension);
    if (OXU_FILE* file = VFileOpen(name, u"wb")) {
      const bool written = VFileWrite(file, bytes_.data(), bytes_.size()) == bytes_.size();
      // The order matters: the file must be completely written and closed before its header is
      // read, and the budget is charged before any pixels are loaded.
      loaded = VFileClose(file) == 0 && written && (!budget || ChargeHeaderSize(name, *budget)) &&
               image.LoadFromFile(name, nullptr, false, 1.0);
    }
    VFileRemove(name);
  }
  Invalidate();
  return loaded;
}

void ZODEncodedImageBytes::Read(CDLIOIn& in) {
  int32_t size = 0;
  in.ReadValue(size);
  bytes_.clear();
  // Bytes from a record do not count as current, so an Encode before Decode replaces them.
  valid_ = false;
  if (size <= 0 || !in.CheckCount(size, 1)) return;
  // A stored size is only believed as far as the bytes are really there.
  constexpr int32_t kChunk = 1 << 20;
  // A size of 2,500,000 is read as two chunks of 1,048,576 and one of 402,848; if one fails,
  // nothing is kept.
  for (int32_t done = 0; done < size;) {
    const int32_t count = std::min(kChunk, size - done);
    bytes_.resize(static_cast<size_t>(done) + count);
    if (!in.ReadBytes(bytes_.data() + done, count)) {
      bytes_.clear();
      return;
    }
    done += count;
  }
}

void ZODEncodedImageBytes::Write(CDLIOOut& out) const {
  out.WriteValue(static_cast<int32_t>(bytes_.size()));
  if (!bytes_.empty()) out.WriteBytes(bytes_.data(), static_cast<int>(bytes_.size()));
}

}  // namespace OXU
