// Tiled strips of ".ig4" files. Each row of tiles is decoded tile by tile into change lists,
// then its image rows are put together across the tiles and delivered one at a time, so no
// tile is ever expanded into a bitmap.
#include <algorithm>
#include <vector>

#include "raster/CcittDecoder.h"
#include "raster/Ig4Strips.h"

namespace OXU {
namespace {

constexpr int kRawTileRowBytes = 64;  // raw tiles keep 512 pixels a row

// Adds a segment's colour changes, given from its own left edge starting white, to the row.
void AppendSegment(std::vector<int32_t>& row, bool& black, int32_t left, int32_t width,
                   const std::vector<int32_t>& segment) {
  if (black) AddChange(row, left), black = false;
  for (int32_t change : segment) {
    if (change >= width) break;
    AddChange(row, left + change);
    black = !black;
  }
}

// The change lists of every row of one T.6 tile; false when the tile cannot be decoded.
bool DecodeTile(const TiledStripHeader::Tile& tile, int width, int rows, bool reverseBits,
                OXU_FILE* file, std::vector<std::vector<int32_t>>& lines) {
  const uint8_t* data = file->start + tile.offset;
  size_t left = tile.size;
  CcittDecoder decoder(CcittDecoder::kT6, width, reverseBits, [&](uint8_t* buffer, size_t capacity) {
    const size_t n = std::min(capacity, left);
    std::copy(data, data + n, buffer);
    data += n;
    left -= n;
    return n;
  });
  lines.assign(static_cast<size_t>(rows), {});
  for (auto& line : lines) {
    const int result = decoder.DecodeLine(line);
    if (result == CcittDecoder::kEndOfData) break;  // the rest of the tile is background
    if (result < 0) return false;
  }
  return true;
}

}  // namespace

bool TiledStripHeader::Read(FieldReader& in, OXU_FILE* file) {
  in.U8();
  width = static_cast<int32_t>(in.U32());
  height = static_cast<int32_t>(in.U32());
  reverseBits = in.U16() != 0;
  across = static_cast<int32_t>(in.U32());
  down = static_cast<int32_t>(in.U32());
  const uint32_t count = in.U32();
  tileHeight = static_cast<int32_t>(in.U32());
  tileWidth = static_cast<int32_t>(in.U32());
  lastHeight = static_cast<int32_t>(in.U32());
  lastWidth = static_cast<int32_t>(in.U32());
  if (in.IsShort() || width <= 0 || height <= 0 || across <= 0 || down <= 0 || tileHeight <= 0 ||
      tileWidth <= 0 || lastHeight <= 0 || lastWidth <= 0 || lastHeight > tileHeight ||
      lastWidth > tileWidth || int64_t{across} * down != count ||
      int64_t{count} * 9 > file->dataEnd - file->position ||
      int64_t{across - 1} * tileWidth >= width)
    return false;
  tiles.resize(count);
  for (Tile& tile : tiles) {
    tile.kind = static_cast<uint8_t>(in.U8());
    tile.size = in.U32();
    tile.offset = in.U32();
    // Data must lie within the file; blank and solid tiles have none.
    if ((tile.kind != 0 && tile.kind != 1) && (tile.offset > file->length || tile.size > file->length - tile.offset))
      return false;
  }
  return !in.IsShort();
}

int DecodeTiledStrip(const TiledStripHeader& header, OXU_FILE* file, const RowTarget& target,
                     RasterProgress* progress) {
  StripDelivery delivery(target, false);
  const int across = header.across;
  std::vector<std::vector<std::vector<int32_t>>> lines(static_cast<size_t>(across));
  std::vector<int32_t> row, segment;
  int lastReport = 0;
  for (int j = 0, y = 0; j < header.down && y < header.height; ++j) {
    const int tileRows = j == header.down - 1 ? header.lastHeight : header.tileHeight;
    for (int k = 0; k < across; ++k) {
      const auto& tile = header.tiles[static_cast<size_t>(j) * across + k];
      if (tile.kind == 0 || tile.kind == 1 || tile.kind == 3) continue;
      const int width = k == across - 1 ? header.lastWidth : header.tileWidth;
      if (!DecodeTile(tile, width, tileRows, header.reverseBits, file, lines[k])) return kCodeDecodingFailed;
    }
    for (int r = 0; r < tileRows && y < header.height; ++r, ++y) {
      row.clear();
      bool black = false;
      for (int k = 0; k < across; ++k) {
        const auto& tile = header.tiles[static_cast<size_t>(j) * across + k];
        const int32_t left = k * header.tileWidth;
        const int32_t width = k == across - 1 ? header.width - left : header.tileWidth;
        segment.clear();
        if (tile.kind == 1) {
          segment.push_back(0);
        } else if (tile.kind == 3) {
          const int64_t at = int64_t{r} * kRawTileRowBytes;
          if (at + kRawTileRowBytes > tile.size) return kCodeRawTileUnreadable;
          const uint8_t* bits = file->start + tile.offset + at;
          bool ink = false;
          for (int x = 0; x < std::min(width, kRawTileRowBytes * 8); ++x)
            if (((bits[x / 8] >> (7 - x % 8)) & 1) != ink) segment.push_back(x), ink = !ink;
        } else if (tile.kind != 0) {
          segment = lines[k][static_cast<size_t>(r)];
        }
        AppendSegment(row, black, left, width, segment);
      }
      delivery.Deliver(row);
    }
    const int percent = 100 * (j + 1) / header.down;
    if (progress && percent > lastReport + 5) progress->SetProgress(lastReport = percent);
  }
  return 0;
}

}  // namespace OXU
