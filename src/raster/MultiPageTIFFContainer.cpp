/*
 * Turns raster images into the pages of one TIFF file through libtiff. After Open, each page
 * starts with SetupPage, which writes the tags for one-bit or RGB data; a palette call may then
 * lower the depth to 4 or 8 bits, and WritePaletteTags replaces those tags to match. WriteStrip
 * adds the pixels and EndPage finishes the page. The order matters: SetupPage puts the depth back
 * to 1 or 24 and records the pixel count that SetPaletteFromMap reads. The palette and its
 * quantiser outlive a page.
 */
#include "raster/MultiPageTIFFContainer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "raster/RasterTables.h"

namespace OXU {
namespace {

// The table is indexed from error -255, so an error of -10 reads entry 245. The sum is clamped
// before it is narrowed: 250 plus a share of 9 is stored as 255 and does not wrap to 3.
void DiffuseError(const DiffusionShares& shares, const int error[3], uint8_t* pixel) {
  for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(std::clamp(pixel[c] + shares[error[c] + 255], 0, 255));
}

}  // namespace

// The result of Close is lost here; a caller that must know whether the file was written calls
// Close itself.
CMultiPageTIFFContainer::~CMultiPageTIFFContainer() { Close(); }

bool CMultiPageTIFFContainer::Open(const char16_t* path) {
  Close();
  m_tiff = OpenTiffFile(path, "w");
  if (!m_tiff) return false;
  // A total given before Open is lost, so SetPageTotal belongs between Open and the first
  // SetupPage.
  m_pageTotal = 0;
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
  return true;
}

bool CMultiPageTIFFContainer::Close() {
  if (!m_tiff) return false;
  TIFF* tiff = m_tiff;
  // Cleared before the close, so that the handle is gone even when closing fails and a second
  // Close only returns false.
  m_tiff = nullptr;
  return CloseTiffFile(tiff);
}

// libtiff starts an empty directory after this, so the next page needs its own SetupPage.
bool CMultiPageTIFFContainer::EndPage() {
  return m_tiff != nullptr && Tiff()->TIFFWriteDirectory(m_tiff) != 0;
}

void CMultiPageTIFFContainer::SetPageBitsFromCount() {
  // 2 colours already take 4 bits, 17 take 8 and 257 take 24; an empty palette gives 0, which
  // WritePaletteTags and WriteStrip treat as no palette.
  m_pageBits = m_paletteCount == 0 ? 0 : m_paletteCount <= 16 ? 4 : m_paletteCount <= 256 ? 8 : 24;
}

void CMultiPageTIFFContainer::SetPaletteFromMap(const std::map<uint32_t, int>& colours, bool exact) {
  m_exactPalette = exact;
  m_quantizer.reset();
  m_palette.clear();
  for (const auto& entry : colours) {
    const uint32_t c = entry.first;  // 0x00BBGGRR
    // Stored as B, G, R: 0x00102030 becomes 0x10, 0x20, 0x30. An entry's index is the rank of its
    // key in the map; the mapped ints are not used.
    m_palette.insert(m_palette.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)});
  }
  m_paletteCount = static_cast<int>(colours.size());
  // The depth follows the size of the map, before the quantiser can lower the count: 300 colours
  // give 24, and WriteStrip then writes RGB.
  SetPageBitsFromCount();
  if (exact || m_paletteCount == 0) return;
  m_quantizer = std::make_unique<CColorQuant>();
  // Every colour gets the same weight, its even share of the page: 1,000,000 pixels and 500
  // colours give 2000 each. The return above keeps the divisor from being zero.
  m_quantizer->QuantizeColors(m_palette.data(), m_paletteCount,
                              static_cast<int>(std::min<int64_t>(m_pagePixels / m_paletteCount, INT32_MAX)));
  const RGBQUAD* table = m_quantizer->GetColorTable();
  m_paletteCount = std::min(m_paletteCount, m_quantizer->GetColorCount());
  // The quantiser's table replaces the map's order, since the indices IndexOf returns refer to
  // that table.
  for (int i = 0; i < m_paletteCount; ++i) {
    m_palette[i * 3] = table[i].rgbBlue;
    m_palette[i * 3 + 1] = table[i].rgbGreen;
    m_palette[i * 3 + 2] = table[i].rgbRed;
  }
}

// With power 4 (16 wanted), a palette of 10 colours is extended from the image, one of 200 is
// quantised again from its own entries without reading the image, and one of exactly 16 that has a
// quantiser stays as it is. Only the first case can return true.
bool CMultiPageTIFFContainer::BuildPaletteFromImage(const CRasterImage* image, int power) {
  if (!m_tiff || !image || power < 1 || power > 8) return false;
  const int wanted = 1 << power;
  bool exact = false;
  auto copyTable = [&] {
    const RGBQUAD* table = m_quantizer->GetColorTable();
    m_paletteCount = m_quantizer->GetColorCount();
    m_palette.clear();
    for (int i = 0; i < m_paletteCount; ++i)
      m_palette.insert(m_palette.end(), {table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed});
  };
  if (m_paletteCount < wanted) {
    const bool append = m_quantizer != nullptr;
    if (!m_quantizer) m_quantizer = std::make_unique<CColorQuant>();
    m_quantizer->QuantizeImage(image->GetBits(), image->GetStride(), image->GetBytesPerPixel(),
                               image->GetWidth(), image->GetHeight(), wanted, append);
    copyTable();
    exact = m_quantizer->IsExact();
  } else if (m_paletteCount != wanted || !m_quantizer) {
    m_quantizer = std::make_unique<CColorQuant>();
    m_quantizer->QuantizeColors(m_palette.data(), m_paletteCount, 1);
    copyTable();
  }
  SetPageBitsFromCount();
  return exact;
}

bool CMultiPageTIFFContainer::BuildKeptPaletteFromImage(const CRasterImage* image, int power) {
  if (!m_tiff || !image || power < 1 || power > 8) return false;
  // If this stayed set from an exact map, IndexOf would take the blue bytes as indices.
  m_exactPalette = false;
  m_quantizer = std::make_unique<CColorQuant>();
  m_quantizer->QuantizeImageKeepingColours(image->GetBits(), image->GetStride(), image->GetBytesPerPixel(),
                                           image->GetWidth(), image->GetHeight(), 1 << power);
  const RGBQUAD* table = m_quantizer->GetColorTable();
  m_paletteCount = m_quantizer->GetColorCount();
  m_palette.clear();
  for (int i = 0; i < m_paletteCount; ++i)
    m_palette.insert(m_palette.end(), {table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed});
  SetPageBitsFromCount();
  return true;
}

void CMultiPageTIFFContainer::WritePaletteTags() {
  if (!m_tiff || m_pageBits == 0 || m_pageBits >= 24) return;
  const size_t entries = size_t{1} << m_pageBits;
  // Entries past the palette's end stay white.
  std::vector<uint16_t> red(entries, 65535), green(entries, 65535), blue(entries, 65535);
  for (size_t i = 0; i < entries && static_cast<int>(i) < m_paletteCount; ++i) {
    // Multiplying by 257 stretches 8 bits to 16 exactly: 255 becomes 65535 and 128 becomes 32896.
    blue[i] = static_cast<uint16_t>(m_palette[i * 3] * 257);
    green[i] = static_cast<uint16_t>(m_palette[i * 3 + 1] * 257);
    red[i] = static_cast<uint16_t>(m_palette[i * 3 + 2] * 257);
  }
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  // Must precede the colour map: libtiff reads 2^BitsPerSample values from each of the three
  // arrays.
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, m_pageBits);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

void CMultiPageTIFFContainer::SetupPage(int rowsPerStrip, int pageNumber, bool oneBit, int width,
                                        int height, int resolution) {
  if (!m_tiff) return;
  // TIFFSetField is variadic, so the casts here and below give each tag the argument type libtiff
  // reads for it.
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rowsPerStrip));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageNumber),
                       static_cast<uint16_t>(m_pageTotal));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_XRESOLUTION, static_cast<float>(resolution));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_YRESOLUTION, static_cast<float>(resolution));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Widened before multiplying: 70000 x 70000 does not fit in 32 bits.
  m_pagePixels = int64_t{width} * height;
  m_oneBitPage = oneBit;
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_SAMPLESPERPIXEL, oneBit ? 1 : 3);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_BITSPERSAMPLE, oneBit ? 1 : 8);
  Tiff()->TIFFSetField(m_tiff, TIFFTAG_PHOTOMETRIC, oneBit ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB);
  m_pageBits = oneBit ? 1 : 24;
  // No flush here: flushing a directory that has no pixels yet writes it out and starts an
  // empty one, and the page's tags would be lost.
}

// Needs at least one palette entry, and a quantiser unless the palette is exact; WriteStrip checks
// both. With 5 entries, an exact index byte of 9 becomes 4.
int CMultiPageTIFFContainer::IndexOf(const uint8_t* pixel) {
  if (m_exactPalette) return std::min<int>(pixel[0], m_paletteCount - 1);
  int index = m_quantizer->FindIndex(pixel[0], pixel[1], pixel[2]);
  if (index < 0 || index >= m_paletteCount) index = m_quantizer->FindNearestIndex(pixel[0], pixel[1], pixel[2]);
  return std::clamp(index, 0, m_paletteCount - 1);
}

bool CMultiPageTIFFContainer::WritePaletteStrip(CRasterImage& image, int rows, int stripIndex) {
  const int width = image.GetWidth(), height = std::min(rows, image.GetHeight());
  const int bpp = image.GetBytesPerPixel();
  const int perByte = 8 / m_pageBits;
  // Rounded up to whole bytes: 5 pixels at 4 bits take 3 bytes.
  const size_t rowBytes = static_cast<size_t>(width + perByte - 1) / perByte;
  std::vector<uint8_t> strip(rowBytes * height);
  // Remembers the index of each colour met in this strip, which saves asking the quantiser again;
  // the palette does not change meanwhile.
  std::unordered_map<uint32_t, int> seen;
  const auto& shares = DiffusionTables();
  for (int y = 0; y < height; ++y) {
    uint8_t* row = image.GetBits() + static_cast<size_t>(height - 1 - y) * image.GetStride();
    uint8_t* out = strip.data() + rowBytes * y;
    int previous = -1;
    const uint8_t* last = nullptr;
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = row + x * bpp;
      const uint32_t key = static_cast<uint32_t>(pixel[0] << 16 | pixel[1] << 8 | pixel[2]);
      int index;
      if (last && std::memcmp(pixel, last, 3) == 0) {
        index = previous;
      } else if (auto found = seen.find(key); found != seen.end()) {
        index = found->second;
      } else {
        index = IndexOf(pixel);
        seen.emplace(key, index);
      }
      previous = index;
      last = pixel;
      // The leftmost pixel takes the high bits: at 4 bits, even x shifts by 4 and odd x by 0. The
      // OR relies on the strip starting as zeros.
      out[x / perByte] = static_cast<uint8_t>(out[x / perByte] | index << (8 - m_pageBits * (x % perByte + 1)));
      // Exact pixels are indices and have no colour error; there is no quantiser to ask below
      // either.
      if (m_exactPalette) continue;
      const uint8_t* entry = &m_palette[static_cast<size_t>(index) * 3];
      const int error[3] = {pixel[0] - entry[0], pixel[1] - entry[1], pixel[2] - entry[2]};
      if (error[0] <= 5 && error[1] <= 5 && error[2] <= 5) continue;
      // A pixel of a kept colour stays as it is, so that it takes its own entry.
      const auto diffuse = [&](const DiffusionShares& share, uint8_t* target) {
        if (!m_quantizer->IsKeptColour(target)) DiffuseError(share, error, target);
      };
      if (x + 1 < width) diffuse(shares[0], pixel + bpp);
      // The strip's last row has none below it, so that part of the error is dropped and diffusion
      // never crosses into another strip.
      if (y + 1 >= height) continue;
      // Rows are stored bottom first, so the next picture row lies one stride lower in memory.
      uint8_t* below = pixel - image.GetStride();
      if (x > 0) diffuse(shares[1], below - bpp);
      diffuse(shares[2], below);
      if (x + 1 < width) diffuse(shares[3], below + bpp);
      last = nullptr;  // the next pixel was changed by the diffusion
    }
  }
  return Tiff()->TIFFWriteEncodedStrip(m_tiff, static_cast<uint32_t>(stripIndex), strip.data(),
                                       static_cast<tmsize_t>(strip.size())) != -1;
}

bool CMultiPageTIFFContainer::WriteRgbStrip(const CRasterImage& image, int rows, int stripIndex) {
  const int width = image.GetWidth(), bpp = image.GetBytesPerPixel();
  const int count = std::min(rows, image.GetHeight());
  std::vector<uint8_t> strip(static_cast<size_t>(width) * 3 * count);
  uint8_t* out = strip.data();
  for (int y = 0; y < count; ++y) {
    // In an image 100 rows high, picture row 0 is stored row 99. The strip index does not move the
    // source: the image holds this strip's rows from its top.
    const uint8_t* row = image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * image.GetStride();
    for (int x = 0; x < width; ++x, out += 3) {
      out[0] = row[x * bpp + 2];
      out[1] = row[x * bpp + 1];
      out[2] = row[x * bpp];
    }
  }
  return Tiff()->TIFFWriteEncodedStrip(m_tiff, static_cast<uint32_t>(stripIndex), strip.data(),
                                       static_cast<tmsize_t>(strip.size())) != -1;
}

bool CMultiPageTIFFContainer::WriteStrip(CRasterImage* image, int rows, int stripIndex) {
  // An empty image counts as written, even with no file open.
  if (!image || !image->GetBits() || image->GetWidth() <= 0 || image->GetHeight() <= 0) return true;
  if (!m_tiff) return false;
  // Tested first, so a palette left from another page cannot affect a one-bit page. The whole
  // buffer is written and `rows` is not used.
  if (m_oneBitPage)
    return Tiff()->TIFFWriteEncodedStrip(m_tiff, static_cast<uint32_t>(stripIndex), image->GetBits(),
                                         image->GetImageSize()) != -1;
  if (m_pageBits > 0 && m_pageBits < 24 && (m_quantizer || m_exactPalette) && m_paletteCount > 0 &&
      image->GetBytesPerPixel() >= 3)
    return WritePaletteStrip(*image, rows, stripIndex);
  if (image->GetBytesPerPixel() < 3) return false;
  return WriteRgbStrip(*image, rows, stripIndex);
}

}  // namespace OXU
