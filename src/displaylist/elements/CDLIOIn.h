// Reads display-list records from a binary input file. Two layouts exist:
// format 1 (major version below 2): big-endian values, every record framed by its type and
// its total length, so unknown or partly read records can be skipped;
// format 2 and later: little-endian values, no record lengths, and a running byte count
// (checkpoint) after the type of every N-th record that proves the reader is still in step.
// Any overrun, short read or checkpoint mismatch marks the stream bad; readers stop on it.
// Every stream is read within a page budget (ZODPageBudget.h): the file delivers no more than
// the budget's inflated size, and records, points and raster pixels are charged as they are
// announced; a charge that does not fit marks the stream bad and over budget.
#pragma once

#include <cstdint>

#include "displaylist/elements/CDLIOSizes.h"
#include "displaylist/elements/DLIOTrace.h"
#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/BinaryFile.h"
#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"

namespace OXU {

class ZODDumpList;

class CDLIOIn : public CDLIOSizes {
 public:
  explicit CDLIOIn(DLBinaryInFile& file, const ZODPageLimits& limits = GetPageLimits());

  bool ReadHeader();
  uint16_t ReadRecordHeader();
  // The total length the last format-1 record header gave (0 in format 2).
  int32_t GetRecordLength() const { return recordLength_; }

  bool ReadBytes(void* destination, int count);
  void ReadValue(uint8_t& value);
  void ReadValue(uint16_t& value);
  void ReadValue(int16_t& value);
  void ReadValue(uint32_t& value);
  void ReadValue(int32_t& value);
  void ReadValue(float& value);
  void ReadBool(bool& value);
  void ReadColor(DLColor& color);
  void ReadPoint(DLPoint& point);
  void ReadVector(DLVector& vector);
  void ReadRect(DLRect& rect);
  void ReadString(DLString& text);

  // Skips what is left of a format-1 record; with a dump list, says so first. A leftover is
  // the unread tail of a known record, otherwise the whole record was of an unknown kind.
  void SkipUnknown(ZODDumpList* dump, bool leftover = false);

  bool IsBad() const { return bad_; }
  bool IsFormat1() const { return version_[0] < 2; }
  uint8_t GetMajorVersion() const { return version_[0]; }
  uint8_t GetMinorVersion() const { return version_[1]; }
  uint8_t GetRevision() const { return version_[2]; }
  int32_t GetCheckpointInterval() const { return checkpointInterval_; }
  int32_t GetBytesRead() const { return bytesRead_; }
  // Bytes a format-1 record may still deliver.
  int32_t GetRecordBudget() const { return budget_; }

  // Records that read raw bytes straight from the file account for them here.
  DLBinaryInFile& GetFile() { return file_; }
  const DLBinaryInFile& GetFile() const { return file_; }
  void NoteDirectRead(int count);

  // Upper bound for an element count read from the stream: each element takes at least
  // bytesPerElement bytes, and a count the remaining data (or the inflated size the budget
  // leaves) cannot hold marks the stream bad (answers false) so that nothing is allocated for it.
  bool CheckCount(int32_t count, int bytesPerElement);
  // The same for a byte count computed in 64 bits (a product of sizes): it must be positive.
  bool CheckByteCount(int64_t bytes);

  // Charges of the page budget, made before the memory is taken; false (the stream then is
  // bad and over budget) when the page would pass a limit.
  bool ChargePoints(int64_t count);
  bool ChargePixels(int64_t width, int64_t height);
  int64_t GetPointsLeft() const { return pageBudget_.GetPointsLeft(); }
  // True when reading stopped because the page passed its budget (not because it was cut short).
  bool IsOverBudget() const { return overBudget_; }

  // The name of the file being read, for the warnings that name it.
  void SetSourceName(const DLString& name) { sourceName_ = name; }
  const DLString& GetSourceName() const { return sourceName_; }

 private:
  int ReadRaw(void* destination, int count);
  bool ReadFramed(void* destination, int count);
  template <typename T>
  void ReadOrdered(T& value);
  void ReadZeroTerminatedUnits(DLString& text);
  void ReadZeroTerminatedBytes(DLString& text, DLString::Encoding encoding);
  void Fail() { bad_ = true; }
  bool FailOverBudget();

  DLBinaryInFile& file_;
  uint8_t version_[3] = {2, 17, 0};
  int32_t checkpointInterval_ = 0;
  int32_t recordCounter_ = 0;
  int32_t bytesRead_ = 0;
  int32_t budget_ = 0;
  int32_t recordLength_ = 0;
  bool bad_ = false;
  bool overBudget_ = false;
  ZODPageBudget pageBudget_;
  DLString sourceName_;
  DLIOTrace trace_;
};

}  // namespace OXU
