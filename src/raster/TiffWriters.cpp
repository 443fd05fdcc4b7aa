// Images written as the pixels of a TIFF directory: colour images as RGB scanlines or as
// palette indices, one-bit images as white-is-zero bit rows.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "raster/BitReverse.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterTables.h"
#include "raster/TiffFile.h"

namespace OXU {
namespace {

constexpr int kInch = 2;  // ResolutionUnit
constexpr int64_t kStripSourceBytes = 1048576;

void SetCommonTags(TIFF* tiff, int width, int height, int dpi) {
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(height));
  TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, kInch);
  TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(dpi));
  TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(dpi));
}

// Three tables of 2^bits entries: the palette's colours scaled to 16 bits, white after them.
void WriteTiffColorMap(TIFF* tiff, const uint8_t* palette, int count, int bits) {
  if (bits == 2) bits = 4;
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  const size_t entries = size_t{1} << bits;
  std::vector<uint16_t> red(entries, 65535), green(entries, 65535), blue(entries, 65535);
  for (size_t i = 0; i < entries && static_cast<int>(i) < count; ++i) {
    blue[i] = static_cast<uint16_t>(palette[i * 3] * 256 + 255);
    green[i] = static_cast<uint16_t>(palette[i * 3 + 1] * 256 + 255);
    red[i] = static_cast<uint16_t>(palette[i * 3 + 2] * 256 + 255);
  }
  TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

bool WriteTiffRgbScanlines(TIFF* tiff, const CColorRasterImage& image) {
  const int bpp = image.GetBytesPerPixel();
  std::vector<uint8_t> line(static_cast<size_t>(image.GetWidth()) * 3);
  for (int y = 0; y < image.GetHeight(); ++y) {
    const uint8_t* source = image.GetBits() + static_cast<size_t>(image.GetHeight() - 1 - y) * image.GetStride();
    for (int x = 0; x < image.GetWidth(); ++x) {
      line[x * 3] = source[x * bpp + 2];
      line[x * 3 + 1] = source[x * bpp + 1];
      line[x * 3 + 2] = source[x * bpp];
    }
    if (TIFFWriteScanline(tiff, line.data(), static_cast<uint32_t>(y), 0) == -1) return false;
  }
  return true;
}

// Adds the diffusion table's shares of the errors to a pixel's three bytes, clamped.
void DiffuseError(const DiffusionShares& shares, const int error[3], uint8_t* pixel) {
  for (int c = 0; c < 3; ++c)
    pixel[c] = static_cast<uint8_t>(std::clamp(pixel[c] + shares[error[c] + 255], 0, 255));
}

// Palette indices, `bits` (4 or 8; grey writes the pixel's first byte) per pixel, in strips of
// about a megabyte of source rows. Colour errors diffuse into a top-first copy of the pixels.
bool WriteTiffIndexStrips(TIFF* tiff, const CColorRasterImage& image, const uint8_t* palette,
                          int count, CColorQuant* quantizer, int bits, bool grey) {
  const int width = image.GetWidth(), height = image.GetHeight(), bpp = image.GetBytesPerPixel();
  const int64_t stride = image.GetStride();
  int rowsPerStrip = height;
  if (image.GetImageSize() >= kStripSourceBytes)
    rowsPerStrip = std::max<int>(1, static_cast<int>((kStripSourceBytes + stride - 1) / stride) - 2);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(rowsPerStrip));
  const int perByte = grey ? 1 : 8 / bits;
  const size_t rowBytes = static_cast<size_t>(width / perByte + width % perByte);
  std::vector<uint8_t> work(static_cast<size_t>(image.GetImageSize()));
  for (int y = 0; y < height; ++y)
    std::memcpy(work.data() + y * stride, image.GetBits() + (height - 1 - y) * stride, static_cast<size_t>(stride));
  std::vector<uint8_t> strip(rowBytes * rowsPerStrip);
  const auto& tables = DiffusionTables();
  for (int first = 0, index = 0; first < height; first += rowsPerStrip, ++index) {
    std::fill(strip.begin(), strip.end(), 255);
    for (int y = first; y < std::min(height, first + rowsPerStrip); ++y) {
      uint8_t* row = work.data() + y * stride;
      uint8_t* out = strip.data() + (y - first) * rowBytes;
      std::fill(out, out + rowBytes, 0);
      int previous = 0;
      for (int x = 0; x < width; ++x) {
        uint8_t* pixel = row + x * bpp;
        int entry = previous;
        if (grey) {
          if (pixel[0] != palette[previous * 3]) entry = pixel[0];
        } else if (std::memcmp(pixel, palette + previous * 3, 3) != 0) {
          entry = quantizer->FindIndex(pixel[0], pixel[1], pixel[2]);
          if (entry < 0 || entry >= count) entry = quantizer->FindNearestIndex(pixel[0], pixel[1], pixel[2]);
          entry = std::clamp(entry, 0, count - 1);
        }
        previous = entry;
        const int shift = 8 - bits * (x % perByte + 1);
        out[x / perByte] = static_cast<uint8_t>(out[x / perByte] | (grey ? entry : entry << shift));
        if (grey) continue;
        const int error[3] = {pixel[0] - palette[entry * 3], pixel[1] - palette[entry * 3 + 1],
                              pixel[2] - palette[entry * 3 + 2]};
        if (error[0] <= 5 && error[1] <= 5 && error[2] <= 5) continue;
        if (x + 1 < width) DiffuseError(tables[0], error, pixel + bpp);
        if (y + 1 >= height) continue;
        uint8_t* below = pixel + stride;
        if (x > 0) DiffuseError(tables[1], error, below - bpp);
        DiffuseError(tables[2], error, below);
        if (x + 1 < width) DiffuseError(tables[3], error, below + bpp);
      }
    }
    if (TIFFWriteEncodedStrip(tiff, static_cast<uint32_t>(index), strip.data(),
                              static_cast<tmsize_t>(strip.size())) == -1)
      return false;
  }
  return true;
}

}  // namespace

bool CColorRasterImage::WriteTiff(TIFF* tiff, const uint8_t* palette, int paletteCount,
                                  CColorQuant* quantizer, bool grey, int indexBits, bool) {
  if (!tiff || !HasPixels()) return false;
  SetCommonTags(tiff, m_width, m_height, m_resolution);
  uint16_t compression = COMPRESSION_NONE;
  TIFFGetField(tiff, TIFFTAG_COMPRESSION, &compression);
  int samples = 3, photometric = PHOTOMETRIC_RGB, bits = 8;
  if (compression != COMPRESSION_JPEG) {
    if (!m_palette.empty() && m_paletteSize > 0 && m_indexBits < 24 && !indexBits) indexBits = m_indexBits;
    if (grey) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = 8;
    } else if (indexBits >= 1 && indexBits < 24) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = indexBits <= 4 ? 4 : 8;
    } else if (indexBits == 0 && palette && paletteCount >= 1) {
      samples = 1, photometric = PHOTOMETRIC_PALETTE, bits = 8;
    }
  }
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, bits);
  if (photometric != PHOTOMETRIC_PALETTE) return WriteTiffRgbScanlines(tiff, *this);

  std::vector<uint8_t> ramp;
  std::unique_ptr<CColorQuant> own;
  if (grey) {
    for (int i = 0; i < 256; ++i) ramp.insert(ramp.end(), 3, static_cast<uint8_t>(i));
    palette = ramp.data();
    paletteCount = 256;
  } else {
    if (!palette) {
      palette = m_palette.empty() ? nullptr : m_palette.data();
      paletteCount = m_paletteSize;
    }
    if (!palette) {
      own = std::make_unique<CColorQuant>();
      own->QuantizeImage(m_pixels, m_stride, m_bytesPerPixel, m_width, m_height, 1 << bits, false);
    } else if (!quantizer) {
      own = std::make_unique<CColorQuant>();
      own->QuantizeColors(palette, std::min(paletteCount, 1 << bits), 1);
    }
    if (own) {
      quantizer = own.get();
      if (!m_palette.empty() && palette == m_palette.data()) {
        // the image's own palette stays as it is
      } else {
        const RGBQUAD* table = own->GetColorTable();
        paletteCount = own->GetColorCount();
        for (int i = 0; i < paletteCount; ++i) {
          ramp.push_back(table[i].rgbBlue);
          ramp.push_back(table[i].rgbGreen);
          ramp.push_back(table[i].rgbRed);
        }
        palette = ramp.data();
      }
    }
    if (!quantizer || paletteCount < 1) return false;
  }
  WriteTiffColorMap(tiff, palette, paletteCount, bits);
  return WriteTiffIndexStrips(tiff, *this, palette, std::min(paletteCount, 1 << bits), quantizer, bits, grey);
}

bool CColorRasterImage::SaveTiff(const char16_t* path) {
  TIFF* tiff = OpenTiffFile(path, "w");
  if (!tiff) return false;
  const bool written = WriteTiff(tiff, nullptr, 0, nullptr, false, 0, true);
  TIFFClose(tiff);
  return written;
}

bool CMonochromeRasterImage::WriteTiff(TIFF* tiff, const uint8_t*, int, CColorQuant*, bool, int,
                                       bool topRowFirst) {
  if (!tiff || m_width <= 0 || m_height <= 0 || (!m_runStorage && !m_pixels)) return false;
  SetCommonTags(tiff, m_width, m_height, m_resolution);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 1);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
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
    if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) == -1) return false;
  }
  return true;
}

bool CMonochromeRasterImage::SaveTiff(const char16_t* path) {
  TIFF* tiff = OpenTiffFile(path, "w");
  if (!tiff) return false;
  const bool written = WriteTiff(tiff, nullptr, 0, nullptr, false, 0, true);
  TIFFClose(tiff);
  return written;
}

}  // namespace OXU
