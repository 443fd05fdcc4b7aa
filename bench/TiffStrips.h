// TIFF strips coded by libtiff, for benchmarks against libtiff's decoders, and an A4 page at
// 300 dpi that looks scanned (lines of glyph-like marks, a rule, speckle): the picture the CCITT
// benchmarks decode.
#pragma once

#include <tiffio.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench {

constexpr int kWidth = 2480, kHeight = 3508;

inline std::vector<uint8_t> ScanLikePage() {
  const size_t rowBytes = (kWidth + 7) / 8;
  std::vector<uint8_t> page(rowBytes * kHeight);
  auto ink = [&](int x, int y) { page[y * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8)); };
  std::mt19937 random(11);
  for (int line = 300; line + 40 < kHeight - 300; line += 60)
    for (int x = 250; x < kWidth - 300;) {
      const int glyph = 12 + static_cast<int>(random() % 18);
      for (int y = line; y < line + 30; ++y)
        for (int dx = 0; dx < glyph; ++dx)
          if ((random() % 5) < 2 || dx < 3 || y < line + 3) ink(x + dx, y);
      x += glyph + 6 + (random() % 9 == 0 ? 30 : 0);
    }
  for (int y = 200; y < 205; ++y)
    for (int x = 200; x < kWidth - 200; ++x) ink(x, y);
  for (int i = 0; i < 4000; ++i) ink(static_cast<int>(random() % kWidth), static_cast<int>(random() % kHeight));
  return page;
}

// A TIFF file of one strip of one-sample pixels written by libtiff with the given compression,
// and its raw (coded) strip.
struct TiffStrip {
  std::string path, raw;
  size_t decodedSize = 0;

  TiffStrip(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height, int bits, int compression) {
    char name[] = "/tmp/oxu-bench-strip-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
    TIFF* out = TIFFOpen(path.c_str(), "w");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, bits == 1 ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height);
    TIFFWriteEncodedStrip(out, 0, const_cast<uint8_t*>(pixels.data()), static_cast<tmsize_t>(pixels.size()));
    TIFFClose(out);
    TIFF* in = TIFFOpen(path.c_str(), "r");
    raw.resize(static_cast<size_t>(TIFFRawStripSize(in, 0)));
    TIFFReadRawStrip(in, 0, raw.data(), static_cast<tmsize_t>(raw.size()));
    decodedSize = static_cast<size_t>(TIFFStripSize(in));
    reader = in;
  }
  ~TiffStrip() {
    TIFFClose(reader);
    std::remove(path.c_str());
  }
  TiffStrip(const TiffStrip&) = delete;
  TiffStrip& operator=(const TiffStrip&) = delete;

  // libtiff decoding the strip into pixels from the file it holds open (the opening is not
  // part of the decoding); answers the bytes it gave.
  size_t Libtiff(std::vector<uint8_t>& pixels) const {
    const tmsize_t n = TIFFReadEncodedStrip(reader, 0, pixels.data(), static_cast<tmsize_t>(pixels.size()));
    return n < 0 ? 0 : static_cast<size_t>(n);
  }

 private:
  TIFF* reader = nullptr;
};

// The scan-like page coded as T.6 (Group 4).
inline const TiffStrip& Page() {
  static const TiffStrip page(ScanLikePage(), kWidth, kHeight, 1, COMPRESSION_CCITTFAX4);
  return page;
}

}  // namespace bench
