// The parts of ".ig4" reading shared by coded and tiled strips: field reading, where decoded
// rows go, and the delivery of one row to the bitmap or to run storage.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/CcittDecoder.h"
#include "raster/CodecRunList.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterProgress.h"

namespace OXU {

constexpr int kCodeDecodingFailed = 8;
constexpr int kCodeRawTileUnreadable = 6;

// Little-endian fields read from the file's memory buffer; past the end they read as zero.
class FieldReader {
 public:
  explicit FieldReader(OXU_FILE* file) : m_file(file) {}
  uint32_t U32() { return static_cast<uint32_t>(U16() | static_cast<uint32_t>(U16()) << 16); }
  uint32_t U16() { return static_cast<uint32_t>(U8() | U8() << 8); }
  uint32_t U8() {
    uint8_t b = 0;
    if (VFileRead(&b, 1, 1, m_file) != 1) m_short = true;
    return b;
  }
  bool IsShort() const { return m_short; }

 private:
  OXU_FILE* m_file;
  bool m_short = false;
};

struct CodedStripHeader {
  int coding = 0;
  bool inverted = false;
  int32_t width = 0, height = 0;
  bool reverseBits = false;
  bool mirror = false;

  bool Read(FieldReader& in) {
    const uint32_t kind = in.U8();
    const uint32_t flags = in.U8();
    coding = static_cast<int>(flags & 0x0F);
    inverted = (flags >> 4) != 0;
    width = static_cast<int32_t>(in.U32());
    height = static_cast<int32_t>(in.U32());
    in.U16();  // carried along but never interpreted
    reverseBits = in.U16() != 0;
    mirror = in.U8() != 0;
    return kind == 0 && !in.IsShort();
  }
};

// Where decoded rows go: `rows` memory rows from `firstRow` up, the strip's top row first.
struct RowTarget {
  CMonochromeRasterImage* image;
  bool runStorage;
  int firstRow;
  int rows;
  int width;
};

class StripDelivery {
 public:
  StripDelivery(const RowTarget& target, bool mirror)
      : m_target(target), m_mirror(mirror),
        m_packed(static_cast<size_t>(target.width + 7) / 8) {}

  // Delivers one row given by its changing positions; rows beyond the strip are dropped.
  void Deliver(const std::vector<int32_t>& changes) {
    const int row = m_target.rows - 1 - m_delivered++;
    if (row < 0) return;
    const int width = m_target.width;
    m_runs.clear();
    int32_t previous = 0;
    for (int32_t change : changes) {
      m_runs.push_back(static_cast<uint32_t>(change - previous));
      previous = change;
    }
    m_runs.push_back(static_cast<uint32_t>(width - previous));
    if (m_mirror) {
      std::reverse(m_runs.begin(), m_runs.end());
      if (m_runs.size() % 2 == 0) m_runs.insert(m_runs.begin(), 0);  // now starts with ink
    }
    const int memoryRow = m_target.firstRow + row;
    if (m_target.runStorage) {
      m_list.clear();
      for (uint32_t run : m_runs) AppendCodecRun(m_list, run);
      m_target.image->StoreRunRow(m_list.data(), memoryRow, true, static_cast<int>(m_list.size()));
      return;
    }
    std::fill(m_packed.begin(), m_packed.end(), 0);
    int64_t x = 0;
    for (size_t k = 0; k < m_runs.size(); ++k) {
      if (k % 2 == 1) SetBitRun(m_packed.data(), static_cast<int64_t>(m_packed.size()), x, m_runs[k]);
      x += m_runs[k];
    }
    uint8_t* bits = m_target.image->GetBits();
    std::memcpy(bits + static_cast<size_t>(memoryRow) * m_target.image->GetStride(), m_packed.data(), m_packed.size());
  }
  int Delivered() const { return m_delivered; }

 private:
  RowTarget m_target;
  bool m_mirror;
  int m_delivered = 0;
  std::vector<uint32_t> m_runs;
  std::vector<uint8_t> m_list;
  std::vector<uint8_t> m_packed;
};

// A strip made of a grid of tiles that are blank, solid, raw bits or T.6 coded.
struct TiledStripHeader {
  struct Tile {
    uint8_t kind;
    uint32_t size;
    uint32_t offset;
  };
  int32_t width = 0, height = 0;
  bool reverseBits = false;
  int32_t across = 0, down = 0, tileHeight = 0, tileWidth = 0, lastHeight = 0, lastWidth = 0;
  std::vector<Tile> tiles;

  // False for a header whose counts and sizes do not describe a grid within the file.
  bool Read(FieldReader& in, OXU_FILE* file);
};

// Decodes a tiled strip into all rows of the target: 0, or 1, 6 or 8 as a coded strip.
int DecodeTiledStrip(const TiledStripHeader& header, OXU_FILE* file, const RowTarget& target,
                     RasterProgress* progress);

}  // namespace OXU
