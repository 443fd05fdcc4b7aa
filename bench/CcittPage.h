// An A4 page at 300 dpi that looks scanned (lines of glyph-like marks, a rule, speckle), coded
// once as a T.6 (Group 4) TIFF strip by libtiff: the picture the CCITT benchmarks decode.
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

struct CodedPage {
  std::string path;
  std::string raw;
  CodedPage() {
    char name[] = "/tmp/oxu-bench-g4-XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path = name;
    const std::vector<uint8_t> page = ScanLikePage();
    TIFF* out = TIFFOpen(path.c_str(), "w");
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    TIFFSetField(out, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX4);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, kHeight);
    TIFFWriteEncodedStrip(out, 0, const_cast<uint8_t*>(page.data()), static_cast<tmsize_t>(page.size()));
    TIFFClose(out);
    TIFF* in = TIFFOpen(path.c_str(), "r");
    raw.resize(static_cast<size_t>(TIFFRawStripSize(in, 0)));
    TIFFReadRawStrip(in, 0, raw.data(), static_cast<tmsize_t>(raw.size()));
    TIFFClose(in);
  }
  ~CodedPage() { std::remove(path.c_str()); }
};

inline const CodedPage& Page() {
  static const CodedPage page;
  return page;
}

}  // namespace bench
