#include "raster/TiffFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/VirtualFile.h"
#include "platform/kernel/modules.h"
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

uint64_t SeekTarget(const OXU_FILE* file, toff_t offset, int whence) {
  const uint64_t base = whence == SEEK_CUR ? static_cast<uint64_t>(file->position - file->start)
                        : whence == SEEK_END ? file->length : 0;
  return base + offset;
}

toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
  OXU_FILE* file = FileOf(handle);
  const uint64_t target = SeekTarget(file, offset, whence);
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

// A file that is only read has nothing past its end: a place beyond it (a directory or strip
// offset of a damaged file) is refused, where filling the gap up to it would take as much memory
// as the offset says, up to 4 GiB, a byte at a time.
toff_t TiffSeekInData(thandle_t handle, toff_t offset, int whence) {
  OXU_FILE* file = FileOf(handle);
  const uint64_t target = SeekTarget(file, offset, whence);
  if (target > file->length) return static_cast<toff_t>(-1);
  file->position = file->start + target;
  return target;
}

// libtiff drops its close procedure's result, and a file written through the memory layer
// reaches the disk only there: the result is kept for CloseTiffFile.
thread_local int lastCloseResult = 0;

int TiffClose(thandle_t handle) { return lastCloseResult = VFileClose(FileOf(handle)); }

toff_t TiffSize(thandle_t handle) { return FileOf(handle)->length; }

// The first error libtiff reports on a handle opened for reading; warnings are dropped.
int KeepFirstError(TIFF*, void* userData, const char* module, const char* format, va_list arguments) {
  auto& first = *static_cast<std::string*>(userData);
  if (!first.empty()) return 1;
  char text[512];
  std::vsnprintf(text, sizeof text, format, arguments);
  first = module != nullptr && *module != '\0' ? std::string(module) + ": " + text : std::string(text);
  return 1;
}

int DropWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

int TiffMap(thandle_t, void**, toff_t*) { return 0; }
void TiffUnmap(thandle_t, void*, toff_t) {}

// The soname of the libtiff the headers describe: its ABI has kept this number since 4.5.
constexpr char16_t kLibraryName[] = u"libtiff.so.6";

}  // namespace

const Libtiff* Tiff() {
  static const Libtiff* const bound = []() -> const Libtiff* {
    HMODULE library = LoadLibraryW(kLibraryName);
    if (library == nullptr) return nullptr;
    static Libtiff calls;
#define OXU_BIND(call) BindProcAddress(library, #call, calls.call)
    const bool all = OXU_BIND(TIFFClientOpen) && OXU_BIND(TIFFClose) && OXU_BIND(TIFFGetField) &&
                     OXU_BIND(TIFFGetFieldDefaulted) && OXU_BIND(TIFFSetField) && OXU_BIND(TIFFWriteEncodedStrip) &&
                     OXU_BIND(TIFFWriteRawStrip) && OXU_BIND(TIFFWriteScanline) && OXU_BIND(TIFFWriteDirectory) &&
                     OXU_BIND(TIFFClientOpenExt) && OXU_BIND(TIFFOpenOptionsAlloc) && OXU_BIND(TIFFOpenOptionsFree) &&
                     OXU_BIND(TIFFOpenOptionsSetMaxSingleMemAlloc) && OXU_BIND(TIFFOpenOptionsSetErrorHandlerExtR) &&
                     OXU_BIND(TIFFOpenOptionsSetWarningHandlerExtR) && OXU_BIND(TIFFNumberOfDirectories) &&
                     OXU_BIND(TIFFSetDirectory) && OXU_BIND(TIFFIsTiled) && OXU_BIND(TIFFScanlineSize64) &&
                     OXU_BIND(TIFFReadScanline) && OXU_BIND(TIFFRGBAImageBegin) &&
                     OXU_BIND(TIFFRGBAImageGet) && OXU_BIND(TIFFRGBAImageEnd);
#undef OXU_BIND
    return all ? &calls : nullptr;
  }();
  return bound;
}

TIFF* OpenTiffFile(const char16_t* path, const char* mode) {
  const bool writing = std::strchr(mode, 'w') != nullptr;
  const Libtiff* calls = Tiff();
  if (!calls) return nullptr;
  OXU_FILE* file = VFileOpen(path, writing ? u"wb+" : u"rb");
  if (!file) return nullptr;
  DLString name(path);
  TIFF* tiff = calls->TIFFClientOpen(name.ToMultiByte(true), mode, file, TiffRead, TiffWrite,
                                     writing ? TiffSeek : TiffSeekInData, TiffClose, TiffSize, TiffMap, TiffUnmap);
  if (!tiff) VFileClose(file);
  return tiff;
}

TIFF* OpenTiffFileForReading(const char16_t* path, int64_t largestAllocation, std::string& firstError) {
  firstError.clear();
  const Libtiff* calls = Tiff();
  if (!calls) return nullptr;
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return nullptr;
  TIFFOpenOptions* options = calls->TIFFOpenOptionsAlloc();
  if (!options) {
    VFileClose(file);
    return nullptr;
  }
  calls->TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(largestAllocation));
  calls->TIFFOpenOptionsSetErrorHandlerExtR(options, KeepFirstError, &firstError);
  calls->TIFFOpenOptionsSetWarningHandlerExtR(options, DropWarning, nullptr);
  DLString name(path);
  TIFF* tiff = calls->TIFFClientOpenExt(name.ToMultiByte(true), "r", file, TiffRead, TiffWrite, TiffSeekInData,
                                        TiffClose, TiffSize, TiffMap, TiffUnmap, options);
  calls->TIFFOpenOptionsFree(options);
  if (!tiff) VFileClose(file);
  return tiff;
}

bool CloseTiffFile(TIFF* tiff) {
  if (tiff == nullptr) return false;
  lastCloseResult = 0;
  Tiff()->TIFFClose(tiff);
  return lastCloseResult == 0;
}

}  // namespace OXU
