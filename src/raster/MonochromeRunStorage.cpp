// Run storage of one-bit images: rows held as run rows, written once each, edited through one
// open edit row at a time.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "raster/MonochromeRasterImage.h"

namespace OXU {
namespace {

// The image size of run storage counts row-table entries at four bytes each.
constexpr int64_t kTableEntryBytes = 4;

}  // namespace

// The sum is formed in 64 bits and held at the largest 32-bit value, so a very large image reports
// that maximum and not a negative size.
void CMonochromeRasterImage::AddToImageSize(int64_t bytes) {
  m_imageSize = static_cast<int32_t>(
      std::min<int64_t>(m_imageSize + bytes, std::numeric_limits<int32_t>::max()));
}

// Swapping with an empty table frees the memory at once, where clear() would keep the capacity.
// Level 0 holds the original rows, so a caller that starts at 1 drops the reductions alone.
void CMonochromeRasterImage::FreeRunLevels(int firstLevel) {
  for (int k = firstLevel; k <= kReductionLevels; ++k) RunRowTable().swap(m_runLevels[k]);
}

// Drops earlier contents and any open edit row, then allocates the row table with its entries
// still empty; the rows arrive later through WriteRow or StoreRunRow. The table size is checked
// against the memory limit in 64 bits before it is allocated, and a failed allocation is reported
// as false.
bool CMonochromeRasterImage::BeginRunRows(int width, int height) {
  DiscardPixels();
  FreeRunLevels(0);
  m_editRow.clear();
  m_editRowIndex = 0;
  m_runStorage = true;
  if (width <= 0 || height <= 0 ||
      int64_t{height} * static_cast<int64_t>(sizeof(RunRow)) > GetRasterMemoryLimit())
    return false;
  try {
    m_runLevels[0].resize(static_cast<size_t>(height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_width = width;
  m_height = height;
  m_imageSize = 0;
  AddToImageSize(height * kTableEntryBytes);
  // No rows for a height that is not positive (which the file may say, down to the lowest integer).
  m_rowCursor = m_bottomUp ? (height > 0 ? height - 1 : -1) : 0;
  return true;
}

// The coded row in the scratch buffer replaces stored row `row`.
void CMonochromeRasterImage::StoreCodedRow(int row) {
  // The row gets its own copy because m_coded is reused for the next one. A raw pointer taken
  // earlier to the same row must not be used after this call.
  m_runLevels[0][static_cast<size_t>(row)] = CopyRunRow(m_coded);
  AddToImageSize(static_cast<int64_t>(m_coded.size()));
}

// Takes packed bits for the row at the cursor and returns the stored coded row, or null if nothing
// was stored. The cursor moves on even when a row is refused, so one bad row does not displace
// those after it.
uint8_t* CMonochromeRasterImage::WriteRow(const uint8_t* source, int length, bool convert,
                                          bool invert) {
  if (!m_runStorage) return CRasterImage::WriteRow(source, length, convert, invert);
  const int row = m_rowCursor;
  m_rowCursor += m_bottomUp ? -1 : 1;
  if (!source || length < 0 || row < 0 || row >= m_height) return nullptr;
  // Pixels past the source are paper even with invert set: 12 bytes for a width of 100 supply 96
  // pixels, and the last 4 stay blank.
  const int64_t pixels = std::min<int64_t>(m_width, int64_t{length} * 8);
  EncodeRunRow(m_coded, m_width, [&](int x) {
    if (x >= pixels) return false;
    // With convert the leftmost pixel is the highest bit of its byte, otherwise the lowest: pixel
    // 10 is in byte 1, at bit 5 or bit 2.
    const int bit = convert ? 7 - (x & 7) : (x & 7);
    return (((source[x >> 3] >> bit) & 1) != 0) != invert;
  });
  StoreCodedRow(row);
  return m_runLevels[0][static_cast<size_t>(row)].get();
}

void CMonochromeRasterImage::StoreRunRow(const uint8_t* input, int row, bool fromCodec,
                                         int inputLength) {
  if (!m_runStorage || !input || inputLength < 0 || row < 0 || row >= m_height) return;
  const size_t length = static_cast<size_t>(inputLength);
  // Codec lengths take one byte up to 253, or a marker followed by two or four bytes, low byte
  // first: 254, 44, 1 means 300. They are read and appended again in the storage's own coding.
  if (fromCodec) {
    m_coded.clear();
    for (size_t at = 0; at < length;) {
      uint32_t value;
      if (input[at] <= 253) {
        value = input[at];
        at += 1;
      } else if (input[at] == 254) {
        // A length cut off by the end of the input is dropped, and the runs before it are kept.
        if (at + 3 > length) break;
        value = static_cast<uint32_t>(input[at + 1] | input[at + 2] << 8);
        at += 3;
      } else {
        if (at + 5 > length) break;
        value = static_cast<uint32_t>(input[at + 1]) | static_cast<uint32_t>(input[at + 2]) << 8 |
                static_cast<uint32_t>(input[at + 3]) << 16 | static_cast<uint32_t>(input[at + 4]) << 24;
        at += 5;
      }
      if (value == 0xFFFFFFFFu) break;
      AppendRunLength(m_coded, value);
    }
    // Readers find the end of a row by this mark, so it is added whichever way the loop ended.
    m_coded.push_back(kRunRowEnd);
  } else {
    const int64_t pixels = std::min<int64_t>(m_width, int64_t{inputLength} * 8);
    EncodeRunRow(m_coded, m_width,
                 [&](int x) { return x < pixels && ((input[x >> 3] >> (x & 7)) & 1) != 0; });
  }
  StoreCodedRow(row);
}

// Expands the stored row into packed bits. Pixels cleared in an open edit row show up after
// CommitEditRow. The buffer must hold at least one stride and is zeroed first, because only ink is
// written into it.
bool CMonochromeRasterImage::DecodeRunRow(int row, uint8_t* buffer, int bufferLength) const {
  if (!m_runStorage || !buffer || row < 0 || row >= m_height || bufferLength < m_stride ||
      bufferLength < 0)
    return false;
  std::memset(buffer, 0, static_cast<size_t>(bufferLength));
  ForEachInkRun(m_runLevels[0][static_cast<size_t>(row)].get(), m_width,
                [&](int64_t x, int64_t count) { SetBitRun(buffer, bufferLength, x, count); });
  return true;
}

void CMonochromeRasterImage::ClearPixel(int x, int y) {
  if (x < 0 || x >= m_width || y < 0 || y >= m_height) return;
  if (!m_runStorage) {
    if (m_pixels) SetPixel(x, y, false);
    return;
  }
  // Further clears in the open row touch one byte each, so the row is coded once at commit and not
  // once per pixel.
  if (!m_editRow.empty() && m_editRowIndex == y) {
    m_editRow[static_cast<size_t>(x)] = 0;
    return;
  }
  const uint8_t* stored = m_runLevels[0][static_cast<size_t>(y)].get();
  bool ink = false;
  ForEachInkRun(stored, m_width, [&](int64_t first, int64_t count) {
    ink = ink || (x >= first && x < first + count);
  });
  // A pixel that is already paper leaves the open edit row as it is and costs no recoding.
  if (!ink) return;
  // The open row, if there is one, is a different row here, so committing it does not replace the
  // one that stored points to.
  CommitEditRow();
  m_editRow.assign(static_cast<size_t>(m_width), 0);
  ForEachInkRun(stored, m_width, [&](int64_t first, int64_t count) {
    std::fill_n(m_editRow.begin() + first, count, uint8_t{1});
  });
  m_editRowIndex = y;
  m_editRow[static_cast<size_t>(x)] = 0;
}

// An empty edit row means that no edit is open, so a repeated call does nothing. Only level 0 is
// rewritten; the reductions come from BuildRunReductionLevels.
void CMonochromeRasterImage::CommitEditRow() {
  if (!m_runStorage || m_editRow.empty()) return;
  EncodeRunRow(m_coded, m_width, [&](int x) { return m_editRow[static_cast<size_t>(x)] != 0; });
  StoreCodedRow(m_editRowIndex);
  std::vector<uint8_t>().swap(m_editRow);
  m_editRowIndex = 0;
}

// Level k + 1 halves level k: each new pixel is ink when any pixel of its 2 x 2 block is.
RunRowTable CMonochromeRasterImage::ReduceRunLevel(const RunRowTable& source, int width, int height) {
  // Both sizes are halved rounding down, so an odd last row or column is left out: 5 x 3 pixels
  // become 2 x 1.
  RunRowTable reduced(static_cast<size_t>(height / 2));
  AddToImageSize(static_cast<int64_t>(reduced.size()) * kTableEntryBytes);
  std::vector<uint8_t> pixels(static_cast<size_t>(width));
  for (size_t i = 0; i < reduced.size(); ++i) {
    std::fill(pixels.begin(), pixels.end(), uint8_t{0});
    // Both source rows are painted into the same buffer, which combines them vertically; the
    // encoder below then joins neighbouring columns.
    for (size_t r = 2 * i; r <= 2 * i + 1 && r < source.size(); ++r)
      ForEachInkRun(source[r].get(), width, [&](int64_t first, int64_t count) {
        std::fill_n(pixels.begin() + first, count, uint8_t{1});
      });
    EncodeRunRow(m_coded, width / 2, [&](int j) { return (pixels[2 * j] | pixels[2 * j + 1]) != 0; });
    reduced[i] = CopyRunRow(m_coded);
    AddToImageSize(static_cast<int64_t>(m_coded.size()));
  }
  return reduced;
}

void CMonochromeRasterImage::BuildRunReductionLevels() {
  if (!m_runStorage || m_width < 1 || m_height < 1) return;
  m_runLevels[1] = ReduceRunLevel(m_runLevels[0], m_width, m_height);
  // Each level is read from the one before, so the order matters. The shifted sizes match the
  // rounded halvings: a width of 100 gives 50, 25, 12.
  for (int k = 1; k < kReductionLevels; ++k)
    m_runLevels[k + 1] = ReduceRunLevel(m_runLevels[k], m_width >> k, m_height >> k);
  m_levelsBuilt = true;
}

}  // namespace OXU
