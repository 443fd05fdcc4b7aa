#include "pdfengine/devices/EmfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pdfengine {

namespace {

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kVersion = 0x10000;
constexpr uint32_t kHeaderSize = 108;        // with the reference device in micrometres
constexpr uint32_t kEofSize = 20;

}  // namespace

void EmfBounds::Add(int32_t x, int32_t y) {
  if (IsEmpty()) {
    left = right = x;
    top = bottom = y;
    return;
  }
  left = std::min(left, x), right = std::max(right, x);
  top = std::min(top, y), bottom = std::max(bottom, y);
}

void EmfBounds::Add(const EmfBounds& other) {
  if (other.IsEmpty()) return;
  Add(other.left, other.top);
  Add(other.right, other.bottom);
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void EmfWriter::SetPage(int32_t width, int32_t height, double unitMicrometres) {
  width_ = width, height_ = height, unitMicrometres_ = unitMicrometres;
}

void EmfWriter::Begin(uint32_t type) {
  record_.clear();
  U32(type);
  U32(0);  // the size, set by End
}

void EmfWriter::U32(uint32_t value) { PutU32(record_, value); }

void EmfWriter::SetU32(size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) record_[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void EmfWriter::U16(uint16_t value) {
  record_.push_back(static_cast<uint8_t>(value));
  record_.push_back(static_cast<uint8_t>(value >> 8));
}

void EmfWriter::F32(float value) {
  uint32_t bits;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  U32(bits);
}

void EmfWriter::Bounds(const EmfBounds& bounds) {
  I32(bounds.left), I32(bounds.top), I32(bounds.right), I32(bounds.bottom);
}

std::vector<uint8_t> EmfWriter::TakeRecord() {
  while (record_.size() % 4) record_.push_back(0);
  const uint32_t size = static_cast<uint32_t>(record_.size());
  for (int i = 0; i < 4; ++i) record_[4 + i] = static_cast<uint8_t>(size >> (8 * i));
  return std::move(record_);
}

void EmfWriter::End() {
  const std::vector<uint8_t> record = TakeRecord();
  records_.insert(records_.end(), record.begin(), record.end());
  ++recordCount_;
  record_.clear();
}

void EmfWriter::Simple(uint32_t type) {
  Begin(type);
  End();
}

void EmfWriter::Simple(uint32_t type, uint32_t value) {
  Begin(type);
  U32(value);
  End();
}

std::vector<uint8_t> EmfWriter::Finish(uint16_t handles, std::vector<std::pair<size_t, std::vector<uint8_t>>> later) {
  std::stable_sort(later.begin(), later.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  size_t laterBytes = 0;
  for (const auto& [mark, record] : later) laterBytes += record.size();
  const uint64_t total = kHeaderSize + records_.size() + laterBytes + kEofSize;
  const uint32_t count = recordCount_ + static_cast<uint32_t>(later.size()) + 2;

  // The frame, in hundredths of a millimetre, is the page; the reference device is the page in
  // device units.
  const double widthMicrometres = width_ * unitMicrometres_, heightMicrometres = height_ * unitMicrometres_;
  EmfBounds bounds = bounds_;
  if (bounds.IsEmpty()) bounds = {0, 0, 0, 0};
  Begin(emr::kHeader);
  Bounds(bounds);
  I32(0), I32(0);
  I32(static_cast<int32_t>(std::lround(widthMicrometres / 10)));
  I32(static_cast<int32_t>(std::lround(heightMicrometres / 10)));
  U32(kSignature);
  U32(kVersion);
  U32(static_cast<uint32_t>(total));
  U32(count);
  U16(handles);
  U16(0);
  U32(0), U32(0), U32(0);  // no description, no palette
  I32(width_), I32(height_);
  I32(static_cast<int32_t>(std::lround(widthMicrometres / 1000)));
  I32(static_cast<int32_t>(std::lround(heightMicrometres / 1000)));
  U32(0), U32(0), U32(0);  // no pixel format, no OpenGL
  I32(static_cast<int32_t>(std::lround(widthMicrometres)));
  I32(static_cast<int32_t>(std::lround(heightMicrometres)));
  std::vector<uint8_t> file = TakeRecord();
  file.reserve(total);
  size_t from = 0;
  for (auto& [mark, record] : later) {
    const size_t to = std::min(mark, records_.size());
    file.insert(file.end(), records_.begin() + from, records_.begin() + to);
    file.insert(file.end(), record.begin(), record.end());
    from = to;
  }
  file.insert(file.end(), records_.begin() + from, records_.end());
  Begin(emr::kEof);
  U32(0);          // no palette entries
  U32(16);         // where they would be
  U32(kEofSize);   // this record's size, repeated
  const std::vector<uint8_t> eof = TakeRecord();
  file.insert(file.end(), eof.begin(), eof.end());
  records_.clear();
  return file;
}

}  // namespace pdfengine
