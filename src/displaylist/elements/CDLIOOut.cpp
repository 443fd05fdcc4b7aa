/*
 * Turns record values into bytes: scalars, points, rectangles and strings all end in WriteBytes,
 * which keeps the running byte count that the checkpoints store. WriteHeader has to come first, so
 * that its 7 bytes are counted and the trace is open before the first record; each record then
 * starts with WriteRecordType. A failed write sets a flag that nothing here clears.
 */
#include "displaylist/elements/CDLIOOut.h"

#include <bit>
#include <cstring>

#include "displaylist/elements/DLIOStringForm.h"

namespace OXU {

// WriteLittleEndian copies values as they lie in memory and swaps nothing.
static_assert(std::endian::native == std::endian::little, "records are written little-endian");

bool CDLIOOut::WriteHeader() {
  const uint8_t version[3] = {kMajorVersion, kMinorVersion, kRevision};
  WriteBytes(version, 3);
  WriteValue(checkpointInterval_);
  if (checkpointInterval_ == 1) trace_.Open("Write File Log\n");
  return true;
}

void CDLIOOut::WriteRecordType(uint32_t typeCode) {
  WriteValue(static_cast<uint16_t>(typeCode & 0xFFFF));
  if (checkpointInterval_ <= 0) return;
  if (++recordCounter_ < checkpointInterval_) return;
  if (checkpointInterval_ == 1) trace_.Print("%d\n", bytesWritten_);
  // The count is taken before its own 4 bytes are added. With interval 1, the first record right
  // after the header stores 7 + 2 = 9; with interval 3, records 3, 6 and 9 carry a checkpoint.
  WriteValue(bytesWritten_);
  recordCounter_ = 0;
}

void CDLIOOut::WriteBytes(const void* source, int count) {
  if (count <= 0) return;
  // Counted even when the write fails, and later calls still try to write, so success shows only
  // in IsBad.
  bytesWritten_ += count;
  if (file_.Write(source, static_cast<uint32_t>(count)) != count) bad_ = true;
}

template <typename T>
void CDLIOOut::WriteLittleEndian(T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  WriteBytes(bytes, sizeof(T));
}

void CDLIOOut::WriteValue(uint8_t value) { WriteBytes(&value, 1); }
void CDLIOOut::WriteValue(uint16_t value) { WriteLittleEndian(value); }
void CDLIOOut::WriteValue(int16_t value) { WriteLittleEndian(value); }
void CDLIOOut::WriteValue(uint32_t value) { WriteLittleEndian(value); }
void CDLIOOut::WriteValue(int32_t value) { WriteLittleEndian(value); }
void CDLIOOut::WriteValue(float value) { WriteLittleEndian(value); }

void CDLIOOut::WriteColor(const DLColor& color) {
  const uint8_t bytes[3] = {color.red, color.green, color.blue};
  WriteBytes(bytes, 3);
}

void CDLIOOut::WritePoint(const DLPoint& point) {
  WriteValue(point.x);
  WriteValue(point.y);
}

void CDLIOOut::WritePoint(const DLVector& vector) {
  WriteValue(vector.x);
  WriteValue(vector.y);
}

void CDLIOOut::WriteRect(const DLRect& rect) {
  WriteValue(rect.minX);
  WriteValue(rect.maxX);
  WriteValue(rect.minY);
  WriteValue(rect.maxY);
}

void CDLIOOut::WriteString(const DLString& text) {
  const DLIOStringForm form = DLIOStringForm::Of(text);
  WriteBool(form.utf8);
  WriteValue(static_cast<uint16_t>(form.bytes.size()));
  WriteBytes(form.bytes.data(), static_cast<int>(form.bytes.size()));
}

}  // namespace OXU
