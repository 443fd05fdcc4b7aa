/*
 * Reads the numbers, strings and records of a page file in either of two framings, which
 * ReadHeader must tell apart first. Format 1 is big-endian, and each record states its length,
 * which becomes the budget its reads draw on; the other format is little-endian and may carry
 * checkpoints of the byte count instead. Values pass through ReadFramed, which guards the record's
 * budget, to ReadRaw, which counts the bytes. Once bad_ is set, framed reads deliver zeros without
 * touching the file, so callers may check for failure late.
 */
#include "displaylist/elements/CDLIOIn.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "displaylist/elements/ZODDumpList.h"

namespace OXU {

namespace {

// Two bytes of type and four of length; the stored length includes these six.
constexpr int kRecordHeaderSize = 6;

}  // namespace

CDLIOIn::CDLIOIn(DLBinaryInFile& file, const ZODPageLimits& limits) : file_(file), pageBudget_(limits) {
  // The limit counts from where the file stands now and is only ever lowered: after 100 bytes
  // read, an allowance of 1000 puts it at 1100 unless it was smaller already.
  file_.readLimit = std::min(file_.readLimit, file_.bytesRead + limits.inflatedBytes);
}

// Marks the failure as a limit exceeded, apart from damaged data. It returns false so that the
// checks can pass its result straight on.
bool CDLIOIn::FailOverBudget() {
  overBudget_ = true;
  Fail();
  return false;
}

bool CDLIOIn::ChargePoints(int64_t count) {
  return pageBudget_.ChargePoints(count) || FailOverBudget();
}

bool CDLIOIn::ChargePixels(int64_t width, int64_t height) {
  return pageBudget_.ChargePixels(width, height) || FailOverBudget();
}

int CDLIOIn::ReadRaw(void* destination, int count) {
  if (count <= 0) return 0;
  const int64_t before = file_.bytesRead;
  file_.Read(destination, static_cast<uint32_t>(count));
  const int delivered = static_cast<int>(file_.bytesRead - before);
  if (delivered < count) {
    // Whatever was not delivered reads as zero, so a value cut short never holds stray memory: of
    // 4 bytes asked for and 1 delivered, the other 3 are cleared.
    std::memset(static_cast<uint8_t*>(destination) + std::max(delivered, 0), 0,
                static_cast<size_t>(count - std::max(delivered, 0)));
    if (file_.ReachedReadLimit()) overBudget_ = true;
    Fail();
  }
  // Counts bytes delivered, not bytes asked for; the checkpoints are compared with this count.
  bytesRead_ += std::max(delivered, 0);
  return delivered;
}

bool CDLIOIn::ReadFramed(void* destination, int count) {
  if (count <= 0) return true;
  if (bad_) {
    std::memset(destination, 0, static_cast<size_t>(count));
    return false;
  }
  if (IsFormat1()) {
    // A read that would cross the record's end takes nothing from the file: with 3 bytes left, a
    // 4-byte value fails instead of swallowing the first byte of the next header.
    if (count > budget_) {
      std::memset(destination, 0, static_cast<size_t>(count));
      Fail();
      return false;
    }
    budget_ -= count;
  }
  return ReadRaw(destination, count) == count;
}

bool CDLIOIn::ReadHeader() {
  ReadRaw(version_, 3);
  if (!IsFormat1()) {
    uint8_t bytes[4];
    ReadRaw(bytes, 4);
    checkpointInterval_ = static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                               (static_cast<uint32_t>(bytes[3]) << 24));
    // An interval of 1 puts a checkpoint after every record type and also turns the trace on; zero
    // or less means no checkpoints.
    if (checkpointInterval_ == 1) trace_.Open("Read File Log\n");
  }
  recordCounter_ = 0;
  budget_ = 0;
  return true;
}

uint16_t CDLIOIn::ReadRecordHeader() {
  if (bad_) return 0;
  // Each record is charged before it is read, so a file with endless tiny records runs into the
  // page's limit too.
  if (!pageBudget_.ChargeElement()) {
    FailOverBudget();
    return 0;
  }
  if (IsFormat1()) {
    // Drops what the previous record's reader left unread; otherwise its remaining bytes would be
    // taken for the next header.
    SkipUnknown(nullptr);
    uint8_t bytes[kRecordHeaderSize];
    if (ReadRaw(bytes, kRecordHeaderSize) != kRecordHeaderSize) return 0;
    const uint16_t type = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    recordLength_ = static_cast<int32_t>((static_cast<uint32_t>(bytes[2]) << 24) |
                                         (bytes[3] << 16) | (bytes[4] << 8) | bytes[5]);
    // A length shorter than the header itself cannot frame a record.
    if (recordLength_ < kRecordHeaderSize) {
      Fail();
      return 0;
    }
    // A stored length of 20 leaves 14 bytes for the record's content.
    budget_ = recordLength_ - kRecordHeaderSize;
    return type;
  }
  uint8_t bytes[2];
  if (ReadRaw(bytes, 2) != 2) return 0;
  const uint16_t type = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  // With an interval of 4, every fourth type is followed by a 4-byte count.
  if (checkpointInterval_ > 0 && ++recordCounter_ >= checkpointInterval_) {
    // Taken before the stored count is read, so it includes this record's type but not the
    // checkpoint's own 4 bytes; those enter the count for the next one.
    const int32_t counted = bytesRead_;
    uint8_t stored[4];
    if (ReadRaw(stored, 4) != 4) return 0;
    const int32_t value = static_cast<int32_t>(stored[0] | (stored[1] << 8) | (stored[2] << 16) |
                                               (static_cast<uint32_t>(stored[3]) << 24));
    if (value != counted) {
      trace_.Print("%d: %d\n", value, counted);
      Fail();
      return 0;
    }
    recordCounter_ = 0;
  }
  return type;
}

bool CDLIOIn::ReadBytes(void* destination, int count) { return ReadFramed(destination, count); }

// Turns the bytes into the order of a little-endian machine, floats included: in format 1 the
// bytes 00 00 01 02 become 258. A failed read leaves the value zero.
template <typename T>
void CDLIOIn::ReadOrdered(T& value) {
  uint8_t bytes[sizeof(T)];
  ReadFramed(bytes, sizeof(T));
  if (IsFormat1()) std::reverse(bytes, bytes + sizeof(T));
  std::memcpy(&value, bytes, sizeof(T));
}

void CDLIOIn::ReadValue(uint8_t& value) { ReadFramed(&value, 1); }
void CDLIOIn::ReadValue(uint16_t& value) { ReadOrdered(value); }
void CDLIOIn::ReadValue(int16_t& value) { ReadOrdered(value); }
void CDLIOIn::ReadValue(uint32_t& value) { ReadOrdered(value); }
void CDLIOIn::ReadValue(int32_t& value) { ReadOrdered(value); }
void CDLIOIn::ReadValue(float& value) { ReadOrdered(value); }

void CDLIOIn::ReadBool(bool& value) {
  uint8_t byte = 0;
  ReadValue(byte);
  value = byte != 0;
}

void CDLIOIn::ReadColor(DLColor& color) {
  ReadValue(color.red);
  ReadValue(color.green);
  ReadValue(color.blue);
}

void CDLIOIn::ReadPoint(DLPoint& point) {
  ReadValue(point.x);
  ReadValue(point.y);
}

void CDLIOIn::ReadVector(DLVector& vector) {
  ReadValue(vector.x);
  ReadValue(vector.y);
}

// Both x bounds come before the y bounds in the file, unlike the x, y pairs of a point.
void CDLIOIn::ReadRect(DLRect& rect) {
  ReadValue(rect.minX);
  ReadValue(rect.maxX);
  ReadValue(rect.minY);
  ReadValue(rect.maxY);
}

void CDLIOIn::ReadZeroTerminatedUnits(DLString& text) {
  std::vector<char16_t> units;
  for (;;) {
    uint16_t unit = 0;
    ReadValue(unit);
    // The terminator is consumed but not kept. A failed read ends the loop as well, and the text
    // gathered so far is still delivered.
    if (bad_ || unit == 0) break;
    units.push_back(static_cast<char16_t>(unit));
  }
  text = DLString();
  text.Append(units.data(), static_cast<int>(units.size()));
}

void CDLIOIn::ReadZeroTerminatedBytes(DLString& text, DLString::Encoding encoding) {
  std::vector<char> bytes;
  for (;;) {
    uint8_t byte = 0;
    ReadValue(byte);
    if (bad_ || byte == 0) break;
    bytes.push_back(static_cast<char>(byte));
  }
  text = DLString();
  if (!bytes.empty()) text.AppendMultiByte(bytes.data(), static_cast<int>(bytes.size()), encoding);
}

void CDLIOIn::ReadString(DLString& text) {
  if (IsFormat1()) {
    // Second version byte 0 has no flag and always stores UTF-16 units; from 1 on, a flag chooses
    // bytes, which are ANSI for 1 and 2 and UTF-8 above.
    if (version_[1] == 0) return ReadZeroTerminatedUnits(text);
    bool narrow = false;
    ReadBool(narrow);
    if (!narrow) return ReadZeroTerminatedUnits(text);
    const bool ansi = version_[1] == 1 || version_[1] == 2;
    return ReadZeroTerminatedBytes(text, ansi ? DLString::EncANSI : DLString::EncUTF8);
  }
  bool utf8 = false;
  uint16_t length = 0;
  ReadBool(utf8);
  ReadValue(length);
  if (length == 0 || bad_) return;
  // The 16-bit length caps this allocation at 65535 bytes, so it needs no check beforehand.
  std::vector<uint8_t> bytes(length);
  if (!ReadBytes(bytes.data(), length)) return;
  text = DLString();
  if (utf8) {
    text.AppendMultiByte(reinterpret_cast<const char*>(bytes.data()), length,
                         DLString::EncUTF8);
    return;
  }
  // The length counts bytes, not units; an odd last byte is dropped, so 7 bytes give 3 units.
  std::vector<char16_t> units(length / 2);
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  text.Append(units.data(), static_cast<int>(units.size()));
}

void CDLIOIn::SkipUnknown(ZODDumpList* dump, bool leftover) {
  // Only format 1 states a record's length; in the other format there is nothing to skip by.
  if (!IsFormat1() || bad_) return;
  // An unknown element is reported even when it has no content, a leftover only when bytes remain.
  if (dump && (!leftover || budget_ > 0)) {
    dump->AddDumpLine(1, 0, leftover ? DLString(u"Unknown data leftover from previous Element")
                                     : DLString(u"Unknown Element"));
    DLString count(u"Number of Bytes = ");
    count += budget_;
    dump->AddDumpLine(1, 0, count);
  }
  uint8_t scratch[4096];
  while (budget_ > 0 && !bad_) {
    const int chunk = std::min<int32_t>(budget_, sizeof(scratch));
    // Reads through ReadRaw, since ReadFramed would charge the budget a second time. A remainder
    // of 10000 goes in chunks of 4096, 4096 and 1808.
    budget_ -= chunk;
    ReadRaw(scratch, chunk);
  }
}

// For bytes taken from the file without ReadRaw: it brings the byte count and the record's budget
// up to date afterwards, so overrunning the record can only be reported, not prevented.
void CDLIOIn::NoteDirectRead(int count) {
  if (count <= 0) return;
  bytesRead_ += count;
  if (!IsFormat1()) return;
  if (count > budget_) {
    budget_ = 0;
    Fail();
    return;
  }
  budget_ -= count;
}

bool CDLIOIn::CheckCount(int32_t count, int bytesPerElement) {
  if (count <= 0) return false;
  // Widened before multiplying: 1000000000 elements of 8 bytes would not fit in 32 bits. An
  // element size below 1 counts as 1.
  return CheckByteCount(static_cast<int64_t>(count) * std::max(bytesPerElement, 1));
}

// Meant to come before memory is set aside for the data. It charges nothing, and a need of zero
// returns false without failing the read.
bool CDLIOIn::CheckByteCount(int64_t needed) {
  if (needed <= 0 || bad_) return false;
  const int64_t inflatedLeft = file_.readLimit - file_.bytesRead;
  if (needed > inflatedLeft) return FailOverBudget();
  if (IsFormat1() && needed > budget_) {
    Fail();
    return false;
  }
  return true;
}

}  // namespace OXU
