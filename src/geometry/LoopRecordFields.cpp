#include "geometry/LoopRecordFields.h"

#include <bit>

#include "foundation/ByteOrder.h"

namespace OXU {

void WriteInt32(DLBinaryOutFile& file, int32_t value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                            static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
  file.Write(bytes, 4);
}

void WriteFloat(DLBinaryOutFile& file, float value) { WriteInt32(file, std::bit_cast<int32_t>(value)); }

void WriteByte(DLBinaryOutFile& file, uint8_t value) { file.Write(&value, 1); }

void WritePoints(DLBinaryOutFile& file, const std::vector<DLPoint>& points) {
  for (const DLPoint& p : points) {
    WriteFloat(file, p.x);
    WriteFloat(file, p.y);
  }
}

void ReadInt32(DLBinaryInFile& file, int32_t& value) {
  uint8_t bytes[4];
  const int64_t before = file.bytesRead;
  file.Read(bytes, 4);
  if (file.bytesRead - before == 4) {
    value = static_cast<int32_t>(ReadLE32(bytes));
  } else {
    MarkDamaged(file);
  }
}

void ReadFloat(DLBinaryInFile& file, float& value) {
  int32_t bits = std::bit_cast<int32_t>(value);
  ReadInt32(file, bits);
  value = std::bit_cast<float>(bits);
}

void ReadPoint(DLBinaryInFile& file, DLPoint& point) {
  ReadFloat(file, point.x);
  ReadFloat(file, point.y);
}

void ReadPoints(DLBinaryInFile& file, int32_t count, std::vector<DLPoint>& points) {
  points.clear();
  if (count < 0) {
    MarkDamaged(file);
    return;
  }
  for (int32_t i = 0; i < count && !file.eof; ++i) {
    DLPoint p;
    ReadPoint(file, p);
    if (!file.eof) points.push_back(p);
  }
}

}  // namespace OXU
