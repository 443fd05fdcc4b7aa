// ".icr": a colour image as one gzip stream, either its pixels as they lie in memory (direct
// form) or a palette of up to 256 colours with one index per pixel or packed indices.
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "foundation/BinaryFile.h"
#include "raster/IcrFile.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterProgress.h"
#include "raster/RasterRowConversions.h"

namespace OXU {
namespace {

// Progress is reported between reads of at most this size, and the last block of an image is
// whatever remains.
constexpr uint32_t kReadBlock = 102400;
// Deflate gives at most 1,032 bytes for each byte it stores.

void Put32(std::vector<uint8_t>& out, int32_t v) {
  // Low byte first, the order ReadInt32 expects: 300 goes out as the bytes 2C 01 00 00. Shifting
  // the unsigned form keeps negative values well defined.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

bool ReadInt32(DLBinaryInFile& in, int32_t& value) {
  // Zeroed first, so the value is defined even when the read fills fewer than four bytes; the
  // caller still has to check the result.
  uint8_t b[4] = {};
  in.Read(b, 4);
  // The top byte is widened to unsigned before its shift, because 0x80 or more moved up 24 bits
  // does not fit an int.
  value = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  return !in.eof;
}

// Bytes of one packed palette row: width / P + width mod P, as the files have always held.
int PackedRowLength(int width, int perByte) { return width / perByte + width % perByte; }

struct IcrHeader {
  int bitsPerPixel = 0;
  // As stored, 24 does not mean 24-bit indices: IcrPalette::Read takes 24 or more as one whole
  // byte per index.
  int indexBits = 24;
  bool palette = false;
  int32_t width = 0, height = 0;

  bool Read(DLBinaryInFile& in) {
    uint8_t first = 0;
    in.ReadByte(&first);
    // A leading zero marks the palette form and is followed by one extra byte, the index size,
    // which shifts all later fields by one. Palette pixels are expanded to 24 bits on loading. In
    // the direct form the first byte is the depth itself, and LoadIcr decides which depths it
    // accepts.
    if (first == 0) {
      uint8_t bits = 0;
      in.ReadByte(&bits);
      palette = true;
      indexBits = bits;
      bitsPerPixel = 24;
    } else {
      bitsPerPixel = first;
    }
    int32_t ignored = 0;
    // The middle field is the row length put there by the writer. Row lengths are worked out again
    // from the width, so it is read only to step over it.
    return !in.eof && ReadInt32(in, width) && ReadInt32(in, ignored) && ReadInt32(in, height);
  }
};

// The palette part of a palette-form file, and how its rows are packed.
struct IcrPalette {
  std::vector<uint8_t> entries;
  int count = 0;
  int indexBits = 8;
  int perByte = 1;

  bool Read(DLBinaryInFile& in, int fileBits) {
    int32_t c = 0;
    // The count is checked before it sizes the entries; 256 is the most that a one-byte index can
    // address.
    if (!ReadInt32(in, c) || c < 1 || c > 256) return false;
    count = c;
    entries.assign(static_cast<size_t>(c) * 3, 0);
    in.Read(entries.data(), static_cast<uint32_t>(entries.size()));
    if (fileBits >= 24) {
      // The file spends a whole byte on each index here, so this narrower size, derived from the
      // colour count, only describes the image and plays no part in unpacking.
      indexBits = CColorRasterImage::ColorsToIndexBits(c);
      perByte = 1;
    } else if (fileBits == 2 || fileBits == 4 || fileBits == 8) {
      indexBits = fileBits;
      // Four-bit indices give 2 per byte and two-bit ones 4. This also fixes the file's row length
      // through PackedRowLength: 10 pixels at 4 per byte take 10 / 4 + 10 % 4 = 4 bytes, although
      // 3 would hold them.
      perByte = 8 / fileBits;
    } else {
      return false;  // one-bit and other index sizes are not written by the system
    }
    return !in.eof;
  }
};

// Writes the palette form's rows, `bits` per index (8 = one byte each, width bytes a row).
void WritePaletteRows(std::vector<uint8_t>& out, const uint8_t* pixels, int stride, int width,
                      int height, const uint8_t* palette, int bits, int rowLength, auto findIndex) {
  const int perByte = 8 / bits;
  // Sized for the larger of the two lengths, so both the index writes and the copy of rowLength
  // bytes stay inside it.
  std::vector<uint8_t> row(static_cast<size_t>(std::max(rowLength, width)));
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = pixels + static_cast<size_t>(y) * stride;
    std::fill(row.begin(), row.end(), 0);
    int index = 0;
    for (int x = 0; x < width; ++x, p += 3) {
      // The lookup runs only when the colour differs from the current entry, so a run of equal
      // pixels costs one comparison each. The search starts from entry 0 on each row, which needs
      // a palette of at least one colour.
      if (std::memcmp(p, palette + index * 3, 3) != 0) index = findIndex(p, index);
      // The leftmost pixel takes the highest bits: with 2 bits, pixels 0 to 3 are shifted by 6, 4,
      // 2 and 0. The OR relies on the row having been cleared above.
      row[x / perByte] = static_cast<uint8_t>(row[x / perByte] | index << (8 - bits * (x % perByte + 1)));
    }
    out.insert(out.end(), row.begin(), row.begin() + rowLength);
  }
}

bool WriteGzip(const char16_t* path, const std::vector<uint8_t>& bytes) {
  DLBinaryOutFile out(path, true);
  if (!out.handle) return false;
  out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The outcome rests on Close, since the result of Write is not looked at.
  return out.Close() == 0;
}

}  // namespace

bool CColorRasterImage::SaveToFile(const char16_t* path) {
  if (!HasPixels()) return false;
  // The palette form needs three-byte pixels, because entries and pixels are compared three bytes
  // at a time. Everything else is written in the direct form.
  const bool paletteForm = !m_palette.empty() && m_bytesPerPixel == 3 && m_paletteSize >= 1 && m_paletteSize <= 256;
  std::vector<uint8_t> bytes;
  if (paletteForm) bytes.push_back(0);
  bytes.push_back(static_cast<uint8_t>(paletteForm ? 24 : m_bitsPerPixel));
  Put32(bytes, m_width);
  Put32(bytes, m_stride);
  Put32(bytes, m_height);
  if (!paletteForm) {
    bytes.insert(bytes.end(), m_pixels, m_pixels + m_imageSize);
    return WriteGzip(path, bytes);
  }
  Put32(bytes, m_paletteSize);
  bytes.insert(bytes.end(), m_palette.begin(), m_palette.begin() + m_paletteSize * 3);
  std::map<uint32_t, int> indexOf;
  for (int i = 0; i < m_paletteSize; ++i) {
    const uint8_t* e = &m_palette[static_cast<size_t>(i) * 3];
    // emplace keeps the first index when a colour occurs twice in the palette.
    indexOf.emplace(static_cast<uint32_t>(e[0] << 16 | e[1] << 8 | e[2]), i);
  }
  WritePaletteRows(bytes, m_pixels, m_stride, m_width, m_height, m_palette.data(), 8, m_width,
                   [&](const uint8_t* p, int previous) {
                     auto found = indexOf.find(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
                     // A colour missing from the palette repeats the index in use to its left, or
                     // entry 0 at the start of a row.
                     return found == indexOf.end() ? previous : found->second;
                   });
  return WriteGzip(path, bytes);
}

bool CColorRasterImage::SavePalettizedIcr(const char16_t* path, bool packed) {
  if (!HasPixels()) return false;
  // An existing quantisation is reused; otherwise the picture is reduced to at most 256 colours
  // first.
  if (!GetQuantizedHeader()) {
    if (!m_quantizer) m_quantizer = std::make_unique<CColorQuant>();
    m_quantizer->QuantizeImage(m_pixels, m_stride, m_bytesPerPixel, m_width, m_height, 256, false);
  }
  const int count = m_quantizer ? m_quantizer->GetColorCount() : 0;
  bool written = false;
  if (count >= 1 && count <= 256 && m_bytesPerPixel == 3) {
    std::vector<uint8_t> entries;
    const RGBQUAD* table = m_quantizer->GetColorTable();
    // Entries are stored blue, green, red so that WritePaletteRows can compare them byte for byte
    // with the pixels.
    for (int i = 0; i < count; ++i) entries.insert(entries.end(), {table[i].rgbBlue, table[i].rgbGreen, table[i].rgbRed});
    const int bits = packed ? ColorsToIndexBits(count) : 8;
    const int rowLength = packed ? PackedRowLength(m_width, 8 / bits) : m_stride;
    std::vector<uint8_t> bytes{0, static_cast<uint8_t>(packed ? bits : 24)};
    Put32(bytes, m_width);
    Put32(bytes, rowLength);
    Put32(bytes, m_height);
    Put32(bytes, count);
    bytes.insert(bytes.end(), entries.begin(), entries.end());
    CColorQuant& quantizer = *m_quantizer;
    WritePaletteRows(bytes, m_pixels, m_stride, m_width, m_height, entries.data(), bits,
                     packed ? rowLength : m_width, [&](const uint8_t* p, int previous) {
                       const int index = quantizer.FindIndex(p[0], p[1], p[2]);
                       // An index outside the written table would point past the palette, so the
                       // previous one is kept instead.
                       return index >= 0 && index < count ? index : previous;
                     });
    written = WriteGzip(path, bytes);
  }
  // Runs whether or not the file was written, so the palette state does not outlive this call.
  ResetPalette();
  return written;
}

// The ".icr" reader at full size (n = 1) or reduced by n.
bool LoadIcr(CColorRasterImage& image, const char16_t* path, int n, RasterProgress* progress) {
  DLBinaryInFile in(path, true);
  if (!in.handle) return false;
  IcrHeader header;
  if (!header.Read(in)) return false;
  // The depth is set before Create and before the bytes per pixel are asked for, as the row sizes
  // below depend on it. A palette file arrives here as 24.
  if (header.bitsPerPixel == 24 || header.bitsPerPixel == 32) image.SetColorDepth(header.bitsPerPixel);
  if (!header.palette && header.bitsPerPixel != 24 && header.bitsPerPixel != 32) return false;
  IcrPalette palette;
  if (header.palette && !palette.Read(in, header.indexBits)) return false;
  if (header.width <= 0 || header.height <= 0) return false;
  const int storedBits = header.bitsPerPixel == 32 ? 32 : 24;
  const int64_t storedRow = header.palette ? PackedRowLength(header.width, palette.perByte)
                                           : RasterRowStride(header.width, storedBits);
  // The announced size is tested against the stored data before any pixels are allocated. At 1,032
  // bytes out for each byte in, 1,000 rows of 1,000 bytes cannot come from fewer than 969 stored
  // bytes.
  if (!AcceptAnnouncedRasterSize(path, header.width, header.height, {24, n},
                                 AreRowsBackedByData(storedRow, header.height, in.StoredLength(), kDeflateLargestExpansion),
                                 in.StoredLength())) {
    return false;
  }
  if (n == 1) {
    if (!image.Create(header.width, header.height)) return false;
  } else {
    image.SetUnreducedSize(header.width, header.height);
    // Rounded up so that a partial block at the edge still gets a pixel: a width of 10 with n = 4
    // gives 3, the last covering 2 columns.
    if (!image.Create((header.width + n - 1) / n, (header.height + n - 1) / n)) return false;
  }
  if (header.palette) {
    image.SetPalette(palette.entries.data(), palette.count, 3);
    image.SetIndexBits(palette.indexBits);
  }
  const int bpp = image.GetBytesPerPixel();
  const size_t fileRow = header.palette ? static_cast<size_t>(PackedRowLength(header.width, palette.perByte))
                                        : static_cast<size_t>(RasterRowStride(header.width, bpp * 8));
  // Measured at the file's full width even when reducing, because whole rows are expanded before
  // they are averaged.
  const size_t pixelRow = static_cast<size_t>(RasterRowStride(header.width, bpp * 8));
  const int64_t totalBytes = static_cast<int64_t>(fileRow) * header.height;
  // Full-size direct files go straight into the pixels, a block at a time.
  if (n == 1 && !header.palette) {
    int last = 0;
    int64_t done = 0;
    for (uint8_t* at = image.GetBits(); done < totalBytes;) {
      const uint32_t block = static_cast<uint32_t>(std::min<int64_t>(kReadBlock, totalBytes - done));
      // Once the data have run out the loop goes on without reading, so progress still reaches its
      // end and the remaining pixels stay as created.
      if (!in.eof) in.Read(at + done, block);
      done += block;
      const int percent = static_cast<int>(done / static_cast<float>(totalBytes) * 100);
      if (percent > last) ReportProgress(progress, last = percent);
    }
    return true;
  }
  std::vector<uint8_t> packedRow(fileRow);
  std::vector<uint8_t> work(pixelRow * static_cast<size_t>(n));
  std::vector<const uint8_t*> rows(static_cast<size_t>(n));
  for (int y = 0, out = 0; y < header.height; y += n, ++out) {
    // The last group may be short: 10 rows with n = 4 come as 4, 4 and 2, and AverageBlockRow is
    // told how many row pointers are valid.
    const int count = std::min(n, header.height - y);
    for (int i = 0; i < count; ++i) {
      // At full size a palette row is expanded straight into the image; when reducing, each row of
      // the group has its own place in the work buffer.
      uint8_t* target = n == 1 ? image.GetBits() + static_cast<size_t>(y) * image.GetStride()
                               : work.data() + pixelRow * i;
      if (header.palette) {
        std::fill(packedRow.begin(), packedRow.end(), 0);
        in.Read(packedRow.data(), static_cast<uint32_t>(fileRow));
        if (in.eof) return true;  // a short file leaves the rest as created
        ExpandPaletteRow(palette.perByte, header.width, palette.entries.data(), palette.count,
                         packedRow.data(), target);
      } else {
        in.Read(target, static_cast<uint32_t>(fileRow));
        // When reducing, the group being collected is dropped too, as it has not been averaged
        // yet.
        if (in.eof) return true;
      }
      rows[i] = target;
    }
    if (n > 1) {
      image.AverageBlockRow(rows.data(), count, n, static_cast<size_t>(out) * image.GetStride());
      ReportProgress(progress, (y + count) * 100 / header.height);
    }
  }
  return true;
}

// Reads just the leading fields, without creating an image. The size is handed over only on
// success, while dpi and bits are set as soon as the file is open; dpi is a fixed 300 because the
// header fields hold no resolution.
bool ReadIcrHeader(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  DLBinaryInFile in(path, true);
  if (!in.handle) return false;
  dpi = 300;
  bits = 24;
  uint8_t first = 0;
  in.ReadByte(&first);
  if (first == 32) bits = 32;
  else if (first == 0) in.ReadByte(&first);
  else if (first == 8 || first == 24) bits = first;
  else return false;
  int32_t w = 0, ignored = 0, h = 0;
  if (!ReadInt32(in, w) || !ReadInt32(in, ignored) || !ReadInt32(in, h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace OXU
