#include "raster/TiffFile.h"

#include <cstring>
#include <new>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/VirtualFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU {
namespace {

OXU_FILE* FileOf(thandle_t handle) { return static_cast<OXU_FILE*>(handle); }

tmsize_t TiffRead(thandle_t handle, void* buffer, tmsize_t size) {
  return static_cast<tmsize_t>(VFileRead(buffer, 1, static_cast<size_t>(size), FileOf(handle)));
}

tmsize_t TiffWrite(thandle_t handle, void* buffer, tmsize_t size) {
  try {
    return static_cast<tmsize_t>(VFileWrite(FileOf(handle), buffer, static_cast<size_t>(size)));
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  OXU_FILE* file = FileOf(handle);
  const uint64_t base = whence == SEEK_CUR ? static_cast<uint64_t>(file->position - file->start)
                        : whence == SEEK_END ? file->length : 0;
  const uint64_t target = base + offset;
  // Seeking past the end is how libtiff leaves room; the layer reads the gap as zeros.
  if (target > UINT32_MAX) return static_cast<toff_t>(-1);
  if (target > file->capacity) {
    const uint8_t zero = 0;
    file->position = file->dataEnd;
    try {
      while (static_cast<uint64_t>(file->position - file->start) < target) VFileWrite(file, &zero, 1);
    } catch (const std::bad_alloc&) {
      return static_cast<toff_t>(-1);
    }
  }
  file->position = file->start + target;
  return target;
}

int TiffClose(thandle_t handle) { return VFileClose(FileOf(handle)); }

toff_t TiffSize(thandle_t handle) { return FileOf(handle)->length; }

int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

}  // namespace

TIFF* OpenTiffFile(const char16_t* path, const char* mode) {
  const bool writing = std::strchr(mode, 'w') != nullptr;
  OXU_FILE* file = VFileOpen(path, writing ? u"wb+" : u"rb");
  if (!file) return nullptr;
  DLString name(path);
  TIFF* tiff = TIFFClientOpen(name.ToMultiByte(true), mode, file,
                              TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap, TiffUnmap);
  if (!tiff) VFileClose(file);
  return tiff;
}

}  // namespace OXU
