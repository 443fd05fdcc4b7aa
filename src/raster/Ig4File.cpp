// ".ig4": a large one-bit raster as horizontal strips, each one CCITT-coded image, decoded row
// by row into the bitmap or into run storage.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/CcittDecoder.h"
#include "raster/Ig4Strips.h"
#include "raster/CodecRunList.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterProgress.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

// The fields CodedStripHeader::Read takes: 1 + 1 + 4 + 4 + 2 + 2 + 1 bytes. Directory sizes
// include them, so they are taken off to get the length of the coded data.
constexpr int kCodedStripHeaderSize = 15;
constexpr int kRowsPerProgressReport = 500;

// Decodes one coded strip whose data start at the file's position: 0, or 8 when decoding
// failed before a twentieth of the rows arrived. Rows never decoded stay background.
int DecodeCodedStrip(const CodedStripHeader& header, uint32_t dataLength, OXU_FILE* file,
                     const RowTarget& target, RasterProgress* progress) {
  if (header.coding > CcittDecoder::kModifiedHuffman) return 0;  // stored without coding: blank
  uint32_t remaining = dataLength;
  const bool limited = dataLength != 0;
  CcittDecoder decoder(header.coding, target.width, header.reverseBits,
                       [&](uint8_t* buffer, size_t capacity) {
                         // The decoder asks for whole buffers, so a known length is enforced here
                         // to keep it from reading into the next strip. A length of 0 means
                         // unknown and lets it read on to the end of the file.
                         if (limited) capacity = std::min<size_t>(capacity, remaining);
                         const size_t got = VFileRead(buffer, 1, capacity, file);
                         // Without a limit remaining is 0 and stays 0; the min keeps the
                         // subtraction from wrapping round.
                         remaining -= static_cast<uint32_t>(std::min<size_t>(got, remaining));
                         return got;
                       });
  StripDelivery delivery(target, header.mirror);
  std::vector<int32_t> changes;
  int lastReport = target.rows;
  // Continued coding holds two coded lines for every row: only the first of each pair is a row.
  const int linesPerRow = header.coding == CcittDecoder::kT6Continued ? 2 : 1;
  for (int line = 0; delivery.Delivered() < target.rows; ++line) {
    const int result = decoder.DecodeLine(changes);
    if (result == CcittDecoder::kEndOfData) break;
    // With 1,000 rows, an error after 49 rows fails the strip, while one after 50 keeps what
    // arrived. Below 20 rows the threshold is 0, so an error there is never reported. Running out
    // of data is not an error.
    if (result < 0) return delivery.Delivered() < target.rows / 20 ? kCodeDecodingFailed : 0;
    // The second line of a pair still has to be decoded to move past its data; it is just not
    // delivered.
    if (line % linesPerRow != 0) continue;
    delivery.Deliver(changes);
    // Counts down, since rows are delivered from the top and memory rows run upwards. With 2,000
    // rows the first report comes at current = 1499, where percent is 74.
    const int current = target.rows - 1 - delivery.Delivered();
    if (progress && current < lastReport - kRowsPerProgressReport) {
      lastReport = current;
      const int percent = static_cast<int>(static_cast<double>(current) / target.rows * 100);
      progress->SetProgress(header.mirror ? percent : 100 - percent);
    }
  }
  return 0;
}

}  // namespace

bool CMonochromeRasterImage::LoadIg4(const char16_t* path, RasterProgress* progress, bool keepRunStorage) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) {
    ReportUnreadableRasterFile(u"Cannot access reference file: %s", path);
    return false;
  }
  FieldReader in(file);
  std::vector<uint32_t> stripSizes;
  int32_t rowsPerStrip = 0;
  int64_t offset = 0;
  // This value marks a strip directory: a count, the rows per strip, then one size per strip.
  // Anything else is already the start of a single strip, so the position is set back.
  if (in.U32() == 0xFFFFFFFFu) {
    const uint32_t count = in.U32();
    rowsPerStrip = static_cast<int32_t>(in.U32());
    // The directory must fit in the file before anything is made from its count.
    if (file->length < 12 || count == 0 || count > (file->length - 12) / 4 || (count > 1 && rowsPerStrip <= 0)) {
      VFileClose(file);
      return false;
    }
    for (uint32_t i = 0; i < count; ++i) stripSizes.push_back(in.U32());
    offset = 12 + 4 * int64_t{count};
  } else {
    file->position = file->start;
    stripSizes.push_back(0);
  }
  const int strips = static_cast<int>(stripSizes.size());
  int result = kCodeDecodingFailed;
  bool inverted = false;
  bool runStorage = false;
  for (int i = 0; i < strips; ++i) {
    const uint8_t* stripStart = file->position;
    CodedStripHeader header;
    TiledStripHeader tiles;
    // The first byte tells the kinds apart: a coded strip starts with 0.
    const bool tiled = stripStart < file->dataEnd && *stripStart != 0;
    if (tiled ? !tiles.Read(in, file) : !header.Read(in)) {
      result = kCodeDecodingFailed;
      break;
    }
    // Both kinds go through the same size check and Create below; a tiled strip leaves inverted at
    // its default of false.
    if (tiled) header.width = tiles.width, header.height = tiles.height;
    if (!IsImageSizeBackedByData(header.width, header.height, file->length)) {
      ReportUnreadableRasterFile(u"Failed to read reference file: %s", path);
      result = kCodeDecodingFailed;
      break;
    }
    // The first strip's header sets the size and polarity of the whole image; later strips only
    // fill rows.
    if (i == 0) {
      inverted = header.inverted;
      // Run storage is also the fallback when the bitmap cannot be created.
      runStorage = keepRunStorage || !Create(header.width, header.height);
      if (!runStorage) {
        // An inverted image starts as all ones, so rows that never arrive become background when
        // the bitmap is flipped at the end.
        std::memset(m_pixels, inverted ? 0xFF : 0x00, static_cast<size_t>(m_imageSize));
      } else if (!BeginRunRows(header.width, header.height)) {
        ReportUnreadableRasterFile(u"Failed to alocate memory for reference file: %s", path);
        VFileClose(file);
        return false;
      }
    }
    RowTarget target{this, runStorage, 0, m_height, m_width};
    if (strips > 1 && !tiled) {
      // Strips run from the top of the picture, which is the high end of memory. With 1,000 rows
      // and 300 per strip, strip 0 fills rows 700 to 999 and strip 3 the last 100, from row 0. The
      // 64-bit sums and the clamps leave a strip beyond the image with no rows, and it is then not
      // decoded.
      const int64_t top = m_height - int64_t{rowsPerStrip} * i;  // one past the strip's top row
      const int64_t bottom = i < strips - 1 ? top - rowsPerStrip : 0;
      target.firstRow = static_cast<int>(std::clamp<int64_t>(bottom, 0, m_height));
      target.rows = static_cast<int>(std::clamp<int64_t>(top, 0, m_height)) - target.firstRow;
    }
    const uint32_t dataLength = strips > 1 && stripSizes[i] > kCodedStripHeaderSize
                                    ? stripSizes[i] - kCodedStripHeaderSize : 0;
    if (tiled) result = DecodeTiledStrip(tiles, file, target, progress);
    else result = target.rows > 0 ? DecodeCodedStrip(header, dataLength, file, target, progress) : 0;
    if (strips > 1) {
      offset += stripSizes[i];
      // The next strip is found from the directory sizes, not from where decoding stopped, because
      // the decoder may read ahead or end early.
      if (offset < file->length) file->position = file->start + offset;
    }
  }
  if (inverted && !runStorage)
    for (int64_t k = 0; k < m_imageSize; ++k) m_pixels[k] = static_cast<uint8_t>(~m_pixels[k]);
  // The close stands first in the condition so that it runs even after a failed strip.
  return CloseReadRasterFile(file, path) && result == 0;
}

bool ReadIg4Header(const char16_t* path, int& width, int& height, int& dpi, int& bits) {
  OXU_FILE* file = VFileOpen(path, u"rb");
  if (!file) return false;
  FieldReader in(file);
  dpi = 300;
  bits = 0;
  if (in.U32() == 0xFFFFFFFFu) {
    const uint32_t count = in.U32();
    in.U32();
    const int64_t skip = 4 * int64_t{count};
    // The count is unchecked here, so the jump over the directory is held to the end of the file;
    // the reads that follow then come up short and the call fails.
    file->position = file->start + std::min<int64_t>(12 + skip, file->length);
  } else {
    file->position = file->start;
  }
  // A coded strip has a flags byte between its kind and its width; a tiled one goes straight on to
  // the width.
  if (in.U8() == 0) in.U8();
  width = static_cast<int32_t>(in.U32());
  height = static_cast<int32_t>(in.U32());
  const bool ok = !in.IsShort();
  VFileClose(file);
  if (ok) bits = 1;
  return ok;
}

}  // namespace OXU
