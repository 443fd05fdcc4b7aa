/*
 * Cuts an RGB picture into strips and has libtiff code each with LZW on its own thread, the first
 * on the caller's. Each strip is written as a one-strip TIFF into a private memory file, and its
 * coded bytes are then copied out by the offset and count libtiff recorded. The coders share only
 * the input pixels and a result vector in which each has its own element, so no lock is needed.
 * One failed strip makes the whole result empty.
 */
#include "raster/TiffLzwStrips.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

#include "raster/TiffFile.h"

namespace OXU {
namespace {

// Below this many bytes a strip is coded faster than a thread starts paying off.
constexpr int64_t kStripBytes = 1 << 20;
// Upper bound of the suggested strip count, however many cores there are.
constexpr int kMostStrips = 4;

// A file in memory for libtiff to write one strip into.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  uint64_t position = 0;
};

MemoryFile* FileOf(thandle_t handle) { return static_cast<MemoryFile*>(handle); }

tmsize_t MemoryRead(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryFile* file = FileOf(handle);
  // A position at or past the end has nothing left to read, and the subtraction would wrap around
  // there.
  const uint64_t available = file->position < file->bytes.size() ? file->bytes.size() - file->position : 0;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(available, static_cast<uint64_t>(size)));
  std::memcpy(buffer, file->bytes.data() + file->position, count);
  file->position += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t MemoryWrite(thandle_t handle, void* buffer, tmsize_t size) {
  MemoryFile* file = FileOf(handle);
  const uint64_t end = file->position + static_cast<uint64_t>(size);
  // Growing fills any gap left by a seek past the end with zeros; a write inside the file
  // overwrites in place.
  if (end > file->bytes.size()) file->bytes.resize(static_cast<size_t>(end));
  std::memcpy(file->bytes.data() + file->position, buffer, static_cast<size_t>(size));
  file->position = end;
  return size;
}

toff_t MemorySeek(thandle_t handle, toff_t offset, int whence) {
  MemoryFile* file = FileOf(handle);
  const uint64_t base = whence == SEEK_CUR ? file->position : whence == SEEK_END ? file->bytes.size() : 0;
  file->position = base + offset;
  return file->position;
}

int MemoryClose(thandle_t) { return 0; }
toff_t MemorySize(thandle_t handle) { return FileOf(handle)->bytes.size(); }
int MemoryMap(thandle_t, void**, toff_t*) { return 0; }
void MemoryUnmap(thandle_t, void*, toff_t) {}

// One strip coded by libtiff as the only strip of a file in memory; empty on failure.
std::vector<uint8_t> CodeStrip(const uint8_t* rgb, int width, int rows) {
  // Not tested here: CodeLzwStrips has already made sure that libtiff is loaded.
  const Libtiff* calls = Tiff();
  MemoryFile file;
  TIFF* tiff = calls->TIFFClientOpen("strip", "w", &file, MemoryRead, MemoryWrite, MemorySeek, MemoryClose,
                                     MemorySize, MemoryMap, MemoryUnmap);
  if (tiff == nullptr) return {};
  calls->TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  calls->TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rows));
  // As many rows per strip as the image has, so that strip 0 is the whole file's data.
  calls->TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rows));
  calls->TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  calls->TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  calls->TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  calls->TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  calls->TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  const tmsize_t size = static_cast<tmsize_t>(width) * 3 * rows;
  std::vector<uint8_t> coded;
  uint64_t* offsets = nullptr;
  uint64_t* counts = nullptr;
  // The two arrays belong to the handle, so the strip is copied out before TIFFClose. The range is
  // checked against the memory file first.
  if (calls->TIFFWriteEncodedStrip(tiff, 0, const_cast<uint8_t*>(rgb), size) == size &&
      calls->TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets) == 1 &&
      calls->TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts) == 1 && offsets != nullptr && counts != nullptr &&
      offsets[0] + counts[0] <= file.bytes.size())
    coded.assign(file.bytes.begin() + static_cast<ptrdiff_t>(offsets[0]),
                 file.bytes.begin() + static_cast<ptrdiff_t>(offsets[0] + counts[0]));
  calls->TIFFClose(tiff);
  return coded;
}

}  // namespace

int LzwStripCount(int64_t bytes) {
  // hardware_concurrency may answer 0 when the number is unknown; that counts as one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // With 8 cores, 2.5 MiB of pixels give 2 strips and 100 MiB give 4; anything below 2 MiB gives
  // 1.
  return static_cast<int>(std::clamp<int64_t>(bytes / kStripBytes, 1, std::min(cores, kMostStrips)));
}

std::vector<std::vector<uint8_t>> CodeLzwStrips(const uint8_t* rgb, int width, int height, int rowsPerStrip) {
  if (Tiff() == nullptr || width <= 0 || height <= 0 || rowsPerStrip <= 0) return {};
  // Rounds up: 10 rows at 4 per strip make 3 strips, the last starting at row 8 with 2 rows. One
  // thread is started per strip after the first, so `rowsPerStrip` decides how many run.
  const int count = (height + rowsPerStrip - 1) / rowsPerStrip;
  // Sized before any thread starts, because growing the vector later would move the elements the
  // coders write to.
  std::vector<std::vector<uint8_t>> strips(static_cast<size_t>(count));
  std::vector<std::thread> coders;
  const auto code = [&](int i) {
    const int first = i * rowsPerStrip, rows = std::min(rowsPerStrip, height - first);
    strips[static_cast<size_t>(i)] = CodeStrip(rgb + static_cast<size_t>(first) * width * 3, width, rows);
  };
  // The first strip is coded here, the others on threads of their own.
  for (int i = 1; i < count; ++i) {
    try {
      coders.emplace_back(code, i);
    } catch (const std::system_error&) {
      // When no further thread can be started, the strip is coded on this one: slower, with the
      // same result.
      code(i);
    }
  }
  code(0);
  for (std::thread& coder : coders) coder.join();
  // LZW data is never empty, even for a blank strip, so an empty vector can only mean failure.
  for (const std::vector<uint8_t>& strip : strips)
    if (strip.empty()) return {};
  return strips;
}

}  // namespace OXU
