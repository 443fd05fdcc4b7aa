// An enhanced metafile written into memory record by record, each field in little-endian order.
// The header comes last (Finish), when the bounds, the size and the counts are known; places
// marked on the way take records made afterwards (pictures of areas flattened once the whole page
// is drawn).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pdfengine {

namespace emr {
constexpr uint32_t kHeader = 1, kPolyBezierTo = 5, kPolylineTo = 6, kEof = 14, kSetBkMode = 18;
constexpr uint32_t kSetPolyFillMode = 19, kSetTextAlign = 22, kSetTextColor = 24, kMoveTo = 27, kSaveDC = 33;
constexpr uint32_t kRestoreDC = 34, kSetWorldTransform = 35, kSelectObject = 37, kCreateBrush = 39;
constexpr uint32_t kDeleteObject = 40, kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62;
constexpr uint32_t kStrokePath = 64, kSelectClipPath = 67, kStretchDIBits = 81, kCreateFont = 82;
constexpr uint32_t kExtTextOutW = 84, kExtCreatePen = 95, kAlphaBlend = 114;
// Values of the text modes.
constexpr uint32_t kBackgroundTransparent = 1, kTextAlignBaseline = 24;
}  // namespace emr

// Bounds in device units: left, top, right, bottom (inclusive, as the header counts them).
struct EmfBounds {
  int32_t left = 0, top = 0, right = -1, bottom = -1;
  bool IsEmpty() const { return right < left || bottom < top; }
  void Add(int32_t x, int32_t y);
  void Add(const EmfBounds& other);
};

class EmfWriter {
 public:
  // A page of width × height device units, a unit being `unitMicrometres` long.
  void SetPage(int32_t width, int32_t height, double unitMicrometres);

  // A record: its fields follow Begin, End pads it to four bytes and sets its size.
  void Begin(uint32_t type);
  void U32(uint32_t value);
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void U16(uint16_t value);
  void U8(uint8_t value) { record_.push_back(value); }
  void F32(float value);
  void Bounds(const EmfBounds& bounds);
  void Bytes(const uint8_t* data, size_t size) { record_.insert(record_.end(), data, data + size); }
  size_t Size() const { return record_.size(); }
  // A field written before, at a place Size() gave.
  void SetU32(size_t at, uint32_t value);
  void End();

  // One record with no field but its type, or one 32-bit field.
  void Simple(uint32_t type);
  void Simple(uint32_t type, uint32_t value);

  // The drawing's bounds grow by what a record drew.
  void Drew(const EmfBounds& bounds) { bounds_.Add(bounds); }

  // Where a record made later goes: between the records written so far and the next.
  size_t Mark() const { return records_.size(); }
  // The whole file: header, records (with the later records at their marks, in mark order),
  // end record. handles is the highest object handle used plus one.
  std::vector<uint8_t> Finish(uint16_t handles, std::vector<std::pair<size_t, std::vector<uint8_t>>> later);

  // The record in the making, moved out when it is meant for a mark instead of the stream.
  std::vector<uint8_t> TakeRecord();

 private:
  int32_t width_ = 1, height_ = 1;
  double unitMicrometres_ = 1;
  std::vector<uint8_t> records_;
  std::vector<uint8_t> record_;
  uint32_t recordCount_ = 0;
  EmfBounds bounds_;
};

// Little-endian fields outside a writer (the pictures' headers).
void PutU32(std::vector<uint8_t>& out, uint32_t value);

}  // namespace pdfengine
