// Pictures that customisation documents name: PNG keeps its alpha through the drawing
// interface's own decoder, JPEG and BMP come through the raster readers.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {
namespace {

bool IsPng(const std::vector<uint8_t>& bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The file's bytes; empty when it cannot be read or is larger than a picture may be.
std::vector<uint8_t> FileBytes(const char16_t* path) {
  std::ifstream file(kernel::NativePath(path), std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff size = file.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxPictureFileBytes) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

}  // namespace

bool COXGdiPlusBitmap::LoadFromFile(const char16_t* path) {
  Empty();
  const std::vector<uint8_t> bytes = FileBytes(path);
  if (bytes.empty()) return false;
  if (IsPng(bytes)) return LoadPngData(bytes.data(), static_cast<uint32_t>(bytes.size()));
  int width = 0, height = 0, dpi = 0, bits = 0;
  if (!GetRasterFileInfo(path, width, height, dpi, bits) || width <= 0 || height <= 0 ||
      static_cast<uint32_t>(width) > kMaxPictureSide || static_cast<uint32_t>(height) > kMaxPictureSide)
    return false;
  CColorRasterImageDC image;
  if (!image.LoadFromFile(path, nullptr, false, 1.0) || image.GetDibSection() == nullptr) return false;
  if (GdipCreateBitmapFromHBITMAP(image.GetDibSection(), nullptr, &bitmap_) == Ok) return true;
  Empty();
  return false;
}

bool COXGdiPlusBitmap::LoadFromMemory(const std::vector<uint8_t>& bytes) {
  Empty();
  if (bytes.empty() || bytes.size() > kMaxPictureFileBytes) return false;
  if (IsPng(bytes)) return LoadPngData(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The raster readers read files: the bytes go to a private file that lives for the decoding.
  const std::u16string file = kernel::CreateUniqueFile(kernel::TempFolder(), u"oxu-picture-");
  if (file.empty()) return false;
  bool loaded = false;
  {
    std::ofstream out(kernel::NativePath(file.c_str()), std::ios::binary | std::ios::trunc);
    loaded = out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
             (out.close(), !out.fail());
  }
  if (loaded) loaded = LoadFromFile(file.c_str());
  std::remove(kernel::NativePath(file.c_str()).c_str());
  return loaded;
}

}  // namespace OXU
