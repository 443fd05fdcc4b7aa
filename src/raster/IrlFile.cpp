// ".irl": a one-bit image as one gzip stream: bits (1), width, height, the writer's buffer
// size, then the run lengths of the whole packed buffer (spare rows and columns included),
// background first, as FlexInt values.
#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/BinaryFile.h"
#include "raster/CodecRunList.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterFileInfo.h"
#include "raster/RasterProgress.h"
#include "raster/RasterWarnings.h"

namespace OXU {
namespace {

// Also the number of spare columns SaveIrl adds when it works out a stride for run storage.
// LoadIrl divides the stored size by the height plus this number to get the writer's stride back,
// so changing it would misread existing files.
constexpr int kSpareRows = 8;
constexpr int kProgressBytes = 102400;

// Values up to 252 take one byte; a first byte of 253, 254 or 255 announces 2, 3 or 4
// little-endian bytes. For example, 300 becomes 253, 44, 1. The limits must match ReadFlexInt.
void WriteFlexInt(std::vector<uint8_t>& out, uint32_t value) {
  if (value <= 252) {
    out.push_back(static_cast<uint8_t>(value));
  } else if (value <= 65535) {
    out.insert(out.end(), {253, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
  } else if (value <= 16777215) {
    out.insert(out.end(), {254, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value >> 16)});
  } else {
    out.insert(out.end(), {255, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                           static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
  }
}

// One FlexInt; 0 when the stream has ended (missing trailing bytes read as zero).
uint32_t ReadFlexInt(DLBinaryInFile& in) {
  uint8_t first = 0;
  in.ReadByte(&first);
  // A result of 0 can also be a real zero-length run, so the callers test in.eof after the call to
  // tell the two apart.
  if (in.eof) return 0;
  const int extra = first <= 252 ? 0 : first == 253 ? 2 : first == 254 ? 3 : 4;
  if (!extra) return first;
  uint32_t value = 0;
  for (int i = 0; i < extra; ++i) {
    uint8_t byte = 0;
    in.ReadByte(&byte);
    value |= static_cast<uint32_t>(byte) << (8 * i);
  }
  return value;
}

void Put32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

bool ReadInt32(DLBinaryInFile& in, int32_t& value) {
  uint8_t b[4] = {};
  in.Read(b, 4);
  value = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  return !in.eof;
}

struct IrlHeader {
  uint8_t bits = 0;
  int32_t width = 0, height = 0, size = 0;
  bool Read(DLBinaryInFile& in) {
    in.ReadByte(&bits);
    return ReadInt32(in, width) && ReadInt32(in, height) && ReadInt32(in, size);
  }
};

}  // namespace

bool CMonochromeRasterImage::SaveIrl(const char16_t* path) {
  if (m_width <= 0 || m_height <= 0 || (!m_runStorage && !m_pixels)) return false;
  // Run storage has no buffer: its rows are laid out as a bitmap's would be.
  const int stride = m_runStorage ? static_cast<int>(RasterRowStride(m_width + kSpareRows, 1)) : m_stride;
  const int rows = m_height + kSpareRows;
  const int64_t size = m_runStorage ? int64_t{stride} * rows : m_imageSize;
  DLBinaryOutFile out(path, true);
  if (!out.handle) return false;
  std::vector<uint8_t> bytes{1};
  Put32(bytes, m_width);
  Put32(bytes, m_height);
  Put32(bytes, static_cast<int32_t>(size));
  std::vector<uint8_t> decoded(static_cast<size_t>(stride));
  // The stream starts with a background run, so a buffer whose first bit is set gets a leading 0.
  // Bits are taken from the lowest up: a first byte of 0x05 yields 0, 1, 1, 1 and leaves a
  // background run of 5 open.
  bool ink = false;
  uint32_t count = 0;
  for (int row = 0; row < rows; ++row) {
    const uint8_t* data;
    if (!m_runStorage) {
      data = BufferRow(row);
    } else {
      std::fill(decoded.begin(), decoded.end(), 0);
      if (row < m_height) DecodeRunRow(row, decoded.data(), stride);
      data = decoded.data();
    }
    for (int i = 0; i < stride; ++i) {
      const uint8_t byte = data[i];
      // A byte wholly in the current colour only lengthens the run; other bytes go bit by bit.
      // Runs carry on across row ends, because count and ink are not reset for a new row.
      if ((byte == 0 && !ink) || (byte == 0xFF && ink)) {
        count += 8;
        continue;
      }
      for (int bit = 0; bit < 8; ++bit) {
        if (((byte >> bit) & 1) == ink) {
          ++count;
        } else {
          WriteFlexInt(bytes, count);
          ink = !ink;
          count = 1;
        }
      }
    }
    if (bytes.size() >= 65536) {
      out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
      bytes.clear();
    }
  }
  // The run still open here is not written. Both ways of loading leave what the stream does not
  // cover as background.
  out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return out.Close() == 0;
}

bool CMonochromeRasterImage::LoadIrl(const char16_t* path, RasterProgress* progress, bool keepRunStorage) {
  ReportProgress(progress, 0);
  DLBinaryInFile in(path, true);
  if (!in.handle) {
    ReportUnreadableRasterFile(u"Failed to read reference file: %s", path);
    return false;
  }
  IrlHeader header;
  if (!header.Read(in) || header.bits != 1 || !IsImageSizeBackedByData(header.width, header.height, in.StoredLength())) {
    ReportUnreadableRasterFile(u"Invalid irl file: %s", path);
    return false;
  }
  int last = 0;
  // If Create fails, loading falls through to run storage instead of giving up.
  if (!keepRunStorage && Create(header.width, header.height)) {
    std::memset(m_pixels, 0, static_cast<size_t>(m_imageSize));
    // The runs count bits of the writer's buffer, so they fit only a buffer of equal size.
    // Otherwise the image stays blank and the load still succeeds.
    if (m_imageSize != header.size) return true;
    const int64_t total = int64_t{m_imageSize} * 8;
    int64_t bit = 0, nextReport = int64_t{kProgressBytes} * 8;
    for (bool ink = false; bit < total; ink = !ink) {
      const uint32_t run = ReadFlexInt(in);
      if (in.eof) break;
      const int64_t count = std::min<int64_t>(run, total - bit);
      if (ink) SetBitRun(m_pixels, m_imageSize, bit, count);
      bit += count;
      if (bit >= nextReport) {
        // The next multiple of the step beyond bit: at bit 2,000,000, which is byte 250,000, two
        // steps are done and the next check comes at bit 2,457,600.
        nextReport = (bit / 8 / kProgressBytes + 1) * int64_t{kProgressBytes} * 8;
        const int percent = static_cast<int>(bit * 100 / total);
        if (percent > last) ReportProgress(progress, last = percent);
      }
    }
    return true;
  }
  if (!BeginRunRows(header.width, header.height)) return false;
  // The writer's stride in bits, spare columns included: size 2160 with height 100 gives 2160 /
  // 108 = 20 bytes, or 160 bits.
  const int64_t rowBits = int64_t{header.size / (header.height + kSpareRows)} * 8;
  std::vector<uint32_t> runs;
  std::vector<uint8_t> list;
  bool ink = true;  // the colour of the run in hand; the first value read is background
  uint32_t remaining = 0;
  for (int row = 0; row < header.height; ++row) {
    runs.clear();
    for (int64_t x = 0; x < rowBits;) {
      if (remaining == 0) {
        if (in.eof) break;
        remaining = ReadFlexInt(in);
        if (in.eof) break;
        ink = !ink;
        continue;
      }
      const uint32_t take = static_cast<uint32_t>(std::min<int64_t>(remaining, rowBits - x));
      // The list alternates from background at index 0, so an even length expects background next
      // and an odd one ink. A zero-length run makes the same colour come twice, and the last
      // branch merges it: background 10, ink 0, background 6 becomes 16.
      if (runs.size() % 2 == static_cast<size_t>(ink)) runs.push_back(take);
      else if (runs.empty()) runs = {0, take};  // a row that starts with ink
      else runs.back() += take;
      remaining -= take;
      x += take;
    }
    list.clear();
    if (runs.size() % 2 == 1) runs.pop_back();  // a final background run is left out
    for (uint32_t run : runs) AppendCodecRun(list, run);
    StoreRunRow(list.data(), row, true, static_cast<int>(list.size()));
    if (row % 100 == 0) {
      const int percent = static_cast<int>(int64_t{row} * 100 / header.height);
      if (percent > last) ReportProgress(progress, last = percent);
    }
  }
  return true;
}

// The unnamed parameter is left as it was, and the outputs are set only when the header is valid.
bool ReadIrlHeader(const char16_t* path, int& width, int& height, int&, int& bits) {
  DLBinaryInFile in(path, true);
  if (!in.handle) {
    ReportUnreadableRasterFile(u"Failed to read reference file: %s", path);
    return false;
  }
  IrlHeader header;
  if (!header.Read(in) || header.bits != 1) return false;
  width = header.width;
  height = header.height;
  bits = 1;
  return true;
}

}  // namespace OXU
