// TIFF files as the raster writers make them from pictures of any content: the first four bytes
// give the picture's kind, width, height and an option, the rest its pixels (repeated as
// needed). The picture is written as a TIFF file of its own, or as two pages of a multi-page
// file in strips, with a palette taken from its colours (exactly or quantised), from the
// picture itself, or none. Files go to the memory file layer.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "foundation/VirtualFile.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/MultiPageTIFFContainer.h"

namespace {

constexpr int kMaxSide = 96;

// Fills the image's pixel memory with the bytes, from `offset` on, over and over.
void Fill(OXU::CRasterImage& image, const uint8_t* bytes, size_t count, size_t& offset) {
  if (count == 0) return;
  uint8_t* bits = image.GetBits();
  const size_t size = static_cast<size_t>(image.GetStride()) * image.GetHeight();
  for (size_t i = 0; i < size; ++i) bits[i] = bytes[offset++ % count];
}

// One page in strips of `rowsPerStrip` rows, each strip a picture of its own, as the exporter
// hands bands over.
void WritePage(OXU::CMultiPageTIFFContainer& pages, int kind, int width, int height, int option, const uint8_t* bytes,
               size_t count, size_t& offset, int pageNumber) {
  const bool oneBit = kind == 0;
  const int rowsPerStrip = 1 + option % height;
  pages.SetupPage(rowsPerStrip, pageNumber, oneBit, width, height, 96 + option);
  OXU::CColorRasterImage whole;
  if (!oneBit && whole.Create(width, height)) {
    Fill(whole, bytes, count, offset);
    if (kind == 1) {
      std::map<uint32_t, int> colours;
      for (int i = 0; i < width * height && colours.size() < 300; ++i) {
        const uint8_t* p = whole.GetBits() + (i / width) * whole.GetStride() + (i % width) * 3;
        colours.emplace(static_cast<uint32_t>(p[2] | p[1] << 8 | p[0] << 16), static_cast<int>(colours.size()));
      }
      pages.SetPaletteFromMap(colours, (option & 0x80) != 0);
    } else if (kind == 2 && (option & 0x40) != 0) {
      pages.BuildKeptPaletteFromImage(&whole, 1 + option % 8);
    } else if (kind == 2) {
      pages.BuildPaletteFromImage(&whole, 1 + option % 8);
    }
    if (kind != 3) pages.WritePaletteTags();
  }
  for (int strip = 0, top = 0; top < height; ++strip, top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, height - top);
    if (oneBit) {
      OXU::CMonochromeRasterImage band;
      if (!band.Create(width, rows)) return;
      Fill(band, bytes, count, offset);
      pages.WriteStrip(&band, rows, strip);
    } else {
      OXU::CColorRasterImage band;
      if (!band.Create(width, rows)) return;
      Fill(band, bytes, count, offset);
      pages.WriteStrip(&band, rows, strip);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const int kind = data[0] % 6;
  const int width = 1 + data[1] % kMaxSide;
  const int height = 1 + data[2] % kMaxSide;
  const int option = data[3];
  const uint8_t* bytes = data + 4;
  const size_t count = size - 4;
  size_t offset = 0;
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"tif");
  if (kind < 2) {
    if (kind == 0) {
      OXU::CColorRasterImage picture;
      if (picture.Create(width, height)) {
        Fill(picture, bytes, count, offset);
        picture.SaveTiff(name);
      }
    } else {
      OXU::CMonochromeRasterImage picture;
      if (picture.Create(width, height)) {
        Fill(picture, bytes, count, offset);
        picture.SaveTiff(name);
      }
    }
  } else {
    OXU::CMultiPageTIFFContainer pages;
    if (pages.Open(name)) {
      pages.SetPageTotal(2);
      // Kinds 2 to 5: one-bit, colour map, picture's palette, RGB; the second page takes the next.
      WritePage(pages, kind - 2, width, height, option, bytes, count, offset, 0);
      TIFFWriteDirectory(pages.GetTiff());
      WritePage(pages, (kind - 1) % 4, height, width, option >> 1, bytes, count, offset, 1);
    }
  }
  VFileRemove(name);
  return 0;
}
