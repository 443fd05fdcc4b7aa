// Strips encoded here against the same bytes encoded by libtiff itself: they must be the same
// bytes, whatever the data does to the string table (fills it, wears down the ratio, ends just
// as the code width changes) and however the bytes arrive.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "raster/LzwStripEncoder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A TIFF written into memory, so that thousands of strips cost no files.
struct MemoryTiff {
  std::string bytes;
  size_t at = 0;

  static MemoryTiff& Of(thandle_t handle) { return *static_cast<MemoryTiff*>(handle); }
  static tmsize_t Read(thandle_t, void*, tmsize_t) { return 0; }
  static tmsize_t Write(thandle_t handle, void* data, tmsize_t size) {
    MemoryTiff& file = Of(handle);
    if (file.bytes.size() < file.at + size) file.bytes.resize(file.at + size);
    std::memcpy(file.bytes.data() + file.at, data, static_cast<size_t>(size));
    file.at += static_cast<size_t>(size);
    return size;
  }
  static toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    MemoryTiff& file = Of(handle);
    file.at = static_cast<size_t>((whence == SEEK_CUR ? file.at : whence == SEEK_END ? file.bytes.size() : 0) + offset);
    return file.at;
  }
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t handle) { return Of(handle).bytes.size(); }
};

// libtiff's LZW strip of `data`, one byte a pixel.
Bytes LibtiffStrip(const Bytes& data) {
  MemoryTiff file;
  TIFF* tiff = TIFFClientOpen("strip.tif", "w", &file, MemoryTiff::Read, MemoryTiff::Write, MemoryTiff::Seek,
                              MemoryTiff::Close, MemoryTiff::Size, nullptr, nullptr);
  if (tiff == nullptr) return {};
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(data.size()));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 1u);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1u);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  Bytes strip;
  if (TIFFWriteEncodedStrip(tiff, 0, const_cast<uint8_t*>(data.data()), static_cast<tmsize_t>(data.size())) != -1) {
    uint64_t *offsets = nullptr, *counts = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_STRIPOFFSETS, &offsets) && TIFFGetField(tiff, TIFFTAG_STRIPBYTECOUNTS, &counts))
      strip.assign(file.bytes.begin() + static_cast<ptrdiff_t>(offsets[0]),
                   file.bytes.begin() + static_cast<ptrdiff_t>(offsets[0] + counts[0]));
  }
  TIFFClose(tiff);
  return strip;
}

// Ours, the bytes handed over in pieces of the given sizes, round and round.
Bytes OurStrip(const Bytes& data, const std::vector<size_t>& pieces = {SIZE_MAX}) {
  OXU::LzwStripEncoder encoder;
  EXPECT_TRUE(encoder.IsReady());
  for (size_t at = 0, piece = 0; at < data.size(); piece = (piece + 1) % pieces.size()) {
    const size_t count = std::min(pieces[piece], data.size() - at);
    EXPECT_TRUE(encoder.Add(data.data() + at, count));
    at += count;
  }
  EXPECT_TRUE(encoder.Finish());
  return Bytes(encoder.Data(), encoder.Data() + encoder.Size());
}

Bytes Noise(size_t size, uint32_t seed, int levels = 256) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> value(0, levels - 1);
  Bytes bytes(size);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(value(random));
  return bytes;
}

// Rows of white with short runs of colour across them, as a drawn page gives.
Bytes PageRows(int width, int height) {
  std::mt19937 random(7);
  Bytes bytes(static_cast<size_t>(width) * 3 * height, 255);
  for (int y = 0; y < height; ++y)
    for (int line = 0; line < 6; ++line) {
      const int x = static_cast<int>(random() % (width - 8)), length = 1 + static_cast<int>(random() % 8);
      const uint8_t colour[3] = {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()), 0};
      for (int i = 0; i < length; ++i) std::memcpy(&bytes[(static_cast<size_t>(y) * width + x + i) * 3], colour, 3);
    }
  return bytes;
}

TEST(LzwStripEncoder, WritesTheBytesLibtiffWrites) {
  Bytes compressibleThenNoise(60000, 0);
  for (size_t i = 0; i < compressibleThenNoise.size(); ++i) compressibleThenNoise[i] = "abc"[i % 3];
  const Bytes noise = Noise(120000, 1);
  compressibleThenNoise.insert(compressibleThenNoise.end(), noise.begin(), noise.end());
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {
      {"one byte", {0x41}},
      {"two bytes", {0x41, 0x41}},
      {"noise: the table fills again and again", Noise(300000, 2)},
      {"few levels: long strings and the ratio checked", Noise(400000, 3, 3)},
      {"a ratio that stops improving", compressibleThenNoise},
      {"one long run: strings thousands of bytes long, until the table is full", Bytes(7500000, 0xFF)},
      {"a drawn page's rows", PageRows(1700, 300)},
  };
  for (const auto& c : cases) {
    const Bytes theirs = LibtiffStrip(c.data);
    ASSERT_FALSE(theirs.empty()) << c.what;
    EXPECT_TRUE(OurStrip(c.data) == theirs) << c.what;
  }
}

TEST(LzwStripEncoder, AStringRunsOnFromOnePieceIntoTheNext) {
  const Bytes page = PageRows(800, 60);
  const Bytes theirs = LibtiffStrip(page);
  for (const std::vector<size_t>& pieces : std::vector<std::vector<size_t>>{{1}, {2400}, {7, 1, 4093}})
    EXPECT_TRUE(OurStrip(page, pieces) == theirs) << "pieces of " << pieces[0];
}

// The last string's code, and the width or CLEAR its table entry would bring, close the strip:
// every length over the first table's width changes and its filling ends on one of them.
TEST(LzwStripEncoder, EveryStripLengthEndsAsLibtiffEndsIt) {
  const Bytes noise = Noise(5200, 4);
  for (size_t length = 1; length <= noise.size(); ++length) {
    const Bytes prefix(noise.begin(), noise.begin() + static_cast<ptrdiff_t>(length));
    const Bytes ours = OurStrip(prefix), theirs = LibtiffStrip(prefix);
    ASSERT_TRUE(ours == theirs) << length << " bytes";
  }
}

}  // namespace
