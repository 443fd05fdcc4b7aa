// The fields of the stored loop list: 4-byte little-endian integers and floats and single
// bytes, read and written directly on the binary file whatever the record stream's encoding.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BinaryFile.h"
#include "geometry/DLPoint.h"

namespace OXU {

void WriteInt32(DLBinaryOutFile& file, int32_t value);
void WriteFloat(DLBinaryOutFile& file, float value);
void WriteByte(DLBinaryOutFile& file, uint8_t value);
void WritePoints(DLBinaryOutFile& file, const std::vector<DLPoint>& points);

// A value that did not arrive stays as it was; the file's end flag tells.
void ReadInt32(DLBinaryInFile& file, int32_t& value);
void ReadFloat(DLBinaryInFile& file, float& value);
void ReadPoint(DLBinaryInFile& file, DLPoint& point);
// Reads up to `count` points, growing the list only with points that arrived, so that a
// damaged count cannot make a huge allocation. A negative count marks the file as ended.
void ReadPoints(DLBinaryInFile& file, int32_t count, std::vector<DLPoint>& points);
// Marks a record that cannot be read on as damaged: readers stop at the end flag.
inline void MarkDamaged(DLBinaryInFile& file) { file.eof = 1; }

}  // namespace OXU
