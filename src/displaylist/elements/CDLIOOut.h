// Writes display-list records to a binary output file in the current layout (format 2,
// version 2.17.0): little-endian values, no record lengths, and after the type of every N-th
// record a checkpoint holding the number of bytes written before it.
#pragma once

#include <cstdint>

#include "displaylist/elements/CDLIOSizes.h"
#include "displaylist/elements/DLIOTrace.h"
#include "foundation/BinaryFile.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"

namespace OXU {

class CDLIOOut : public CDLIOSizes {
 public:
  static constexpr uint8_t kMajorVersion = 2;
  static constexpr uint8_t kMinorVersion = 17;
  static constexpr uint8_t kRevision = 0;

  CDLIOOut(DLBinaryOutFile& file, int32_t checkpointInterval)
      : file_(file), checkpointInterval_(checkpointInterval) {}

  bool WriteHeader();
  // The record header: the type code's low 16 bits, then the checkpoint when one is due.
  void WriteRecordType(uint32_t typeCode);

  void WriteBytes(const void* source, int count);
  void WriteValue(uint8_t value);
  void WriteValue(uint16_t value);
  void WriteValue(int16_t value);
  void WriteValue(uint32_t value);
  void WriteValue(int32_t value);
  void WriteValue(float value);
  void WriteBool(bool value) { WriteValue(static_cast<uint8_t>(value ? 1 : 0)); }
  void WriteColor(const DLColor& color);
  void WritePoint(const DLPoint& point);
  void WritePoint(const DLVector& vector);
  void WriteRect(const DLRect& rect);
  void WriteString(const DLString& text);

  bool IsBad() const { return bad_; }
  int32_t GetCheckpointInterval() const { return checkpointInterval_; }
  int32_t GetBytesWritten() const { return bytesWritten_; }

  // Records that write raw bytes straight to the file account for them here.
  DLBinaryOutFile& GetFile() { return file_; }
  void NoteDirectWrite(int count) { bytesWritten_ += count; }

 private:
  template <typename T>
  void WriteLittleEndian(T value);

  DLBinaryOutFile& file_;
  int32_t checkpointInterval_;
  int32_t recordCounter_ = 0;
  int32_t bytesWritten_ = 0;
  bool bad_ = false;
  DLIOTrace trace_;
};

}  // namespace OXU
