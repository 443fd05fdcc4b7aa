// Images written as the pixels of a TIFF directory: colour images as RGB scanlines or as
// palette indices, one-bit images as white-is-zero bit rows.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "raster/BitReverse.h"
#include "raster/ColorRasterImage.h"
#include "raster/LzwStripEncoder.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/TiffFile.h"

namespace OXU {
namespace {

constexpr int kInch = 2;  // ResolutionUnit
constexpr int64_t kStripSourceBytes = 1048576;

void SetCommonTags(TIFF* tiff, int width, int height, int dpi) {
  Tiff()->TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  Tiff()->TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  Tiff()->TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  Tiff()->TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  Tiff()->TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
  Tiff()->TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, kInch);
  Tiff()->TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
  Tiff()->TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
}

// Three tables of 2^bits entries: the palette's colours scaled to 16 bits, white after them.
void WriteTiffColorMap(TIFF* tiff, const uint8_t* palette, int count, int bits) {
  if (bits == 2) bits = 4;
  Tiff()->TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  const size_t entries = size_t{1} << bits;
  std::vector<uint16_t> red(entries, 65535), green(entries, 65535), blue(entries, 65535);
  for (size_t i = 0; i < entries && static_cast<int>(i) < count; ++i) {
    blue[i] = static_cast<uint16_t>(palette[i * 3] * 256 + 255);
    green[i] = static_cast<uint16_t>(palette[i * 3 + 1] * 256 + 255);
    red[i] = static_cast<uint16_t>(palette[i * 3 + 2] * 256 + 255);
  }
  Tiff()->TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

// LZW strips with no predictor, bits in the usual order, are encoded here and written raw: the
// library's own codes, in half its time. Null when the library encodes them, as it does when
// the encoder has no memory for its table.
std::unique_ptr<LzwStripEncoder> LzwEncoderFor(TIFF* tiff, size_t stripBytes) {
  uint16_t compression = COMPRESSION_NONE, predictor = PREDICTOR_NONE, fillOrder = FILLORDER_MSB2LSB;
  Tiff()->TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  if (compression != COMPRESSION_LZW) return nullptr;
  Tiff()->TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &predictor);
  Tiff()->TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &fillOrder);
  if (predictor != PREDICTOR_NONE || fillOrder != FILLORDER_MSB2LSB) return nullptr;
  auto encoder = std::make_unique<LzwStripEncoder>(stripBytes);
  return encoder->IsReady() ? std::move(encoder) : nullptr;
}

// Ends the encoder's strip and writes it; false when its codes ran out of memory.
bool WriteLzwStrip(TIFF* tiff, int index, LzwStripEncoder& strip) {
  return strip.Finish() && Tiff()->TIFFWriteRawStrip(tiff, static_cast<uint32_t>(index),
                                                     const_cast<uint8_t*>(strip.Data()),
                                                     static_cast<tmsize_t>(strip.Size())) != -1;
}

// The picture is one strip (the common tags' rows per strip): its RGB rows, top first.
bool WriteTiffRgbScanlines(TIFF* tiff, const CColorRasterImage& image) {
  const int bpp = image.GetBytesPerPixel();
  std::vector<uint8_t> line(static_cast<size_t>(image.GetWidth()) * 3);
  const std::unique_ptr<LzwStripEncoder> lzw = LzwEncoderFor(tiff, line.size() * image.GetHeight());
  for (int y = 0; y < image.GetHeight(); ++y) {
    const uint8_t* source = image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * image.GetStride();
    for (int x = 0; x < image.GetWidth(); ++x) {
      line[x * 3] = source[x * bpp + 2];
      line[x * 3 + 1] = source[x * bpp + 1];
      line[x * 3 + 2] = source[x * bpp];
    }
    const bool written = lzw ? lzw->Add(line.data(), line.size())
                             : Tiff()->TIFFWriteScanline(tiff, line.data(), static_cast<uint32_t>(y), 0) != -1;
    if (!written) return false;
  }
  return !lzw || WriteLzwStrip(tiff, 0, *lzw);
}

// Rows per strip: about a megabyte of source rows, or the whole picture.
int TiffStripRows(const CColorRasterImage& image) {
  if (image.GetImageSize() < kStripSourceBytes) return image.GetHeight();
  const int64_t stride = image.GetStride();
  return std::max<int>(1, static_cast<int>((kStripSourceBytes + stride - 1) / stride) - 2);
}

// One grey level a byte, the top picture row first: the pixel's first byte is its ramp entry.
std::vector<uint8_t> GreyIndexRows(const CColorRasterImage& image) {
  const int width = image.GetWidth(), height = image.GetHeight(), bpp = image.GetBytesPerPixel();
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = image.GetBits() + static_cast<size_t>(height - 1 - y) * image.GetStride();
    for (int x = 0; x < width; ++x) rows[static_cast<size_t>(y) * width + x] = source[x * bpp];
  }
  return rows;
}

// Packed palette indices of `bits`, the top picture row first. The colour errors diffuse into
// a copy of the pixels, so that they run on from one strip into the next.
std::vector<uint8_t> PackedIndexRows(const CColorRasterImage& image, CColorQuant& quantizer, int bits,
                                     int rowBytes) {
  const int width = image.GetWidth(), height = image.GetHeight(), bpp = image.GetBytesPerPixel();
  std::vector<uint8_t> work(static_cast<size_t>(width) * 3 * height);
  for (int y = 0; y < height; ++y) {
    const uint8_t* source = image.GetBits() + static_cast<size_t>(height - 1 - y) * image.GetStride();
    uint8_t* target = work.data() + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) std::memcpy(target + x * 3, source + x * bpp, 3);
  }
  std::vector<uint8_t> rows(static_cast<size_t>(rowBytes) * height);
  CColorRasterImage::QuantizeRows(quantizer, work.data(), rows.data(), bits, width, height, width * 3, rowBytes);
  return rows;
}

// The index rows in strips of `rowsPerStrip`; a last, partial strip is written whole, its rows
// past the picture's end all 255.
bool WriteTiffIndexStrips(TIFF* tiff, const std::vector<uint8_t>& rows, int rowBytes, int height,
                          int rowsPerStrip) {
  Tiff()->TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rowsPerStrip));
  std::vector<uint8_t> strip(static_cast<size_t>(rowBytes) * rowsPerStrip);
  for (int first = 0, index = 0; first < height; first += rowsPerStrip, ++index) {
    const int count = std::min(rowsPerStrip, height - first);
    std::fill(strip.begin(), strip.end(), 255);
    std::memcpy(strip.data(), rows.data() + static_cast<size_t>(first) * rowBytes, static_cast<size_t>(count) * rowBytes);
    const std::unique_ptr<LzwStripEncoder> lzw = LzwEncoderFor(tiff, strip.size());
    const bool written = lzw ? lzw->Add(strip.data(), strip.size()) && WriteLzwStrip(tiff, index, *lzw)
                             : Tiff()->TIFFWriteEncodedStrip(tiff, static_cast<uint32_t>(index), strip.data(),
                                                             static_cast<tmsize_t>(strip.size())) != -1;
    if (!written) return false;
  }
  return true;
}

}  // namespace

bool CColorRasterImage::WriteTiff(TIFF* tiff, const uint8_t* palette, int paletteCount,
                                  CColorQuant* quantizer, bool grey, int indexBits, bool) {
  if (!tiff || !HasPixels()) return false;
  SetCommonTags(tiff, m_width, m_height, m_resolution);
  uint16_t compression = COMPRESSION_NONE;
  Tiff()->TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  int samples = 3, photometric = PHOTOMETRIC_RGB, bits = 8;
  if (compression != COMPRESSION_JPEG) {
    const bool ownPalette = !m_palette.empty() && m_paletteSize > 0;
    // An image read from a palette file whose colours are all grey is written as grey levels.
    if (!palette && !grey && indexBits == 0 && ownPalette && IsGrayImage()) grey = true;
    if (ownPalette && m_indexBits < 24 && !indexBits) indexBits = m_indexBits;
    // Grey levels take a byte each, whatever index bits the image had.
    if (grey) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = 8;
    } else if (indexBits >= 1 && indexBits < 24) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = indexBits <= 4 ? 4 : 8;
    } else if (indexBits == 0 && palette && paletteCount >= 1) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = 8;
    }
  }
  Tiff()->TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  Tiff()->TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  Tiff()->TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  if (photometric != PHOTOMETRIC_PALETTE) return WriteTiffRgbScanlines(tiff, *this);

  const int rowsPerStrip = TiffStripRows(*this);
  std::vector<uint8_t> table;
  if (grey) {
    for (int i = 0; i < 256; ++i) table.insert(table.end(), 3, static_cast<uint8_t>(i));
    WriteTiffColorMap(tiff, table.data(), 256, bits);
    return WriteTiffIndexStrips(tiff, GreyIndexRows(*this), m_width, m_height, rowsPerStrip);
  }
  std::unique_ptr<CColorQuant> own;
  if (!palette) {
    // A palette of at most 2^bits colours made for these pixels, which keeps their own colours
    // where it can: a file must not turn a page's white into a near white.
    own = std::make_unique<CColorQuant>();
    own->QuantizeImageKeepingColours(m_pixels, m_stride, m_bytesPerPixel, m_width, m_height, 1 << bits);
    const RGBQUAD* colours = own->GetColorTable();
    paletteCount = colours ? own->GetColorCount() : 0;
    for (int i = 0; i < paletteCount; ++i)
      table.insert(table.end(), {colours[i].rgbBlue, colours[i].rgbGreen, colours[i].rgbRed});
    palette = table.data();
  } else if (!quantizer) {
    own = std::make_unique<CColorQuant>();
    own->QuantizeColors(palette, std::min(paletteCount, 1 << bits), 1);
  }
  if (own) quantizer = own.get();
  if (!quantizer || paletteCount < 1) return false;
  WriteTiffColorMap(tiff, palette, paletteCount, bits);
  const int rowBytes = m_width / (8 / bits) + m_width % (8 / bits);
  return WriteTiffIndexStrips(tiff, PackedIndexRows(*this, *quantizer, bits, rowBytes), rowBytes, m_height,
                              rowsPerStrip);
}

bool CColorRasterImage::SaveTiff(const char16_t* path) {
  TIFF* tiff = OpenTiffFile(path, "w");
  if (!tiff) return false;
  const bool written = WriteTiff(tiff, nullptr, 0, nullptr, false, 0, true);
  return CloseTiffFile(tiff) && written;
}

bool CMonochromeRasterImage::WriteTiff(TIFF* tiff, const uint8_t*, int, CColorQuant*, bool, int,
                                       bool topRowFirst) {
  if (!tiff || m_width <= 0 || m_height <= 0 || (!m_runStorage && !m_pixels)) return false;
  SetCommonTags(tiff, m_width, m_height, m_resolution);
  Tiff()->TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  Tiff()->TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  Tiff()->TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  const size_t rowBytes = static_cast<size_t>(m_width + 7) / 8;
  std::vector<uint8_t> row(std::max<size_t>(rowBytes, static_cast<size_t>(m_stride)));
  const auto& reverse = BitReverseTable();
  for (int y = 0; y < m_height; ++y) {
    // Stored rows keep the leftmost pixel in the low bit; TIFF wants it in the high bit.
    const int memoryRow = topRowFirst ? m_height - 1 - y : y;
    if (m_runStorage) {
      if (!DecodeRunRow(memoryRow, row.data(), static_cast<int>(row.size()))) return false;
    } else {
      std::memcpy(row.data(), BufferRow(memoryRow), rowBytes);
    }
    if (topRowFirst)
      for (size_t i = 0; i < rowBytes; ++i) row[i] = reverse[row[i]];
    if (Tiff()->TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == -1) return false;
  }
  return true;
}

bool CMonochromeRasterImage::SaveTiff(const char16_t* path) {
  TIFF* tiff = OpenTiffFile(path, "w");
  if (!tiff) return false;
  const bool written = WriteTiff(tiff, nullptr, 0, nullptr, false, 0, true);
  return CloseTiffFile(tiff) && written;
}

}  // namespace OXU
